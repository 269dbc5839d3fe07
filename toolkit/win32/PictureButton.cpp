// The picture button is a window class of our own: it draws the picture of its state over its
// whole area, goes hot under the mouse and reports a click on a release inside it. It takes the
// focus from a click or from code, not from Tab, so that the windows' Tab order stays with their
// working controls; with the focus, Space and Enter press it.
#include "toolkit/PictureButton.h"

#include <windowsx.h>

#include <array>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Pictures.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

struct PictureButtonImpl : Control::Impl {
  PictureButtonImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, win32::ownClass(L"VotePictureButton"), 0) {
    tabStop = false;
  }

  PictureButton::State state() const {
    if (hwnd != nullptr && !IsWindowEnabled(hwnd)) return PictureButton::State::Disabled;
    if (pressed) return PictureButton::State::Pressed;
    if (hot) return PictureButton::State::Hot;
    return PictureButton::State::Normal;
  }
  void redraw() const {
    if (hwnd != nullptr) InvalidateRect(hwnd, nullptr, FALSE);
  }
  void press() {
    if (clicked) win32::runHandler(clicked);
  }
  bool wantsKey(UINT virtualKey) const override { return virtualKey == VK_RETURN; }
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void paint();

  std::array<win32::Bitmap, 4> pictures;
  std::function<void()> clicked;
  bool hot = false;
  bool pressed = false;
};

bool PictureButtonImpl::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  // The system gives a disabled window no mouse input; neither do messages posted to it.
  if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK && !IsWindowEnabled(hwnd)) return true;
  switch (message) {
    case WM_ERASEBKGND:
      result = 1;
      return true;
    case WM_PAINT:
      paint();
      return true;
    case WM_ENABLE:
    case WM_KILLFOCUS:
      redraw();
      return false;
    case WM_SETFOCUS:
      redraw();
      return Impl::onMessage(message, wParam, lParam, result);
    case WM_MOUSEMOVE:
      if (!hot) {
        hot = true;
        TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
        TrackMouseEvent(&track);
        redraw();
      }
      return true;
    case WM_MOUSELEAVE:
      hot = false;
      pressed = false;
      redraw();
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      pressed = true;
      SetFocus(hwnd);
      redraw();
      return true;
    case WM_LBUTTONUP: {
      if (!pressed) return true;
      pressed = false;
      redraw();
      RECT client{};
      GetClientRect(hwnd, &client);
      const POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      if (PtInRect(&client, at)) press();
      return true;
    }
    case WM_GETDLGCODE:
      result = DLGC_WANTCHARS;
      return true;
    case WM_KEYDOWN:
      if (wParam == VK_SPACE || (wParam == VK_RETURN && GetKeyState(VK_SHIFT) >= 0 && GetKeyState(VK_CONTROL) >= 0 &&
                                 GetKeyState(VK_MENU) >= 0)) {
        if ((lParam & (1 << 30)) == 0) press();
        return true;
      }
      return Impl::onMessage(message, wParam, lParam, result);
    default:
      return Impl::onMessage(message, wParam, lParam, result);
  }
}

void PictureButtonImpl::paint() {
  PAINTSTRUCT paint{};
  HDC dc = BeginPaint(hwnd, &paint);
  RECT client{};
  GetClientRect(hwnd, &client);
  // Drawn off screen first, so that the background never flickers through the picture.
  const int width = client.right > 0 ? client.right : 1;
  const int height = client.bottom > 0 ? client.bottom : 1;
  HDC buffer = CreateCompatibleDC(dc);
  HBITMAP surface = CreateCompatibleBitmap(dc, width, height);
  HGDIOBJ previous = SelectObject(buffer, surface);
  FillRect(buffer, &client, backgroundBrush());
  pictures[static_cast<std::size_t>(state())].draw(buffer, client);
  if (GetFocus() == hwnd) DrawFocusRect(buffer, &client);
  BitBlt(dc, 0, 0, width, height, buffer, 0, 0, SRCCOPY);
  SelectObject(buffer, previous);
  DeleteObject(surface);
  DeleteDC(buffer);
  EndPaint(hwnd, &paint);
}

PictureButtonImpl& implOf(const PictureButton& button) { return static_cast<PictureButtonImpl&>(button.impl()); }

}  // namespace

PictureButton::PictureButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<PictureButtonImpl>(window, std::move(name), geometry, parent)) {
  implOf(*this).clicked = [this] {
    if (onClicked) onClicked();
  };
}

void PictureButton::setPicture(State state, const Bytes& image) {
  PictureButtonImpl& d = implOf(*this);
  d.pictures[static_cast<std::size_t>(state)] = win32::Bitmap(win32::decodedPicture(image));
  d.redraw();
}

bool PictureButton::hasPicture(State state) const {
  return static_cast<bool>(implOf(*this).pictures[static_cast<std::size_t>(state)]);
}

void PictureButton::click() {
  if (isEnabled() && onClicked) onClicked();
}

}  // namespace toolkit
