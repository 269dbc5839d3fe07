// The windows of this process as a host or a tool finds them: by the name each carries in its
// ControlName property.
#pragma once

#include <windows.h>

#include <string>

namespace bench::windows {

// The window's ControlName ("" without one).
std::wstring nameOf(HWND window);
// The visible top-level window of this process with that name, or nullptr.
HWND topLevel(const std::wstring& name);
// The descendant of parent with that name, or nullptr.
HWND child(HWND parent, const std::wstring& name);
// Every visible top-level window of this process on standard error: class, title and name.
void printShownWindows();

}  // namespace bench::windows
