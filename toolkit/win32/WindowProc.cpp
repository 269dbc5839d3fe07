// The toolkit's C API for host libraries on Win32: handles are the controls' HWNDs, so each
// call is the user32 call that does the same, in the toolkit's sizes: a top-level window's is
// its client area's, as on Qt, and a control's the one set, even where Win32 cannot hold it (the
// record the window carries). SetWindowLongA, CallWindowProcA and SendMessageA are user32's own
// and need nothing here.
#include <windows.h>

#include <cstdint>
#include <vector>

#include "toolkit/Window.h"
#include "toolkit/win32/ControlImpl.h"

namespace {

HWND hwnd(std::intptr_t handle) { return reinterpret_cast<HWND>(handle); }

bool isTopLevel(HWND window) { return GetAncestor(window, GA_PARENT) == GetDesktopWindow(); }

}  // namespace

extern "C" {

int toolkit_get_rect(std::intptr_t handle, std::int32_t* left, std::int32_t* top, std::int32_t* width,
                     std::int32_t* height) {
  HWND window = hwnd(handle);
  RECT r{};
  if (handle == 0 || !IsWindow(window) || !GetWindowRect(window, &r)) return 0;
  toolkit::Rect placed;
  if (isTopLevel(window)) {
    RECT client{};
    GetClientRect(window, &client);
    placed = toolkit::Rect{r.left, r.top, client.right, client.bottom};
  } else {
    placed = toolkit::win32::placementOf(window);
  }
  *left = placed.left;
  *top = placed.top;
  *width = placed.width;
  *height = placed.height;
  return 1;
}

int toolkit_move(std::intptr_t handle, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  HWND window = hwnd(handle);
  if (handle == 0 || !IsWindow(window)) return 0;
  // A window of the toolkit's keeps its smallest size.
  if (toolkit::Window* ours = toolkit::Window::fromHandle(handle)) {
    ours->move(left, top, width, height);
    return 1;
  }
  if (!isTopLevel(window)) {
    toolkit::win32::moveChild(window, toolkit::Rect{left, top, width, height});
    return 1;
  }
  // The frame around a client area of width × height.
  RECT frame{0, 0, width, height};
  AdjustWindowRectEx(&frame, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  return MoveWindow(window, left, top, frame.right - frame.left, frame.bottom - frame.top, TRUE) ? 1 : 0;
}

int toolkit_client_size(std::intptr_t window, std::int32_t* width, std::int32_t* height) {
  RECT r{};
  if (window == 0 || !IsWindow(hwnd(window)) || !GetClientRect(hwnd(window), &r)) return 0;
  *width = r.right;
  *height = r.bottom;
  return 1;
}

int toolkit_set_visible(std::intptr_t handle, int visible) {
  if (handle == 0 || !IsWindow(hwnd(handle))) return 0;
  ShowWindow(hwnd(handle), visible != 0 ? SW_SHOW : SW_HIDE);
  return 1;
}

int toolkit_is_visible(std::intptr_t handle) {
  return handle != 0 && IsWindow(hwnd(handle)) && IsWindowVisible(hwnd(handle)) ? 1 : 0;
}

int toolkit_post_close(std::intptr_t window) {
  return window != 0 && IsWindow(hwnd(window)) && PostMessageW(hwnd(window), WM_CLOSE, 0, 0) ? 1 : 0;
}

int toolkit_exists(std::intptr_t handle) { return handle != 0 && IsWindow(hwnd(handle)) ? 1 : 0; }

std::intptr_t toolkit_window_of(std::intptr_t handle) {
  if (handle == 0 || !IsWindow(hwnd(handle))) return 0;
  return reinterpret_cast<std::intptr_t>(GetAncestor(hwnd(handle), GA_ROOT));
}

int toolkit_children(std::intptr_t window, std::intptr_t* children, int capacity) {
  if (window == 0 || !IsWindow(hwnd(window))) return 0;
  // The direct children in creation order: the child list runs from the last made.
  std::vector<std::intptr_t> found;
  for (HWND child = GetWindow(hwnd(window), GW_CHILD); child != nullptr; child = GetWindow(child, GW_HWNDNEXT))
    found.push_back(reinterpret_cast<std::intptr_t>(child));
  const int count = static_cast<int>(found.size());
  for (int i = 0; i < count && i < capacity; ++i) children[i] = found[static_cast<std::size_t>(count - 1 - i)];
  return count;
}

}  // extern "C"
