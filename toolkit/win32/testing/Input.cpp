// Input for the tests through posted messages, as the system delivers a person's: keys go to
// the control with the keyboard focus, clicks to the window under the point. Nothing needs the
// foreground, so tests run side by side on one display.
#include <windows.h>

#include <memory>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit::testing {

namespace {

UINT virtualKey(Key key) {
  switch (key) {
    case Key::Tab:
    case Key::Backtab:
      return VK_TAB;
    case Key::Space:
      return VK_SPACE;
    case Key::Enter:
      return VK_RETURN;
    case Key::Escape:
      return VK_ESCAPE;
    case Key::Up:
      return VK_UP;
    case Key::Down:
      return VK_DOWN;
    case Key::Left:
      return VK_LEFT;
    case Key::Right:
      return VK_RIGHT;
    case Key::Home:
      return VK_HOME;
    case Key::End:
      return VK_END;
    case Key::F4:
      return VK_F4;
  }
  return 0;
}

bool extendedKey(UINT vk) {
  return vk == VK_UP || vk == VK_DOWN || vk == VK_LEFT || vk == VK_RIGHT || vk == VK_HOME || vk == VK_END;
}

// Holds Shift down in the thread's key state while it lives (GetKeyState sees it).
class ShiftHeld {
 public:
  explicit ShiftHeld(bool on) : on_(on) {
    if (!on_) return;
    GetKeyboardState(saved_);
    BYTE state[256];
    GetKeyboardState(state);
    state[VK_SHIFT] |= 0x80;
    state[VK_LSHIFT] |= 0x80;
    SetKeyboardState(state);
  }
  ~ShiftHeld() {
    if (on_) SetKeyboardState(saved_);
  }
  ShiftHeld(const ShiftHeld&) = delete;
  ShiftHeld& operator=(const ShiftHeld&) = delete;

 private:
  bool on_;
  BYTE saved_[256] = {};
};

void postKey(HWND target, UINT vk) {
  const LPARAM scan = static_cast<LPARAM>(MapVirtualKeyW(vk, MAPVK_VK_TO_VSC)) << 16;
  const LPARAM extended = extendedKey(vk) ? (1L << 24) : 0;
  PostMessageW(target, WM_KEYDOWN, vk, 1 | scan | extended);
  PostMessageW(target, WM_KEYUP, vk, static_cast<LPARAM>(1 | scan | extended | 0xC0000000UL));
}

// The innermost window at point (in hwnd's client coordinates), the point made its own.
HWND windowAt(HWND hwnd, POINT& point) {
  for (;;) {
    HWND child = ChildWindowFromPointEx(hwnd, point, CWP_SKIPINVISIBLE | CWP_SKIPTRANSPARENT);
    if (child == nullptr || child == hwnd) return hwnd;
    MapWindowPoints(hwnd, child, &point, 1);
    hwnd = child;
  }
}

LPARAM at(POINT p) { return MAKELPARAM(static_cast<SHORT>(p.x), static_cast<SHORT>(p.y)); }

// The popup that the next key or click opens: a menu, a combo box's list, a calendar; a shown
// pop-up window of the thread that is none of the toolkit's windows.
BOOL CALLBACK findPopup(HWND hwnd, LPARAM found) {
  if (!IsWindowVisible(hwnd) || (GetWindowLongW(hwnd, GWL_STYLE) & WS_POPUP) == 0 || win32::windowOf(hwnd) != nullptr)
    return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

HWND shownPopup() {
  HWND found = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findPopup, reinterpret_cast<LPARAM>(&found));
  return found;
}

struct PopupKeys {
  std::vector<Key> keys;
  int turns = 0;
};

PopupKeys*& popupKeys() {
  static PopupKeys* pending = nullptr;
  return pending;
}

void CALLBACK lookForPopup(HWND, UINT, UINT_PTR timer, DWORD) {
  PopupKeys* pending = popupKeys();
  if (pending == nullptr) {
    KillTimer(nullptr, timer);
    return;
  }
  HWND popup = shownPopup();
  if (popup == nullptr) {
    if (++pending->turns > 500) {
      KillTimer(nullptr, timer);
      delete std::exchange(popupKeys(), nullptr);
    }
    return;
  }
  KillTimer(nullptr, timer);
  std::unique_ptr<PopupKeys> keys(std::exchange(popupKeys(), nullptr));
  // A menu's loop reads the keys from the thread's queue; a list or calendar has the focus.
  HWND focus = GetFocus();
  for (Key key : keys->keys) postKey(focus != nullptr ? focus : popup, virtualKey(key));
}

}  // namespace

void pressKey(Window& window, Key key) {
  Window::Impl& d = window.impl();
  HWND target = GetFocus();
  // A person's key reaches the focused window only while it is on screen: a pop-up that has
  // just been hidden may still hold the focus until the window system gives it back.
  if (target == nullptr || GetAncestor(target, GA_ROOTOWNER) != d.hwnd || !IsWindowVisible(target))
    target = d.focus != nullptr && d.focus->hwnd != nullptr ? d.focus->hwnd : d.hwnd;
  if (target == nullptr) return;
  ShiftHeld shift(key == Key::Backtab);
  postKey(target, virtualKey(key));
  processEvents();
}

void pressInNextPopup(std::vector<Key> keys) {
  delete popupKeys();
  popupKeys() = new PopupKeys{std::move(keys)};
  SetTimer(nullptr, 0, 1, lookForPopup);
}

void click(Control& control, int x, int y) {
  if (control.impl().hwnd == nullptr) return;
  POINT point{x, y};
  HWND target = windowAt(control.impl().hwnd, point);
  PostMessageW(target, WM_MOUSEMOVE, 0, at(point));
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at(point));
  PostMessageW(target, WM_LBUTTONUP, 0, at(point));
  processEvents();
}

void drag(Control& control, int x, int y, int dx, int dy) {
  if (control.impl().hwnd == nullptr) return;
  POINT point{x, y};
  HWND target = windowAt(control.impl().hwnd, point);
  PostMessageW(target, WM_MOUSEMOVE, 0, at(point));
  PostMessageW(target, WM_LBUTTONDOWN, MK_LBUTTON, at(point));
  constexpr int kSteps = 4;
  for (int step = 1; step <= kSteps; ++step)
    PostMessageW(target, WM_MOUSEMOVE, MK_LBUTTON,
                 at(POINT{point.x + dx * step / kSteps, point.y + dy * step / kSteps}));
  PostMessageW(target, WM_LBUTTONUP, 0, at(POINT{point.x + dx, point.y + dy}));
  processEvents();
}

// While another program's window has the activation (the tests' programs share one display),
// the window's thread has no focus: the answer is the control the window gives it back to.
Control* focusedControl(const Window& window) {
  Control::Impl* control = win32::controlHolding(window, GetFocus());
  if (control == nullptr && GetActiveWindow() != window.impl().hwnd) control = window.impl().focus;
  return control != nullptr ? control->owner : nullptr;
}

bool waitUntilActive(Window& window) {
  HWND hwnd = window.impl().hwnd;
  if (hwnd == nullptr) return false;
  for (int turn = 0; turn < 100; ++turn) {
    processEvents();
    if (GetActiveWindow() == hwnd) return true;
    if (turn == 0) SetActiveWindow(hwnd);
    Sleep(10);
  }
  return false;
}

}  // namespace toolkit::testing
