/*
 * Plays keyboard and mouse input into toolkit windows by sending Qt test events to the native
 * window that holds the target. Control coordinates are first mapped to that window. Most actions
 * then run the pending events, so their effects are visible on return; input for a popup is
 * instead scheduled ahead and delivered from a timer.
 */
#include <QApplication>
#include <QTimer>
#include <QWidget>
#include <QWindow>
#include <QtTest/QTest>
#include <memory>

#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit::testing {

namespace {

// The native window that holds the control, and the point of the control in it.
QWindow* nativeWindowOf(const Control& control, QPoint& point) {
  // The point is both input and output: it comes in relative to the control and leaves relative to
  // the top-level widget. The result is null while that widget has no native window.
  QWidget* widget = control.impl().widget;
  QWidget* top = widget->window();
  point = widget->mapTo(top, point);
  return top->windowHandle();
}

Qt::Key qtKey(Key key) {
  switch (key) {
    case Key::Tab:
      return Qt::Key_Tab;
    case Key::Backtab:
      return Qt::Key_Backtab;
    case Key::Space:
      return Qt::Key_Space;
    case Key::Enter:
      return Qt::Key_Return;
    case Key::Escape:
      return Qt::Key_Escape;
    case Key::Up:
      return Qt::Key_Up;
    case Key::Down:
      return Qt::Key_Down;
    case Key::Left:
      return Qt::Key_Left;
    case Key::Right:
      return Qt::Key_Right;
    case Key::Home:
      return Qt::Key_Home;
    case Key::End:
      return Qt::Key_End;
    case Key::F4:
      return Qt::Key_F4;
  }
  return Qt::Key_unknown;
}

}  // namespace

void pressKey(Window& window, Key key) {
  QWindow* native = window.impl().widget ? window.impl().widget->windowHandle() : nullptr;
  if (native == nullptr) return;
  // Backtab is sent together with Shift, the way a keyboard produces it.
  const Qt::KeyboardModifiers modifiers = key == Key::Backtab ? Qt::ShiftModifier : Qt::NoModifier;
  QTest::keyClick(native, qtKey(key), modifiers);
  QApplication::processEvents();
}

// Returns at once, so it is called before the action that opens the popup: the timer also fires
// inside the event loop a popup may run. The keys are copied into the handler, which outlives this
// call.
void pressInNextPopup(std::vector<Key> keys) {
  // Looks for the popup at each turn of the event loop, for at most a few hundred turns.
  auto* timer = new QTimer;
  auto turns = std::make_shared<int>(0);
  QObject::connect(timer, &QTimer::timeout, [timer, turns, keys] {
    QWidget* popup = QApplication::activePopupWidget();
    if (popup == nullptr || popup->windowHandle() == nullptr || !popup->isVisible()) {
      // The timer deletes itself on either path: here at the 501st turn without a usable popup, or
      // below once one is found.
      if (++*turns > 500) timer->deleteLater();
      return;
    }
    // Stopped before any key is sent, since handling a key can run events and a second timeout
    // would send the keys again.
    timer->stop();
    timer->deleteLater();
    for (Key key : keys) QTest::keyClick(popup->windowHandle(), qtKey(key));
  });
  timer->start(1);
}

void click(Control& control, int x, int y) {
  QPoint point(x, y);
  if (QWindow* native = nativeWindowOf(control, point)) QTest::mouseClick(native, Qt::LeftButton, {}, point);
  QApplication::processEvents();
}

void drag(Control& control, int x, int y, int dx, int dy) {
  QPoint point(x, y);
  QWindow* native = nativeWindowOf(control, point);
  if (native == nullptr) return;
  QTest::mousePress(native, Qt::LeftButton, {}, point);
  constexpr int kSteps = 4;
  // Multiplying before dividing makes the last step land exactly on the release point: a dx of 10
  // gives 2, 5, 7 and 10.
  for (int step = 1; step <= kSteps; ++step)
    QTest::mouseMove(native, point + QPoint(dx * step / kSteps, dy * step / kSteps));
  QTest::mouseRelease(native, Qt::LeftButton, {}, point + QPoint(dx, dy));
  QApplication::processEvents();
}

Control* focusedControl(const Window& window) {
  const QWidget* focus = QApplication::focusWidget();
  // Focus may sit on an inner widget of a control, so the search climbs the parents; the innermost
  // enclosing control wins.
  for (; focus != nullptr; focus = focus->parentWidget()) {
    for (const auto& control : window.controls())
      if (control->impl().widget == focus) return control.get();
  }
  return nullptr;
}

bool waitUntilActive(Window& window) {
  QWidget* widget = window.impl().widget;
  return widget != nullptr && QTest::qWaitForWindowActive(widget, 1000);
}

}  // namespace toolkit::testing
