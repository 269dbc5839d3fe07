// The splitter's window: a bar that the mouse drags without moving it. On release it reports
// where its leading edge would be (left edge of a vertical bar, top edge of a horizontal one,
// in its parent's client coordinates) and stays where it is; the handler moves the panes.
#pragma once

#include <windows.h>

#include <functional>

#include "toolkit/Types.h"

namespace toolkit::win32 {

class SplitterWindow {
 public:
  // A child of parent at r; the window lives until DestroyWindow or its parent's end, this
  // object at least as long.
  HWND create(HWND parent, const Rect& r);
  HWND handle() const { return window_; }

  void setVertical(bool vertical) { vertical_ = vertical; }
  bool vertical() const { return vertical_; }

  // The drop, run from the window procedure (which lets no exception out).
  std::function<void(int position)> dropped;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);

  HWND window_ = nullptr;
  bool vertical_ = true;
  bool dragging_ = false;
  POINT grab_{};
};

}  // namespace toolkit::win32
