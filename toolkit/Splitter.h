// A splitter bar. Dragging it does not move it: onMoved reports the position it was dropped
// at (its new left edge for a vertical bar, its new top edge for a horizontal one, in the
// window's client coordinates) and the handler decides what moves.
#pragma once

#include <functional>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class Splitter : public Control {
 public:
  enum class Orientation { Vertical, Horizontal };
  void setOrientation(Orientation orientation);
  Orientation orientation() const;
  // As the user's drag and drop at position.
  void dragTo(int position);
  std::function<void(int position)> onMoved;

 private:
  friend class Window;
  Splitter(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
