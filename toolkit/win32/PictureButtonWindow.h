// The picture button's window: draws the picture of its state (normal, hot under the mouse,
// pressed, disabled) over its whole area and reports a click on release inside it. It takes the
// focus from a click or from code, not from Tab; with the focus, Space and Enter press it.
#pragma once

#include <windows.h>

#include <array>
#include <functional>

#include "toolkit/Types.h"
#include "toolkit/win32/Pictures.h"

namespace toolkit::win32 {

class PictureButtonWindow {
 public:
  enum State { Normal, Hot, Pressed, Disabled };

  // A child of parent at r; the window lives until DestroyWindow or its parent's end, this
  // object at least as long.
  HWND create(HWND parent, const Rect& r);
  HWND handle() const { return window_; }

  void setPicture(State state, const Bytes& image);
  bool hasPicture(State state) const { return static_cast<bool>(pictures_[state]); }
  State state() const;

  // The user's click, run from the window procedure (which lets no exception out).
  std::function<void()> clicked;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void paint();
  void press();

  HWND window_ = nullptr;
  std::array<Bitmap, 4> pictures_;
  bool hot_ = false;
  bool pressed_ = false;
};

}  // namespace toolkit::win32
