// The tool bar's window: a comctl32 tool bar (ToolbarWindow32) whose buttons, separators
// included, stand in index order and carry their captions, so that a tool reads them from the
// window; the pictures are the squares of an image group in an image list. With the focus, the
// arrow keys, Home and End move between the enabled buttons and Space and Enter press one.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit::win32 {

class ToolBarWindow {
 public:
  static constexpr int kSeparator = 1;

  ToolBarWindow() = default;
  ~ToolBarWindow();
  ToolBarWindow(const ToolBarWindow&) = delete;
  ToolBarWindow& operator=(const ToolBarWindow&) = delete;

  // A child of parent at r, kept at that size (the bar never sizes itself).
  HWND create(HWND parent, const Rect& r);
  HWND handle() const { return window_; }

  // style: kSeparator a separator, any other value a button. Returns the new button's index.
  int addButton(const std::string& caption, int style, int imageIndex);
  void deleteButton(int index);
  int buttonCount() const;
  // The caption as the window holds it.
  std::string buttonCaption(int index) const;
  int buttonStyle(int index) const;
  int buttonImageIndex(int index) const;
  void setButtonEnabled(int index, bool enabled);
  bool isButtonEnabled(int index) const;
  void setImageGroup(const Bytes& group);
  int imageCount() const;
  bool buttonHasPicture(int index) const;
  void setListStyle(bool on);
  bool listStyle() const;

  // The user's press of button index, by mouse or key, run from a window procedure (which lets
  // no exception out).
  std::function<void(int index)> clicked;
  // A WM_COMMAND that the bar's parent received from the bar; true when it was one of its buttons.
  bool command(WPARAM wParam);
  // The index of the button that the keys are on now.
  int currentButton() const { return current_; }

 private:
  struct Button {
    int id;
    int style;
    int imageIndex;
    std::string caption;  // kept for separators, which hold no text in the window
  };
  static LRESULT CALLBACK subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR self);
  LRESULT handleKey(UINT message, WPARAM wParam, LPARAM lParam);
  const Button* buttonAt(int index) const;
  bool takesKeys(int index) const;
  // Puts the keys on the first button that takes them from start on, in the direction of step.
  void moveFrom(int start, int step);
  void setCurrent(int index);
  void press(int index);
  int imageFor(const Button& button) const;

  HWND window_ = nullptr;
  HIMAGELIST images_ = nullptr;
  int imageCount_ = 0;
  int nextId_ = 1;
  int current_ = 0;
  bool listStyle_ = false;
  std::vector<Button> buttons_;
};

}  // namespace toolkit::win32
