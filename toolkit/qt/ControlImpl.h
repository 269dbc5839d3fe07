// Qt side of a control: the widget behind it and the state every kind shares. A kind with more
// state derives from it.
#pragma once

#include <QColor>
#include <QPointer>
#include <QRect>
#include <QWidget>
#include <string>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Types.h"

namespace toolkit {

class GroupBox;

struct Control::Impl {
  // Takes ownership of widget (parented to the window's client area or to a group box);
  // registers a new process-unique handle.
  Impl(Window& window, std::string name, Rect geometry, QWidget* widget);
  virtual ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Puts the widget at r and records r; a kind that places itself differently overrides it
  // and records where it really is.
  virtual void place(const Rect& r);
  // Applies `background` (-1: the widget's own colours) to the widget.
  virtual void applyBackground();
  // Swaps in a new widget for the same control (same name, geometry, state); the old one is
  // deleted later.
  void replaceWidget(QWidget* replacement);
  // Takes Tab out of the widget's focus policy while `tabStop` is off.
  void applyTabStop();

  Window& window;
  std::string name;
  Handle handle = 0;
  QWidget* widget = nullptr;
  Rect geometry;        // exactly as last set
  bool visible = true;  // the control's own flag
  Colour background = -1;
  bool tabStop = true;
  Control* owner = nullptr;  // set by the Control that holds this
  // Connections whose slots reach the control: cut when this goes, whatever the widget does.
  std::vector<QMetaObject::Connection> connections;
  // False once the widget has gone with its window (the window outlived its application).
  bool widgetAlive() const { return !alive_.isNull(); }

 private:
  QPointer<QWidget> alive_;  // tells whether widget still exists when this goes
};

// Counts a change made in code into a control's quiet depth for as long as it lasts: what the
// widget signals meanwhile is not the user's doing.
class QuietScope {
 public:
  explicit QuietScope(int& depth) : depth_(depth) { ++depth_; }
  ~QuietScope() { --depth_; }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  int& depth_;
};

// The widget a new control of window goes into: the group box's when one is given.
QWidget* parentWidgetFor(Window& window, GroupBox* parent);

// A rectangle Qt can hold: sizes within 0 and QWIDGETSIZE_MAX, positions within the same span
// on either side, so that no edge Qt computes from them overflows. The toolkit keeps the
// rectangle as it was set; only the widget gets the bounded one.
QRect boundedRect(int left, int top, int width, int height);

// Windows RGB (red in the lowest byte) to Qt and back.
QColor toQColor(Colour colour);
Colour fromQColor(const QColor& colour);

}  // namespace toolkit
