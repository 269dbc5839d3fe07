// Calling convention and widths of the binary boundary shared by the module and its host.
#pragma once

#include <cstdint>

#include "gbk_names.h"

#if defined(_WIN32)
#define VOTE_STDCALL __stdcall
#else
#define VOTE_STDCALL
#endif

// Every handle and address is pointer-sized; every other integer is 32 bits.
using VoteHandle = std::intptr_t;
