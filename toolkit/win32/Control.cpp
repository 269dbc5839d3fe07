/*
 * Forwards the control's public calls to its Impl, which owns the Win32 window. Setters store the
 * state first and touch the window only if there is one, so getters answer from the stored values,
 * and a window made later can take them over.
 */
#include "toolkit/Control.h"

#include <utility>

#include "toolkit/Window.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

Control::Control(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

Control::~Control() = default;

Handle Control::handle() const { return impl_->handle; }
const std::string& Control::name() const { return impl_->name; }
Window& Control::window() const { return impl_->window; }

void Control::move(int left, int top, int width, int height) { impl_->place(Rect{left, top, width, height}); }

Rect Control::rect() const { return impl_->geometry; }

// SW_SHOWNA shows the control without activating it.
void Control::setVisible(bool visible) {
  impl_->visible = visible;
  if (impl_->hwnd != nullptr) ShowWindow(impl_->hwnd, visible ? SW_SHOWNA : SW_HIDE);
}

bool Control::isVisible() const { return impl_->visible; }

void Control::setEnabled(bool enabled) {
  impl_->enabled = enabled;
  if (impl_->hwnd != nullptr) EnableWindow(impl_->hwnd, enabled ? TRUE : FALSE);
}

// The control's own state, not whether an enclosing group box is disabled.
bool Control::isEnabled() const { return impl_->enabled; }

// The colour is stored first because applyBackground picks its brush from it.
void Control::setBackgroundColour(Colour colour) {
  impl_->background = colour;
  impl_->applyBackground();
}

Colour Control::backgroundColour() const { return impl_->background; }

void Control::repaint() {
  if (impl_->hwnd != nullptr) InvalidateRect(impl_->hwnd, nullptr, TRUE);
}

// The choice is recorded even when the window is inactive, and hasFocus reports that record. Real
// focus moves only within the active window, so this call does not pull activation from another
// one.
void Control::setFocus() {
  Window::Impl& w = impl_->window.impl();
  w.focus = impl_.get();
  if (impl_->hwnd != nullptr && w.hwnd != nullptr && GetActiveWindow() == w.hwnd) SetFocus(impl_->hwnd);
}

bool Control::hasFocus() const { return impl_->window.impl().focus == impl_.get(); }

void Control::setTabStop(bool on) { impl_->tabStop = on; }

bool Control::isTabStop() const { return impl_->tabStop && impl_->focusable; }

}  // namespace toolkit
