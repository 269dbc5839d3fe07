/*
 * Runs a child window whose object travels through CreateWindowExW into the window's user data,
 * where procedure() finds it for each message and passes the message to handle(). Mouse messages
 * set the hot and pressed flags, state() turns these and the enabled flag into an index, and
 * paint() draws the picture at that index. Changes only invalidate the window, so drawing happens
 * in WM_PAINT. Clicks from mouse and keyboard meet in press().
 */
#include "toolkit/win32/PictureButtonWindow.h"

#include <windowsx.h>

#include "toolkit/win32/OwnClass.h"

namespace toolkit::win32 {

HWND PictureButtonWindow::create(HWND parent, const Rect& r) {
  const wchar_t* type = ownClass(L"VotePictureButton", &PictureButtonWindow::procedure);
  window_ = CreateWindowExW(0, type, L"", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS, r.left, r.top, r.width, r.height,
                            parent, nullptr, ownInstance(), this);
  return window_;
}

void PictureButtonWindow::setPicture(State state, const Bytes& image) {
  pictures_[state] = Bitmap(decodedPicture(image));
  if (window_ != nullptr) InvalidateRect(window_, nullptr, FALSE);
}

// The order is the precedence: a disabled button looks disabled even while hot or pressed, and a
// pressed one is normally hot as well.
PictureButtonWindow::State PictureButtonWindow::state() const {
  if (window_ != nullptr && !IsWindowEnabled(window_)) return Disabled;
  if (pressed_) return Pressed;
  if (hot_) return Hot;
  return Normal;
}

LRESULT CALLBACK PictureButtonWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  PictureButtonWindow* self = stateOf<PictureButtonWindow>(window, message, lParam);
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // Messages arrive before CreateWindowExW has returned, and handle() needs window_ for them.
  if (message == WM_NCCREATE) self->window_ = window;
  // The last message to the window cuts both links, so neither side keeps a pointer to the other.
  if (message == WM_NCDESTROY) {
    SetWindowLongPtrW(window, GWLP_USERDATA, 0);
    self->window_ = nullptr;
    return DefWindowProcW(window, message, wParam, lParam);
  }
  return self->handle(message, wParam, lParam);
}

void PictureButtonWindow::press() {
  if (clicked) runFromWindowProc(clicked);
}

LRESULT PictureButtonWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_ERASEBKGND:
      return 1;
    case WM_PAINT:
      paint();
      return 0;
    case WM_ENABLE:
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_MOUSEMOVE:
      if (!hot_) {
        hot_ = true;
        // Leave tracking ends once WM_MOUSELEAVE is delivered, so it is requested anew on each
        // entry, when hot_ turns true.
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, window_, 0};
        TrackMouseEvent(&track);
        InvalidateRect(window_, nullptr, FALSE);
      }
      return 0;
    case WM_MOUSELEAVE:
      hot_ = false;
      // Leaving cancels the press: coming back with the button still down and releasing does not
      // click.
      pressed_ = false;
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed_ = true;
      SetFocus(window_);
      InvalidateRect(window_, nullptr, FALSE);
      return 0;
    case WM_LBUTTONUP: {
      // A release whose press began elsewhere is no click.
      if (!pressed_) return 0;
      pressed_ = false;
      InvalidateRect(window_, nullptr, FALSE);
      RECT client{};
      GetClientRect(window_, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, at)) press();
      return 0;
    }
    case WM_GETDLGCODE:
      // Enter is claimed so that a dialog's default button does not take it; Tab and the arrows
      // stay with dialog navigation.
      return DLGC_BUTTON | DLGC_WANTCHARS | (wParam == VK_RETURN ? DLGC_WANTALLKEYS : 0);
    case WM_KEYDOWN: {
      // Bit 30 of lParam is set when the key was already down. Such repeats are swallowed below,
      // so holding a key clicks once.
      const bool repeated = (lParam & (1 << 30)) != 0;
      const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
      if (wParam == VK_SPACE || (wParam == VK_RETURN && !modified)) {
        if (!repeated) press();
        return 0;
      }
      break;
    }
    default:
      break;
  }
  return DefWindowProcW(window_, message, wParam, lParam);
}

void PictureButtonWindow::paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(window_, &paint);
  RECT client{};
  GetClientRect(window_, &client);
  // Drawn off screen first so that the parent's background and the picture never flicker.
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP surface =
      CreateCompatibleBitmap(dc, client.right > 0 ? client.right : 1, client.bottom > 0 ? client.bottom : 1);
  HGDIOBJ previous = SelectObject(buffer, surface);
  paintParentBackground(window_, buffer);
  pictures_[state()].draw(buffer, client);
  if (GetFocus() == window_) DrawFocusRect(buffer, &client);
  BitBlt(dc, 0, 0, client.right, client.bottom, buffer, 0, 0, SRCCOPY);
  // A bitmap cannot be deleted while selected into a dc, so the old one goes back first.
  SelectObject(buffer, previous);
  DeleteObject(surface);
  DeleteDC(buffer);
  EndPaint(window_, &paint);
}

}  // namespace toolkit::win32
