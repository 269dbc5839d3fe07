// A group box with a caption and a border colour; radio buttons live inside one.
#pragma once

#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox : public Control {
 public:
  void setCaption(const std::string& caption);
  std::string caption() const;
  void setBorderColour(Colour colour);
  Colour borderColour() const;  // -1 when none was set

 private:
  friend class Window;
  GroupBox(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
