/*
 * Makes a button that is nothing but its picture, painted by a plain QWidget. Mouse events set two
 * flags, state() turns them and the enabled state into one of four picture slots, and paintEvent()
 * draws that slot, so each change of a flag is followed by update(). A click by mouse or key goes
 * through the widget's clicked function to onClicked under runHandler(); PictureButton::click()
 * takes the direct way.
 */
#include "toolkit/PictureButton.h"

#include <QEnterEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QWidget>
#include <array>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/Keys.h"
#include "toolkit/qt/Pixmaps.h"

namespace toolkit {

namespace {

// Draws the picture of its current state over its whole area and reports a click on release.
// It takes the focus from a click or from code, not from Tab, so that the windows' Tab order
// stays with their working controls; with the focus, Space and Enter press it.
class PictureButtonWidget : public QWidget {
 public:
  explicit PictureButtonWidget(QWidget* parent) : QWidget(parent) {
    setMouseTracking(true);
    setFocusPolicy(Qt::ClickFocus);
  }

  std::array<QPixmap, 4> pictures;
  std::function<void()> clicked;

 protected:
  void paintEvent(QPaintEvent*) override {
    const QPixmap& picture = pictures[static_cast<int>(state())];
    // No other picture stands in for a missing one: that state shows nothing of its own, except
    // the focus frame while the button has the focus.
    if (picture.isNull() && !hasFocus()) return;
    QPainter painter(this);
    if (!picture.isNull()) painter.drawPixmap(rect(), picture);
    if (!hasFocus()) return;
    QStyleOptionFocusRect frame;
    frame.initFrom(this);
    // Many styles draw the focus frame only with this flag, which Qt does not set for a focus
    // gained by a click.
    frame.state |= QStyle::State_KeyboardFocusChange;
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
  }
  void keyPressEvent(QKeyEvent* event) override {
    if (event->key() == Qt::Key_Space || isEnterKey(*event)) {
      // Repeats of a held key are consumed but do not click again.
      if (!event->isAutoRepeat() && clicked) clicked();
      return;
    }
    QWidget::keyPressEvent(event);
  }
  // The focus frame is part of the painting, so gaining or losing the focus needs a repaint.
  void focusInEvent(QFocusEvent*) override { update(); }
  void focusOutEvent(QFocusEvent*) override { update(); }
  void enterEvent(QEnterEvent*) override {
    hot_ = true;
    update();
  }
  void leaveEvent(QEvent*) override {
    hot_ = false;
    pressed_ = false;
    update();
  }
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    pressed_ = true;
    update();
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    // A release counts only after a press that this widget saw.
    if (event->button() != Qt::LeftButton || !pressed_) return;
    // Cleared before the handler runs, so a modal window opened by it does not leave the button
    // looking pressed.
    pressed_ = false;
    update();
    // Dragging off before the release cancels the click. In a button 40 wide, x = 39 is still
    // inside and x = 40 is not.
    if (rect().contains(event->position().toPoint()) && clicked) clicked();
  }

 private:
  // The order decides: disabled wins over pressed, and pressed over hot, since both flags are set
  // while the mouse holds the button down.
  PictureButton::State state() const {
    if (!isEnabled()) return PictureButton::State::Disabled;
    if (pressed_) return PictureButton::State::Pressed;
    if (hot_) return PictureButton::State::Hot;
    return PictureButton::State::Normal;
  }
  bool hot_ = false;
  bool pressed_ = false;
};

PictureButtonWidget* buttonWidget(const PictureButton& button) {
  return static_cast<PictureButtonWidget*>(button.impl().widget);
}

}  // namespace

PictureButton::PictureButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry,
                                     new PictureButtonWidget(parentWidgetFor(window, parent)))) {
  // Reads onClicked at each click, so a handler set later is found.
  buttonWidget(*this)->clicked = [this] {
    if (onClicked) runHandler(onClicked);
  };
}

void PictureButton::setPicture(State state, const Bytes& image) {
  buttonWidget(*this)->pictures[static_cast<int>(state)] = pixmapFrom(image);
  // Repaints whichever slot was filled; paintEvent() picks the one that is due.
  buttonWidget(*this)->update();
}

bool PictureButton::hasPicture(State state) const {
  return !buttonWidget(*this)->pictures[static_cast<int>(state)].isNull();
}

void PictureButton::click() {
  // Does nothing on a disabled button. An exception from onClicked goes to the caller, not to
  // keepFromQt().
  if (buttonWidget(*this)->isEnabled() && onClicked) onClicked();
}

}  // namespace toolkit
