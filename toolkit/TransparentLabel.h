// A label whose background shows the window's colour through.
#pragma once

#include "toolkit/Label.h"

namespace toolkit {

class TransparentLabel : public Label {
 private:
  friend class Window;
  TransparentLabel(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
