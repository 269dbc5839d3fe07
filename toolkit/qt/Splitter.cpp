/*
 * Makes a bar that can be dragged but does not move itself: it reports the place where it was
 * dropped and leaves the layout to the handler. The widget notes the grab point on a left press,
 * works out the position on release and passes it through dropped to dragTo(), which raises
 * onMoved. Calling dragTo() from code takes the same last step.
 */
#include "toolkit/Splitter.h"

#include <QFrame>
#include <QMouseEvent>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {

namespace {

// A bar that follows the mouse with a rubber line only in the user's mind: on release it
// reports where its leading edge would be, and stays where it is.
class SplitterWidget : public QFrame {
 public:
  explicit SplitterWidget(QWidget* parent) : QFrame(parent) { setFrameShape(QFrame::NoFrame); }
  Splitter::Orientation orientation = Splitter::Orientation::Vertical;
  std::function<void(int)> dropped;

  void applyCursor() {
    // The cursor shows the direction of the drag, not of the bar: a vertical bar moves sideways.
    setCursor(orientation == Splitter::Orientation::Vertical ? Qt::SplitHCursor : Qt::SplitVCursor);
  }

 protected:
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    // Kept in the bar's own coordinates, so that the distance between mouse and leading edge can
    // be taken off again at the drop.
    grab_ = event->position().toPoint();
    dragging_ = true;
  }
  void mouseReleaseEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton || !dragging_) return;
    dragging_ = false;
    // A bar at x = 200 gripped at 3 and released at 53, both measured from the bar, gives 253 - 3
    // = 250. No limit is applied: a drop before the parent's edge gives a negative number.
    const QPoint inParent = mapToParent(event->position().toPoint()) - grab_;
    const int position = orientation == Splitter::Orientation::Vertical ? inParent.x() : inParent.y();
    if (dropped) dropped(position);
  }

 private:
  QPoint grab_;
  bool dragging_ = false;
};

SplitterWidget* splitterWidget(const Splitter& splitter) {
  return static_cast<SplitterWidget*>(splitter.impl().widget);
}

}  // namespace

Splitter::Splitter(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry,
                                     new SplitterWidget(parentWidgetFor(window, parent)))) {
  SplitterWidget* widget = splitterWidget(*this);
  widget->applyCursor();
  widget->dropped = [this](int position) { dragTo(position); };
}

void Splitter::setOrientation(Orientation orientation) {
  splitterWidget(*this)->orientation = orientation;
  // The cursor depends on the orientation and has to be set again with it.
  splitterWidget(*this)->applyCursor();
}

Splitter::Orientation Splitter::orientation() const { return splitterWidget(*this)->orientation; }

void Splitter::dragTo(int position) {
  // An exception from onMoved is kept here even when code called dragTo(), so that caller does not
  // see it.
  if (onMoved) runHandler([&] { onMoved(position); });
}

}  // namespace toolkit
