// The window classes the toolkit draws itself (picture buttons, splitters): registered once per
// binary under that binary's own instance, the state of each window behind GWLP_USERDATA.
#pragma once

#include <windows.h>

namespace toolkit::win32 {

// The instance of the binary this code is linked into (the module DLL, a host library or a test).
HINSTANCE ownInstance();

// Registers a window class of ours once and returns its name, with the arrow cursor.
const wchar_t* ownClass(const wchar_t* name, WNDPROC procedure);

// Fills dc (the child's client area) with what its parent paints behind it, so that a child of
// ours shows through where its pictures are transparent, as on Qt.
void paintParentBackground(HWND child, HDC dc);

// Runs a handler of the user's from a window procedure: no C++ exception leaves one.
template <class Handler>
void runFromWindowProc(Handler&& handler) noexcept {
  try {
    handler();
  } catch (...) {
  }
}

// The state object a window of ours was created with (the last argument of CreateWindowExW),
// kept from WM_NCCREATE on; nullptr before and after.
template <class State>
State* stateOf(HWND window, UINT message, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* state = static_cast<State*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    SetWindowLongPtrW(window, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(state));
    return state;
  }
  return reinterpret_cast<State*>(GetWindowLongPtrW(window, GWLP_USERDATA));
}

}  // namespace toolkit::win32
