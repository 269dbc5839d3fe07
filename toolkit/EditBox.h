// A single- or multi-line edit box (QLineEdit / QPlainTextEdit).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class EditBox : public Control {
 public:
  void setText(const std::string& text);
  std::string text() const;
  // Switching keeps the text. Multi-line keeps line breaks as CR LF in text().
  void setMultiLine(bool multiLine);
  bool isMultiLine() const;
  void setReadOnly(bool readOnly);
  bool isReadOnly() const;
  void setVerticalScrollBar(bool on);
  // Raised whenever the text changes, by the user's typing or by setText.
  std::function<void()> onTextChanged;

 protected:
  enum class Lines { One, Many };
  EditBox(Window& window, std::string name, Rect geometry, GroupBox* parent, Lines lines);

 private:
  friend class Window;
  EditBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : EditBox(window, std::move(name), geometry, parent, Lines::One) {}
};

// An edit box that is multi-line from the start: built as one, instead of a one-line box that
// is then switched over. setMultiLine(false) still switches it.
class MultiLineEditBox : public EditBox {
 private:
  friend class Window;
  MultiLineEditBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : EditBox(window, std::move(name), geometry, parent, Lines::Many) {}
};

}  // namespace toolkit
