// A date box holding one date (QDateEdit); values are OLE automation dates.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class DateBox : public Control {
 public:
  // The date part is kept; the time of day is dropped.
  void setValue(double oleDate);
  double value() const;

 private:
  friend class Window;
  DateBox(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
