// What the person types into an edit box comes back with CR LF line ends, and a multi-line box
// given a new text is left as Qt's own setPlainText leaves its widget. The text as given is
// EditBoxGivenTextTest's, which holds on every backend.
#include <gtest/gtest.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

// The box's widget as the window shows it (a box that switched kinds leaves a hidden one).
QWidget* shownWidget(const char* name) {
  for (QWidget* w : QApplication::allWidgets())
    if (w->objectName() == name && w->isVisibleTo(w->window())) return w;
  return nullptr;
}

class EditBoxText : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"EditBoxWindow", {0, 0, 300, 200}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("编辑框_测试", {8, 8, 200, 100});

  QWidget* widget() const { return shownWidget("编辑框_测试"); }
};

TEST_F(EditBoxText, WhatThePersonTypesComesBackWithCrLfAndNoBreakSpaces) {
  box.setMultiLine(true);
  box.setText(
      "a\xC2\xA0"
      "b\nc");
  auto* edit = qobject_cast<QPlainTextEdit*>(widget());
  ASSERT_NE(edit, nullptr);
  edit->moveCursor(QTextCursor::End);
  QTest::keyClicks(edit, "d");
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "e");
  EXPECT_EQ(box.text(),
            "a\xC2\xA0"
            "b\r\ncd\r\ne");
  // Set again, the box hands back the new text as given.
  box.setText("x\ny");
  EXPECT_EQ(box.text(), "x\ny");
}

// Built multi-line, a box is one plain-text widget from the start (no one-line widget left behind)
// and behaves as a box switched over: Tab moves on, typing comes back with CR LF, and it still
// switches to one line keeping its text.
TEST(MultiLineEditBox, IsBuiltAsOnePlainTextWidgetThatBehavesAsASwitchedBox) {
  toolkit::ApplicationScope application;
  toolkit::Window window{"EditBoxWindow", {0, 0, 300, 200}};
  toolkit::EditBox& box = window.create<toolkit::MultiLineEditBox>("编辑框_多行", {8, 8, 200, 100});
  EXPECT_TRUE(box.isMultiLine());
  int widgets = 0;
  for (QWidget* w : QApplication::allWidgets()) widgets += w->objectName() == "编辑框_多行" ? 1 : 0;
  EXPECT_EQ(widgets, 1);
  auto* edit = qobject_cast<QPlainTextEdit*>(shownWidget("编辑框_多行"));
  ASSERT_NE(edit, nullptr);
  EXPECT_TRUE(edit->tabChangesFocus());
  EXPECT_FALSE(edit->isReadOnly());
  box.setText("a\nb");
  edit->moveCursor(QTextCursor::End);
  QTest::keyClick(edit, Qt::Key_Return);
  QTest::keyClicks(edit, "c");
  EXPECT_EQ(box.text(), "a\r\nb\r\nc");
  box.setMultiLine(false);
  EXPECT_FALSE(box.isMultiLine());
  EXPECT_NE(qobject_cast<QLineEdit*>(shownWidget("编辑框_多行")), nullptr);
  EXPECT_EQ(box.text(), "a\r\nb\r\nc");
}

TEST_F(EditBoxText, SingleLineTypingIsSeen) {
  box.setText("a\xC2\xA0");
  auto* edit = qobject_cast<QLineEdit*>(widget());
  ASSERT_NE(edit, nullptr);
  edit->end(false);
  QTest::keyClicks(edit, "b");
  EXPECT_EQ(box.text(),
            "a\xC2\xA0"
            "b");
}

// A multi-line box given a new text is left as Qt's own setPlainText leaves a plain-text widget:
// the same text, the cursor and anchor at the start, scrolled to the top, nothing to undo or
// redo, whatever the box held, where its cursor stood and how far it was scrolled before.
std::string manyLines(const char* what, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += what + std::to_string(i) + "行，足够长的一行文字，会在窄的框里折成两行\n";
  return text;
}

// The plain-text widget keeps LF where the box's texts say CR LF.
QString widgetText(const std::string& text) {
  return QString::fromStdString(text).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// What the person did to the widget after the first text was set.
using Step = std::function<void(QPlainTextEdit&)>;

struct Case {
  const char* name;
  std::string before;
  Step step;
  std::string after;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.name; }

void nothing(QPlainTextEdit&) {}
void toEnd(QPlainTextEdit& edit) { edit.moveCursor(QTextCursor::End); }
void scrolledDown(QPlainTextEdit& edit) { edit.verticalScrollBar()->setValue(edit.verticalScrollBar()->maximum()); }
void selectionInTheMiddle(QPlainTextEdit& edit) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(5);
  cursor.setPosition(40, QTextCursor::KeepAnchor);
  edit.setTextCursor(cursor);
  scrolledDown(edit);
}
void cursorInTheMiddle(QPlainTextEdit& edit) {
  QTextCursor cursor = edit.textCursor();
  cursor.setPosition(3);
  edit.setTextCursor(cursor);
}
void typed(QPlainTextEdit& edit) {
  edit.moveCursor(QTextCursor::End);
  QTest::keyClicks(&edit, "abc");
}

// Typed and erased again: an empty box with steps to undo.
void typedAndErased(QPlainTextEdit& edit) {
  QTest::keyClicks(&edit, "abc");
  for (int i = 0; i < 3; ++i) QTest::keyClick(&edit, Qt::Key_Backspace);
}

void layOutWhole(QPlainTextEdit& edit) {
  QTextDocument& document = *edit.document();
  for (QTextBlock block = document.begin(); block.isValid(); block = block.next())
    document.documentLayout()->blockBoundingRect(block);
  QApplication::processEvents();
}

class EditBoxReplace : public ::testing::TestWithParam<Case> {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"EditBoxReplaceWindow", {0, 0, 600, 300}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("编辑框_内容", {8, 8, 200, 60});

  QPlainTextEdit* boxWidget() const { return qobject_cast<QPlainTextEdit*>(shownWidget("编辑框_内容")); }
};

TEST_P(EditBoxReplace, LeavesTheWidgetAsSetPlainTextDoes) {
  const Case& c = GetParam();
  box.setMultiLine(true);
  box.setVerticalScrollBar(true);
  window.showModeless();
  QPlainTextEdit* edit = boxWidget();
  ASSERT_NE(edit, nullptr);
  // The same kind of widget beside it, taken through the same steps with Qt's own call.
  auto* reference = new QPlainTextEdit(edit->parentWidget());
  reference->setGeometry(edit->geometry().translated(260, 0));
  reference->setTabChangesFocus(true);
  reference->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  reference->show();

  box.setText(c.before);
  reference->setPlainText(widgetText(c.before));
  QApplication::processEvents();
  c.step(*edit);
  c.step(*reference);
  QApplication::processEvents();

  box.setText(c.after);
  reference->setPlainText(widgetText(c.after));
  QApplication::processEvents();

  EXPECT_EQ(box.text(), c.after);
  EXPECT_EQ(edit->toPlainText(), reference->toPlainText());
  EXPECT_EQ(edit->document()->blockCount(), reference->document()->blockCount());
  EXPECT_EQ(edit->textCursor().position(), 0);
  EXPECT_EQ(edit->textCursor().anchor(), 0);
  EXPECT_EQ(edit->verticalScrollBar()->value(), reference->verticalScrollBar()->value());
  // The scroll range counts the lines of the blocks laid out so far, which depends on what was
  // painted; with every block laid out it is the whole text's.
  layOutWhole(*edit);
  layOutWhole(*reference);
  EXPECT_EQ(edit->verticalScrollBar()->maximum(), reference->verticalScrollBar()->maximum());
  EXPECT_EQ(edit->horizontalScrollBar()->value(), reference->horizontalScrollBar()->value());
  EXPECT_FALSE(edit->document()->isUndoAvailable());
  EXPECT_FALSE(edit->document()->isRedoAvailable());
  EXPECT_FALSE(edit->document()->isModified());
  // What the person types next lands at the start, as it does in the reference.
  QTest::keyClicks(edit, "x");
  QTest::keyClicks(reference, "x");
  EXPECT_EQ(edit->toPlainText(), reference->toPlainText());
  delete reference;
}

INSTANTIATE_TEST_SUITE_P(
    Before, EditBoxReplace,
    ::testing::Values(Case{"from_empty", "", nothing, "第1号议题的说明。"},
                      Case{"one_line", "第1号议题的说明。", nothing, "第2号议题的说明。"},
                      Case{"to_empty", "第1号议题的说明。", nothing, ""}, Case{"empty_to_empty", "", nothing, ""},
                      Case{"erased_to_empty", "", typedAndErased, ""},
                      Case{"cursor_at_the_end", "第1号议题的说明。", toEnd, "第2号"},
                      Case{"cursor_in_the_middle", "第1号议题的说明。", cursorInTheMiddle, manyLines("新", 30)},
                      Case{"scrolled_down", manyLines("旧", 30), scrolledDown, manyLines("新", 40)},
                      Case{"scrolled_down_to_one_line", manyLines("旧", 30), scrolledDown, "一行"},
                      Case{"selection_while_scrolled", manyLines("旧", 30), selectionInTheMiddle, "a\r\nb\r\n\r\nc"},
                      Case{"typed_by_the_person", "第1号", typed, manyLines("新", 5)}),
    vote::testing::RowName());

}  // namespace
