// A label with a caption.
#pragma once

#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class Label : public Control {
 public:
  void setCaption(const std::string& caption);
  std::string caption() const;

 protected:
  // Derived classes pass transparent themselves; the private constructor without it can be called
  // only by Window, a friend, and Label's own members.
  Label(Window& window, std::string name, Rect geometry, GroupBox* parent, bool transparent);

 private:
  friend class Window;
  Label(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
