/*
 * Exposes windows and controls to callers as plain integer handles, through C functions. A handle
 * is looked up in the registry on each call, first as a window and, where controls are accepted
 * too, then as a control. One that matches neither gives 0, so a stale handle is reported rather
 * than followed. Messages go through the procedure stored in the window, which a caller can
 * replace and chain to.
 */
#include "toolkit/WindowProc.h"

#include <QCoreApplication>
#include <QTimer>

#include "toolkit/Control.h"
#include "toolkit/Window.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Registry.h"
#include "toolkit/qt/WindowImpl.h"

using toolkit::Window;
namespace registry = toolkit::registry;

extern "C" {

// The returned value is the procedure being replaced, which a caller passes to CallWindowProcA to
// chain to it. Storing 0 leaves the window without a procedure, and SendMessageA then answers 0 to
// every message.
std::intptr_t SetWindowLongA(std::intptr_t window, std::int32_t index, std::intptr_t value) {
  Window* w = registry::window(window);
  if (w == nullptr || index != TOOLKIT_GWL_WNDPROC) return 0;
  auto& procedure = w->impl().procedure;
  auto previous = reinterpret_cast<std::intptr_t>(procedure);
  procedure = reinterpret_cast<ToolkitWindowProc>(value);
  return previous;
}

std::intptr_t CallWindowProcA(std::intptr_t procedure, std::intptr_t window, std::uint32_t message,
                              std::uintptr_t wParam, std::intptr_t lParam) {
  if (procedure == 0) return 0;
  return reinterpret_cast<ToolkitWindowProc>(procedure)(window, message, wParam, lParam);
}

std::intptr_t SendMessageA(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam, std::intptr_t lParam) {
  Window* w = registry::window(window);
  if (w == nullptr) return 0;
  // Read before the call and not looked at again: the procedure may destroy the window or replace
  // itself while it runs.
  ToolkitWindowProc procedure = w->impl().procedure;
  if (procedure == nullptr) return 0;
  return procedure(window, message, wParam, lParam);
}

// Any of the outputs may be null; none is written when the result is 0.
int toolkit_get_rect(std::intptr_t handle, std::int32_t* left, std::int32_t* top, std::int32_t* width,
                     std::int32_t* height) {
  toolkit::Rect r;
  if (Window* w = registry::window(handle)) {
    r = w->rect();
  } else if (auto* c = registry::control(handle)) {
    r = c->geometry;
  } else {
    return 0;
  }
  if (left != nullptr) *left = r.left;
  if (top != nullptr) *top = r.top;
  if (width != nullptr) *width = r.width;
  if (height != nullptr) *height = r.height;
  return 1;
}

int toolkit_move(std::intptr_t handle, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height) {
  if (Window* w = registry::window(handle)) {
    w->move(left, top, width, height);
    return 1;
  }
  if (auto* c = registry::control(handle)) {
    c->owner->move(left, top, width, height);
    return 1;
  }
  return 0;
}

int toolkit_client_size(std::intptr_t window, std::int32_t* width, std::int32_t* height) {
  int cw = 0;
  int ch = 0;
  if (Window* w = registry::window(window)) {
    cw = w->clientWidth();
    ch = w->clientHeight();
  } else if (auto* c = registry::control(window)) {
    cw = c->geometry.width;
    ch = c->geometry.height;
  } else {
    return 0;
  }
  if (width != nullptr) *width = cw;
  if (height != nullptr) *height = ch;
  return 1;
}

int toolkit_set_visible(std::intptr_t handle, int visible) {
  if (Window* w = registry::window(handle)) {
    // Only a window on screen can be hidden and shown again; showing starts with showModal.
    if (w->isOpen()) w->impl().widget->setVisible(visible != 0);
    return 1;
  }
  if (auto* c = registry::control(handle)) {
    c->owner->setVisible(visible != 0);
    return 1;
  }
  return 0;
}

int toolkit_is_visible(std::intptr_t handle) {
  // The open test comes first, so the widget is reached only for a window that is on screen or
  // hidden after being shown.
  if (Window* w = registry::window(handle)) return w->isOpen() && w->impl().widget->isVisible() ? 1 : 0;
  if (auto* c = registry::control(handle)) return c->visible ? 1 : 0;
  return 0;
}

int toolkit_post_close(std::intptr_t window) {
  QCoreApplication* app = QCoreApplication::instance();
  if (registry::window(window) == nullptr || app == nullptr) return 0;
  // The handle is captured, not the Window, and looked up again when the timer fires: a window
  // destroyed in between makes the message a no-op. A result of 1 thus means queued, not closed.
  QTimer::singleShot(0, app, [window] { SendMessageA(window, TOOLKIT_WM_CLOSE, 0, 0); });
  return 1;
}

int toolkit_exists(std::intptr_t handle) {
  return registry::window(handle) != nullptr || registry::control(handle) != nullptr ? 1 : 0;
}

std::intptr_t toolkit_window_of(std::intptr_t handle) {
  if (registry::window(handle) != nullptr) return handle;
  if (auto* c = registry::control(handle)) return c->window.handle();
  return 0;
}

// Returns the number of direct children even when the array is too small: with capacity 2 and 5
// children, two handles are written and 5 is returned. A null array only counts.
int toolkit_children(std::intptr_t window, std::intptr_t* children, int capacity) {
  Window* w = registry::window(window);
  if (w == nullptr) return 0;
  int count = 0;
  for (const auto& control : w->controls()) {
    // A control inside another control, such as a group box, has a different parent widget and is
    // not counted.
    if (control->impl().widget->parentWidget() != w->impl().widget) continue;
    if (children != nullptr && count < capacity) children[count] = control->handle();
    ++count;
  }
  return count;
}

}  // extern "C"
