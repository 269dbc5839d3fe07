// An edit box hands back exactly the text it was given until the person changes it: line ends
// of every kind and no-break spaces included, single- and multi-line alike.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

struct TextRow {
  const char* name;
  std::string text;
};

class EditBoxText : public ::testing::TestWithParam<std::tuple<TextRow, bool>> {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"EditBoxWindow", {0, 0, 300, 200}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("编辑框_测试", {8, 8, 200, 100});

  QWidget* widget() const {
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == "编辑框_测试" && w->isVisibleTo(w->window())) return w;
    return nullptr;
  }
};

TEST_P(EditBoxText, UnchangedTextComesBackExactly) {
  const auto& [row, multiLine] = GetParam();
  box.setMultiLine(multiLine);
  box.setText(row.text);
  EXPECT_EQ(box.text(), row.text);
  // Switching the kind keeps it too.
  box.setMultiLine(!multiLine);
  EXPECT_EQ(box.text(), row.text);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, EditBoxText,
    ::testing::Combine(::testing::Values(TextRow{"lf", "第一行\n第二行"}, TextRow{"lone_cr", "a\rb"},
                                         TextRow{"cr_lf", "a\r\nb"}, TextRow{"mixed", "a\r\n\nb\r\rc\n"},
                                         TextRow{"no_break_space", "a\xC2\xA0" "b\xC2\xA0"},
                                         TextRow{"line_separator", "a\xE2\x80\xA8" "b"},
                                         TextRow{"blanks", "  x  \t"}, TextRow{"empty", ""}),
                       ::testing::Bool()),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + (std::get<1>(info.param) ? "_multi" : "_single");
    });

TEST_F(EditBoxText, WhatThePersonTypesComesBackWithCrLfAndNoBreakSpaces) {
  box.setMultiLine(true);
  box.setText("a\xC2\xA0" "b\nc");
  auto* edit = qobject_cast<QPlainTextEdit*>(widget());
  ASSERT_NE(edit, nullptr);
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "d");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "e");
  EXPECT_EQ(box.text(), "a\xC2\xA0" "b\r\ncd\r\ne");
  // Set again, the box hands back the new text as given.
  box.setText("x\ny");
  EXPECT_EQ(box.text(), "x\ny");
}

TEST_F(EditBoxText, TextChangedHandlerRunBySetTextSeesTheGivenText) {
  std::vector<std::string> seen;
  box.onTextChanged = [&] { seen.push_back(box.text()); };
  box.setMultiLine(true);
  box.setText("a\rb\xC2\xA0");
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "a\rb\xC2\xA0");
}

TEST_F(EditBoxText, SingleLineTypingIsSeen) {
  box.setText("a\xC2\xA0");
  auto* edit = qobject_cast<QLineEdit*>(widget());
  ASSERT_NE(edit, nullptr);
  edit->end(false);
  QTest::keyClicks(edit, "b");
  EXPECT_EQ(box.text(), "a\xC2\xA0" "b");
}

}  // namespace
