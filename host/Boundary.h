// Calling convention and widths of the binary boundary shared by the module and its host.
#pragma once

#include <cstdint>

#include "gbk_names.h"

#if defined(_WIN32)
#define VOTE_STDCALL __stdcall
#else
#define VOTE_STDCALL
#endif

// The symbol of a boundary function: its GBK name after the target's user-label prefix ("_" on
// 32-bit Windows, nothing on ELF), so that the export table and the import thunks carry the
// name itself.
#define VOTE_LABEL_TEXT2(prefix) #prefix
#define VOTE_LABEL_TEXT(prefix) VOTE_LABEL_TEXT2(prefix)
#define VOTE_SYMBOL(name) __asm__(VOTE_LABEL_TEXT(__USER_LABEL_PREFIX__) GBK_NAME_##name)

// Every handle and address is pointer-sized; every other integer is 32 bits.
using VoteHandle = std::intptr_t;
