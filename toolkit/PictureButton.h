// A button drawn from four pictures: normal, hot (under the mouse), pressed and disabled.
#pragma once

#include <functional>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class PictureButton : public Control {
 public:
  enum class State { Normal, Hot, Pressed, Disabled };
  // Empty or undecodable bytes leave that state without a picture.
  void setPicture(State state, const Bytes& image);
  bool hasPicture(State state) const;
  // As the user's click (nothing when disabled).
  void click();
  std::function<void()> onClicked;

 private:
  friend class Window;
  PictureButton(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
