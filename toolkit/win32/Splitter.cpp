// The splitter is a window class of our own: a bar that the mouse drags without moving it. On
// release it reports where its leading edge would be, in its window's client coordinates, and
// stays where it is; the handler moves the panes.
#include "toolkit/Splitter.h"

#include <windowsx.h>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

struct SplitterImpl : Control::Impl {
  SplitterImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, win32::ownClass(L"VoteSplitter"), 0) {
    focusable = false;
  }
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  Splitter::Orientation orientation = Splitter::Orientation::Vertical;
  std::function<void(int)> dropped;
  bool dragging = false;
  POINT grab{};
};

bool SplitterImpl::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_ERASEBKGND: {
      RECT client{};
      GetClientRect(hwnd, &client);
      FillRect(reinterpret_cast<HDC>(wParam), &client, backgroundBrush());
      result = 1;
      return true;
    }
    case WM_SETCURSOR:
      if (LOWORD(lParam) != HTCLIENT) return false;
      SetCursor(LoadCursorA(nullptr, orientation == Splitter::Orientation::Vertical ? IDC_SIZEWE : IDC_SIZENS));
      result = TRUE;
      return true;
    case WM_LBUTTONDOWN:
      grab = POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      dragging = true;
      SetCapture(hwnd);
      return true;
    case WM_LBUTTONUP: {
      if (!dragging) return true;
      dragging = false;
      // The release may lie outside the bar, even outside the window: the capture brings it.
      POINT at{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
      HWND bar = hwnd;
      MapWindowPoints(bar, parentHwnd, &at, 1);
      if (GetCapture() == bar) ReleaseCapture();
      const int position = orientation == Splitter::Orientation::Vertical ? at.x - grab.x : at.y - grab.y;
      if (dropped) win32::runHandler([&] { dropped(position); });
      return true;
    }
    case WM_CAPTURECHANGED:
      // Another window took the mouse (a message box, say): the drag is given up.
      if (reinterpret_cast<HWND>(lParam) != hwnd) dragging = false;
      return true;
    default:
      return Impl::onMessage(message, wParam, lParam, result);
  }
}

SplitterImpl& implOf(const Splitter& splitter) { return static_cast<SplitterImpl&>(splitter.impl()); }

}  // namespace

Splitter::Splitter(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<SplitterImpl>(window, std::move(name), geometry, parent)) {
  implOf(*this).dropped = [this](int position) {
    if (onMoved) onMoved(position);
  };
}

void Splitter::setOrientation(Orientation orientation) { implOf(*this).orientation = orientation; }

Splitter::Orientation Splitter::orientation() const { return implOf(*this).orientation; }

void Splitter::dragTo(int position) {
  if (onMoved) win32::runHandler([&] { onMoved(position); });
}

}  // namespace toolkit
