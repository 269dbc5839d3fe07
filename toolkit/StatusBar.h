// A status bar of parts with settable widths and texts. It keeps itself along the bottom edge
// of its window at the full client width, whatever geometry it was given.
#pragma once

#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class StatusBar : public Control {
 public:
  void setPartCount(int count);
  int partCount() const;
  void setPartWidth(int part, int width);
  int partWidth(int part) const;
  void setPartText(int part, const std::string& text);
  std::string partText(int part) const;

 private:
  friend class Window;
  StatusBar(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
