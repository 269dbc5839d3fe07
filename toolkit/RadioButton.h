// A radio button; the buttons of one group box exclude each other.
#pragma once

#include <functional>
#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class RadioButton : public Control {
 public:
  void setCaption(const std::string& caption);
  std::string caption() const;
  // Code may set and clear a button; clearing the checked one leaves its group with none.
  void setChecked(bool checked);
  bool isChecked() const;
  // As the user's click: checks the button and raises onClicked.
  void click();
  std::function<void()> onClicked;

 private:
  friend class Window;
  RadioButton(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
