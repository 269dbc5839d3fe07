// Win32 side of a top-level window: its HWND, controls, focus, modality and life state.
#pragma once

#include <windows.h>

#include <exception>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Window.h"

namespace toolkit {

struct Window::Impl {
  Impl(Window& self, std::string name);

  Window& self;
  std::string name;
  std::wstring wideName;  // the ControlName property points at it
  HWND hwnd = nullptr;    // nullptr once the window has gone
  Handle handle = 0;      // the HWND as it was made
  std::vector<std::unique_ptr<Control>> controls;
  std::vector<Control*> tabOrder;  // as set; empty: creation order
  Colour background = -1;
  HBRUSH brush = nullptr;
  Control* defaultButton = nullptr;
  Control::Impl* focus = nullptr;                    // the control that holds, or will receive, the focus
  std::map<const void*, Control::Impl*> groupFocus;  // per Tab group, the member focused last
  int smallestWidth = 0;
  int smallestHeight = 0;
  int reportedWidth = -1;  // the client size onSizeChanged last saw
  int reportedHeight = -1;
  bool open = false;                  // shown and not yet destroyed
  bool destroyed = false;             // final: a destroyed window is never shown again
  bool modal = false;                 // its modal loop runs
  std::vector<HWND> disabledByModal;  // re-enabled when the modal window goes
  std::shared_ptr<void> keepAlive;

  // Shows the window, gives the focus to its control and posts the shown hook.
  void present();
  // What goes when the HWND goes, however it was destroyed.
  void windowDestroyed();
  // The brush the client area is painted with.
  HBRUSH backgroundBrush() const;
  // Moves the focus to the next (or previous) Tab stop; false when there is none.
  bool moveFocus(bool forward);
  // Raises onSizeChanged when the client size differs from what it last saw.
  void reportSize();
};

namespace win32 {

// The window procedure every top-level window starts with.
LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
// The window whose HWND is hwnd (nullptr when none, or destroyed).
Window* windowOf(HWND hwnd);
// The window-shown hook of the tests, run for a window just shown.
void runWindowShownHook(Window& window);

// Hands what a control's window sends its parent (WM_COMMAND, WM_NOTIFY, ...) to that control's
// onReflected; a window that holds controls (the top-level window, a group box) calls it first.
bool reflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

// Handles one message as the toolkit's loops do.
void dispatch(MSG& message);
// A handler that throws ends the innermost modal loop, whose showModal() throws it on; with
// no modal loop running only the event in hand ends. Nothing leaves a window procedure.
void keepError(std::exception_ptr error);

template <class Handler>
void runHandler(Handler&& handler) noexcept {
  try {
    std::forward<Handler>(handler)();
  } catch (...) {
    keepError(std::current_exception());
  }
}

// Activates the toolkit's own activation context (comctl32 version 6) for its lifetime.
class ActivationScope {
 public:
  ActivationScope();
  ~ActivationScope();
  ActivationScope(const ActivationScope&) = delete;
  ActivationScope& operator=(const ActivationScope&) = delete;

 private:
  ULONG_PTR cookie_ = 0;
  bool active_ = false;
};

}  // namespace win32

}  // namespace toolkit
