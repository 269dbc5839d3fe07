// Qt side of a control: the widget behind it and the state every kind shares. A kind with more
// state derives from it.
#pragma once

#include <QWidget>
#include <string>

#include "toolkit/Control.h"
#include "toolkit/Types.h"

namespace toolkit {

class GroupBox;

struct Control::Impl {
  // Takes ownership of widget (parented to the window's client area or to a group box);
  // registers a new process-unique handle.
  Impl(Window& window, std::string name, Rect geometry, QWidget* widget);
  virtual ~Impl();

  Window& window;
  std::string name;
  Handle handle = 0;
  QWidget* widget = nullptr;
  Rect geometry;            // exactly as last set
  bool visible = true;      // the control's own flag
  Colour background = -1;
};

// The widget a new control of window goes into: the group box's when one is given.
QWidget* parentWidgetFor(Window& window, GroupBox* parent);

// Windows RGB (red in the lowest byte) to Qt and back.
QColor toQColor(Colour colour);

}  // namespace toolkit
