// A top-level window: created and size-changed events, caption, background colour, controls
// found by name, shown modally (nested event loop) or beside other windows.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Types.h"

namespace toolkit {

class GroupBox;
class ImageButton;

class Window {
 public:
  // name becomes the Qt objectName; geometry is the design position and size of the window.
  Window(std::string name, Rect geometry, std::string caption = {});
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // Creates a control of kind C owned by this window; inside a group box when one is given.
  template <class C>
  C& create(std::string name, Rect geometry, GroupBox* parent = nullptr) {
    static_assert(std::is_base_of_v<Control, C>);
    auto control = std::unique_ptr<C>(new C(*this, std::move(name), geometry, parent));
    C& ref = *control;
    adopt(std::move(control));
    return ref;
  }

  Handle handle() const;
  const std::string& name() const;
  void setCaption(const std::string& caption);
  std::string caption() const;
  void setBackgroundColour(Colour colour);
  Colour backgroundColour() const;  // -1 when none was set
  void move(int left, int top, int width, int height);
  // Neither the user nor move() makes the window smaller than this.
  void setSmallestSize(int width, int height);
  Rect rect() const;
  int clientWidth() const;
  int clientHeight() const;
  void repaint();

  // Tab goes through these controls one after the other in this order; a control that holds others
  // (a group box) stands for them in the order they were created. Hidden and disabled controls and
  // those that are no Tab stops are passed over.
  void setTabOrder(const std::vector<Control*>& order);

  // Enter pressed where the focused control does not take it (a list, a one-line box) presses
  // this button, as in a dialog; nullptr for none (the default).
  void setDefaultButton(ImageButton* button);

  Control* find(std::string_view name) const;
  template <class C>
  C* findAs(std::string_view name) const {
    return dynamic_cast<C*>(find(name));
  }
  const std::vector<std::unique_ptr<Control>>& controls() const;

  // Runs onCreated, shows the window and returns once it has been closed or destroyed.
  void showModal();
  // Runs onCreated and shows the window; returns at once. keepAlive is held until the window
  // has been closed or destroyed and is then released after the event in hand is done.
  void showModeless(std::shared_ptr<void> keepAlive = nullptr);
  // A close request: message 0x10 sent through the window's current procedure, which by
  // default destroys the window. The user's close button and Esc take the same road.
  void requestClose();
  // Closes at once, without a close request.
  void destroy();
  bool isOpen() const;

  std::function<void()> onCreated;
  std::function<void()> onSizeChanged;

  static Window* fromHandle(Handle handle);
  // Every top-level window currently on screen, in the order they were shown.
  static std::vector<Window*> openWindows();

  struct Impl;
  Impl& impl() const { return *impl_; }

 private:
  void adopt(std::unique_ptr<Control> control);
  std::unique_ptr<Impl> impl_;
};

}  // namespace toolkit
