// A tool bar (QToolBar) whose buttons, separators included, are addressed by index. Button
// pictures come from an image group by index.
#pragma once

#include <functional>
#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class ToolBar : public Control {
 public:
  static constexpr int kButton = 0;
  static constexpr int kSeparator = 1;

  // style: 0 a button, 1 a separator, any other value a button kept with that style.
  // imageIndex < 0: no picture. Returns the new button's index.
  int addButton(const std::string& caption, int style = kButton, int imageIndex = -1);
  void deleteButton(int index);
  int buttonCount() const;
  std::string buttonCaption(int index) const;
  int buttonStyle(int index) const;
  int buttonImageIndex(int index) const;
  void setButtonEnabled(int index, bool enabled);
  bool isButtonEnabled(int index) const;

  // The bytes of an image-group file; buttons pick their pictures from it by index.
  void setImageGroup(const Bytes& group);
  int imageCount() const;
  // Whether button index shows a picture now.
  bool buttonHasPicture(int index) const;
  // List style: captions beside the pictures; off: captions under them.
  void setListStyle(bool on);
  bool listStyle() const;

  // As the user's click: raises onClicked with the index (nothing for a disabled button or a
  // separator).
  void click(int index);
  std::function<void(int index)> onClicked;

 private:
  friend class Window;
  ToolBar(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
