// The base of every control: name, handle, geometry, visibility, enabled state and colour.
#pragma once

#include <memory>
#include <string>

#include "toolkit/Types.h"

namespace toolkit {

class Window;

class Control {
 public:
  virtual ~Control();
  Control(const Control&) = delete;
  Control& operator=(const Control&) = delete;

  Handle handle() const;
  const std::string& name() const;
  Window& window() const;

  // Sets all four at once, exactly as given (negative widths are kept as 0 on screen but
  // reported back as set).
  void move(int left, int top, int width, int height);
  void move(const Rect& r) { move(r.left, r.top, r.width, r.height); }
  Rect rect() const;
  int left() const { return rect().left; }
  int top() const { return rect().top; }
  int width() const { return rect().width; }
  int height() const { return rect().height; }
  int right() const { return rect().right(); }
  int bottom() const { return rect().bottom(); }

  // The control's own visibility flag as last set (true unless hidden), independent of
  // whether its window is on screen.
  void setVisible(bool visible);
  bool isVisible() const;
  void setEnabled(bool enabled);
  bool isEnabled() const;
  void setBackgroundColour(Colour colour);
  // The colour last set, or -1 when none was set.
  Colour backgroundColour() const;
  void repaint();
  // Gives the control the input focus: at once when its window is active, else when the window
  // next becomes active.
  void setFocus();
  // Whether the control is the one of its window that holds, or will receive, the input focus.
  bool hasFocus() const;
  // Whether Tab stops at the control (on for the kinds that take the focus); a control that is no
  // Tab stop still takes the focus from a click or from code.
  void setTabStop(bool on);
  bool isTabStop() const;

  struct Impl;
  Impl& impl() const { return *impl_; }

 protected:
  explicit Control(std::unique_ptr<Impl> impl);

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
