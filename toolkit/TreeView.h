// A tree view; the module only places and sizes it.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class TreeView : public Control {
 private:
  friend class Window;
  TreeView(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
