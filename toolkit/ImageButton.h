// A captioned button with three state images (normal, hot, pressed).
#pragma once

#include <functional>
#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class ImageButton : public Control {
 public:
  void setCaption(const std::string& caption);
  std::string caption() const;
  enum class State { Normal, Hot, Pressed };
  void setImage(State state, const Bytes& image);
  bool hasImage(State state) const;
  // As the user's click (nothing when disabled).
  void click();
  std::function<void()> onClicked;

 private:
  friend class Window;
  ImageButton(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
