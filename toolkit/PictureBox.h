// A picture box showing the bytes of one image file.
#pragma once

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class PictureBox : public Control {
 public:
  // Empty or undecodable bytes leave the box without a picture.
  void setPicture(const Bytes& image);
  bool hasPicture() const;

 private:
  friend class Window;
  PictureBox(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
