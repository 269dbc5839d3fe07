// A combo box; the module only places and sizes it.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class ComboBox : public Control {
 private:
  friend class Window;
  ComboBox(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
