// An edit box hands back exactly the text it was given until the person changes it: line ends
// of every kind and no-break spaces included, single- and multi-line alike, and a text-changed
// handler run by setText sees it so too.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

// Sets texts with awkward characters on an edit box and compares the string read back. One fixture
// supplies the application, window and box; the parameterised suite built on it runs each text
// with the box starting as single-line and as multi-line, and a separate test reads the box from
// inside its change handler.
struct TextRow {
  const char* name;
  std::string text;
};

class EditBoxTextChange : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  // Members are built in this order: the window needs the application, and the box is created from
  // the window.
  toolkit::Window window{"EditBoxWindow", {0, 0, 300, 200}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("编辑框_测试", {8, 8, 200, 100});
};

class EditBoxGivenText : public EditBoxTextChange, public ::testing::WithParamInterface<std::tuple<TextRow, bool>> {};

TEST_P(EditBoxGivenText, UnchangedTextComesBackExactly) {
  const auto& [row, multiLine] = GetParam();
  box.setMultiLine(multiLine);
  box.setText(row.text);
  EXPECT_EQ(box.text(), row.text);
  // Switching the kind keeps it too.
  box.setMultiLine(!multiLine);
  EXPECT_EQ(box.text(), row.text);
}

// Eight texts times two kinds make 16 cases. The literals are split after an escape because a hex
// escape takes in every hex digit that follows, and b is one.
INSTANTIATE_TEST_SUITE_P(Texts, EditBoxGivenText,
                         ::testing::Combine(::testing::Values(TextRow{"lf", "第一行\n第二行"},
                                                              TextRow{"lone_cr", "a\rb"}, TextRow{"cr_lf", "a\r\nb"},
                                                              TextRow{"mixed", "a\r\n\nb\r\rc\n"},
                                                              TextRow{"no_break_space",
                                                                      "a\xC2\xA0"
                                                                      "b\xC2\xA0"},
                                                              TextRow{"line_separator",
                                                                      "a\xE2\x80\xA8"
                                                                      "b"},
                                                              TextRow{"blanks", "  x  \t"}, TextRow{"empty", ""}),
                                            ::testing::Bool()),
                         [](const auto& info) {
                           // Gives names such as lf_multi and lf_single; each must be unique
                           // within the suite.
                           return std::string(std::get<0>(info.param).name) +
                                  (std::get<1>(info.param) ? "_multi" : "_single");
                         });

TEST_F(EditBoxTextChange, TextChangedHandlerRunBySetTextSeesTheGivenText) {
  std::vector<std::string> seen;
  // Set before the switch to multi-line, so the switch may call it too; that is why only the last
  // entry is checked, not how many there are.
  box.onTextChanged = [&] { seen.push_back(box.text()); };
  box.setMultiLine(true);
  box.setText("a\rb\xC2\xA0");
  // Stops the test here if the handler never ran, as back() on an empty vector is undefined.
  ASSERT_FALSE(seen.empty());
  EXPECT_EQ(seen.back(), "a\rb\xC2\xA0");
}

}  // namespace
