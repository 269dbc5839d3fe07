/*
 * Public calls on a control are passed to its Impl. Geometry, visibility, background and the tab
 * stop wish are recorded there and read back from there, while enabled state and focus are asked
 * of the widget.
 */
#include "toolkit/Control.h"

#include <utility>

#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

// The Impl exists before its Control, so the link back can only be set here.
Control::Control(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) { impl_->owner = this; }

Control::~Control() = default;

Handle Control::handle() const { return impl_->handle; }
const std::string& Control::name() const { return impl_->name; }
Window& Control::window() const { return impl_->window; }

void Control::move(int left, int top, int width, int height) { impl_->place(Rect{left, top, width, height}); }

Rect Control::rect() const { return impl_->geometry; }

void Control::setVisible(bool visible) {
  impl_->visible = visible;
  impl_->widget->setVisible(visible);
}

// The recorded flag, because Qt reports a widget as not visible while its window is hidden.
bool Control::isVisible() const { return impl_->visible; }

void Control::setEnabled(bool enabled) { impl_->widget->setEnabled(enabled); }

// The control's own state, not whether an enclosing group box is disabled.
bool Control::isEnabled() const { return !impl_->widget->testAttribute(Qt::WA_ForceDisabled); }

void Control::setBackgroundColour(Colour colour) {
  // Recorded first, since applyBackground reads the colour from the Impl.
  impl_->background = colour;
  impl_->applyBackground();
}

Colour Control::backgroundColour() const { return impl_->background; }

void Control::repaint() { impl_->widget->update(); }

void Control::setFocus() { impl_->widget->setFocus(Qt::OtherFocusReason); }

bool Control::hasFocus() const {
  QWidget* widget = impl_->widget;
  // Compares with the window's focus widget, which also answers while the window is not the active
  // one; QWidget::hasFocus would then be false.
  return widget->window()->focusWidget() == widget;
}

void Control::setTabStop(bool on) {
  impl_->tabStop = on;
  impl_->applyTabStop();
}

bool Control::isTabStop() const { return impl_->tabStop && (impl_->widget->focusPolicy() & Qt::TabFocus); }

}  // namespace toolkit
