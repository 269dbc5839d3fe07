/*
 * Runs the bar's window: the static procedure finds the object behind the window and passes
 * messages to handle(), which follows a drag from button press to release. The mouse is captured
 * in between, and dropped is called once at the end with the new position.
 */
#include "toolkit/win32/SplitterWindow.h"

#include <windowsx.h>

#include "toolkit/win32/OwnClass.h"

namespace toolkit::win32 {

HWND SplitterWindow::create(HWND parent, const Rect& r) {
  const wchar_t* type = ownClass(L"VoteSplitter", &SplitterWindow::procedure);
  window_ = CreateWindowExW(0, type, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top, r.width, r.height,
                            parent, nullptr, ownInstance(), this);
  return window_;
}

LRESULT CALLBACK SplitterWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  SplitterWindow* self = stateOf<SplitterWindow>(window, message, lParam);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Messages arrive before CreateWindowExW returns, and handle() needs window_ for them.
  if (message == WM_NCCREATE) self->window_ = window;
  if (message == WM_NCDESTROY) {
    // This is the window's last message, so the link between window and object is cut on both
    // sides.
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

LRESULT SplitterWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      paintParentBackground(window_, reinterpret_cast<HDC>(wParam));
      return 1;
    case WM_SETCURSOR:
      if (LOWORD(lParam) == HTCLIENT) {
        SetCursor(LoadCursorA(nullptr, vertical_ ? IDC_SIZEWE : IDC_SIZENS));
        return TRUE;
      }
      break;
    case WM_LBUTTONDOWN:
      grab_ = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragging_ = true;
      SetCapture(window_);
      return 0;
    case WM_LBUTTONUP: {
      if (!dragging_) return 0;
      // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once.
      dragging_ = false;
      // The release point may lie outside the bar, even outside the window: the capture brings it.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (GetCapture() == window_) ReleaseCapture();
      MapWindowPoints(window_, GetParent(window_), &at, 1);
      // Taking off the grab point turns the mouse position into the bar's edge: a vertical bar at
      // 200, grabbed at 3 and released at 53 in its own coordinates, gives 253 - 3 = 250.
      const int position = vertical_ ? at.x - grab_.x : at.y - grab_.y;
      if (dropped) runFromWindowProc([&] { dropped(position); });
      return 0;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box, Alt+Tab): the drag is given up.
      if (reinterpret_cast<HWND>(lParam) != window_) dragging_ = false;
      return 0;
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

}  // namespace toolkit::win32
