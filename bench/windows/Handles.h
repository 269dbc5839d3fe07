// The module as a host loads it, and the windows of this process as a host or a tool finds
// them: by the name each carries in its ControlName property.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

namespace bench::windows {

// 外部接口_投票管理 as vote077.dll exports it.
using OpenManager = void(__stdcall*)(std::intptr_t, const char*, const char*);
inline constexpr const wchar_t* kManagerWindow = L"VoteManagerWindow";

// vote077.dll's 外部接口_投票管理, loaded beside the program; nullptr, said on standard error as
// the named program, when the DLL or its export is missing.
OpenManager loadOpenManager(const char* program);

// The window's ControlName ("" without one).
std::wstring nameOf(HWND window);
// The visible top-level window of this process with that name, or nullptr.
HWND topLevel(const std::wstring& name);
// The descendant of parent with that name, or nullptr.
HWND child(HWND parent, const std::wstring& name);
// Every visible top-level window of this process on standard error: class, title and name.
void printShownWindows();

}  // namespace bench::windows
