/*
 * Ties a control to its widget from registration to teardown. The Impl keeps the state as it was
 * set and the widget gets a form Qt can hold, so replaceWidget can replay that state onto a new
 * widget.
 */
#include "toolkit/qt/ControlImpl.h"

#include <QPalette>
#include <algorithm>
#include <utility>

#include "toolkit/GroupBox.h"
#include "toolkit/Window.h"
#include "toolkit/qt/Registry.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit {

Control::Impl::Impl(Window& window_, std::string name_, Rect geometry_, QWidget* widget_)
    : window(window_), name(std::move(name_)), handle(registry::newHandle()), widget(widget_), alive_(widget_) {
  registry::addControl(handle, this);
  widget->setObjectName(QString::fromStdString(name));
  // During construction an override in a derived kind is not reached; this base version places the
  // widget.
  Impl::place(geometry_);
  widget->setVisible(true);
}

Control::Impl::~Impl() {
  // Cut before the widget is hidden: it lives on until the event loop deletes it, and its signals
  // must not reach a control that is gone.
  for (const auto& connection : connections) QObject::disconnect(connection);
  registry::remove(handle);
  // Null when the widget was already destroyed along with its window.
  if (alive_) {
    alive_->hide();
    alive_->deleteLater();
  }
}

void Control::Impl::place(const Rect& r) {
  geometry = r;
  widget->setGeometry(boundedRect(r.left, r.top, r.width, r.height));
}

void Control::Impl::applyBackground() {
  if (background < 0) {
    widget->setPalette(QPalette());
    widget->setAutoFillBackground(false);
    return;
  }
  QPalette palette = widget->palette();
  palette.setColor(QPalette::Window, toQColor(background));
  // Window colours plain surfaces, Base the background of entry fields and lists.
  palette.setColor(QPalette::Base, toQColor(background));
  widget->setPalette(palette);
  widget->setAutoFillBackground(true);
}

void Control::Impl::replaceWidget(QWidget* replacement) {
  QWidget* old = widget;
  replacement->setObjectName(old->objectName());
  // Copies the control's own flag; isEnabled would also be false inside a disabled group box and
  // would make that state the control's own.
  replacement->setEnabled(!old->testAttribute(Qt::WA_ForceDisabled));
  // Both pointers change before the calls below, which act on widget.
  widget = replacement;
  alive_ = replacement;
  place(geometry);
  applyBackground();
  applyTabStop();
  widget->setVisible(visible);
  // Takes the old widget's place in the stacking order, so it has to happen while that one still
  // exists.
  widget->stackUnder(old);
  old->hide();
  old->deleteLater();
}

void Control::Impl::applyTabStop() {
  // Clears only the Tab bit, so focus by mouse click stays as it was.
  if (!tabStop) widget->setFocusPolicy(static_cast<Qt::FocusPolicy>(widget->focusPolicy() & ~Qt::TabFocus));
}

QWidget* parentWidgetFor(Window& window, GroupBox* parent) {
  if (parent != nullptr) return parent->impl().widget;
  return window.impl().widget;
}

QRect boundedRect(int left, int top, int width, int height) {
  auto position = [](int v) { return std::clamp(v, -QWIDGETSIZE_MAX, QWIDGETSIZE_MAX); };
  // A negative size becomes 0: a width of -5 gives an empty rectangle.
  auto size = [](int v) { return std::clamp(v, 0, QWIDGETSIZE_MAX); };
  return QRect(position(left), position(top), size(width), size(height));
}

// For example 0xFF8000 gives red 0x00, green 0x80 and blue 0xFF.
QColor toQColor(Colour colour) { return QColor(colour & 0xFF, (colour >> 8) & 0xFF, (colour >> 16) & 0xFF); }

Colour fromQColor(const QColor& colour) {
  return static_cast<Colour>(colour.red() | (colour.green() << 8) | (colour.blue() << 16));
}

}  // namespace toolkit
