// The tool bar: buttons and separators by index with their captions, styles and pictures from
// an image group; clicks in code and keys press only enabled buttons.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "tests/toolkit/SkinFiles.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace {

using toolkit::ToolBar;

// Six entries as the manager's bar has them: a separator, a style of its own, an image index
// past the group's end.
class ToolBarTest : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& [caption, style, image] :
         std::vector<std::tuple<std::string, int, int>>{{"发起投票", ToolBar::kButton, 0},
                                                        {"投票", ToolBar::kButton, 3},
                                                        {"", ToolBar::kSeparator, -1},
                                                        {"查看投票", ToolBar::kButton, 9},
                                                        {"打印", 8, 228},
                                                        {"退出", ToolBar::kButton, 999}})
      bar.addButton(caption, style, image);
    bar.onClicked = [this](int index) { pressed.push_back(index); };
  }
  void TearDown() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 640, 200}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("box", {8, 100, 100, 20});
  ToolBar& bar = window.create<ToolBar>("工具条", {0, 0, 620, 60});
  std::vector<int> pressed;
};

TEST_F(ToolBarTest, KeepsCaptionsStylesAndImageIndexesInIndexOrder) {
  ASSERT_EQ(bar.buttonCount(), 6);
  std::vector<std::tuple<std::string, int, int>> entries;
  for (int i = 0; i < bar.buttonCount(); ++i)
    entries.emplace_back(bar.buttonCaption(i), bar.buttonStyle(i), bar.buttonImageIndex(i));
  EXPECT_EQ(entries, (std::vector<std::tuple<std::string, int, int>>{{"发起投票", ToolBar::kButton, 0},
                                                                     {"投票", ToolBar::kButton, 3},
                                                                     {"", ToolBar::kSeparator, -1},
                                                                     {"查看投票", ToolBar::kButton, 9},
                                                                     {"打印", 8, 228},
                                                                     {"退出", ToolBar::kButton, 999}}));
  bar.deleteButton(0);
  bar.deleteButton(17);
  ASSERT_EQ(bar.buttonCount(), 5);
  EXPECT_EQ(bar.buttonCaption(0), "投票");
  EXPECT_EQ(bar.buttonCaption(4), "退出");
  EXPECT_EQ(bar.buttonCaption(5), "") << "past the last";
  EXPECT_EQ(bar.buttonStyle(5), ToolBar::kButton);
  EXPECT_EQ(bar.buttonImageIndex(-1), -1);
}

TEST_F(ToolBarTest, ShowsTheSquaresOfTheImageGroupThatExist) {
  EXPECT_EQ(bar.imageCount(), 0);
  EXPECT_FALSE(bar.buttonHasPicture(0)) << "no group yet";
  bar.setImageGroup(vote::testing::skinFile("toolbar_group.png"));
  EXPECT_EQ(bar.imageCount(), 5568 / 24);
  std::vector<bool> pictures;
  for (int i = 0; i < bar.buttonCount(); ++i) pictures.push_back(bar.buttonHasPicture(i));
  EXPECT_EQ(pictures, (std::vector<bool>{true, true, false, true, true, false}));
  const int added = bar.addButton("帮助", ToolBar::kButton, 229);
  EXPECT_TRUE(bar.buttonHasPicture(added)) << "a button added after the group";
  bar.setImageGroup({'n', 'o'});
  EXPECT_EQ(bar.imageCount(), 0);
  EXPECT_FALSE(bar.buttonHasPicture(0)) << "an undecodable group takes the pictures away";
}

TEST_F(ToolBarTest, ListStyleIsKept) {
  EXPECT_FALSE(bar.listStyle());
  bar.setListStyle(true);
  EXPECT_TRUE(bar.listStyle());
  EXPECT_EQ(bar.buttonCount(), 6);
  bar.setListStyle(false);
  EXPECT_FALSE(bar.listStyle());
}

TEST_F(ToolBarTest, ClickRaisesTheIndexOfEnabledButtonsOnly) {
  bar.setButtonEnabled(1, false);
  EXPECT_FALSE(bar.isButtonEnabled(1));
  EXPECT_TRUE(bar.isButtonEnabled(0));
  for (int index : {0, 1, 2, 3, 4, 5, 6, -1}) bar.click(index);
  EXPECT_EQ(pressed, (std::vector<int>{0, 3, 4, 5}));
  bar.setButtonEnabled(1, true);
  bar.click(1);
  bar.setEnabled(false);
  bar.click(0);
  EXPECT_EQ(pressed, (std::vector<int>{0, 3, 4, 5, 1})) << "a disabled bar presses nothing";
}

// Tab reaches the bar on one button; the arrow keys, Home and End pass over the separator and
// the disabled button, and Space and Enter press the button the keys are on.
TEST_F(ToolBarTest, KeysMoveBetweenEnabledButtonsAndPressThem) {
  bar.setButtonEnabled(3, false);
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  box.setFocus();
  toolkit::testing::pressKey(window, toolkit::testing::Key::Tab);
  ASSERT_EQ(toolkit::testing::focusedControl(window), &bar);
  using toolkit::testing::Key;
  for (Key key : {Key::Home, Key::Space, Key::Right, Key::Space, Key::Right, Key::Space, Key::Right, Key::Space,
                  Key::Right, Key::Enter, Key::Home, Key::Left, Key::Space, Key::End, Key::Left, Key::Enter})
    toolkit::testing::pressKey(window, key);
  EXPECT_EQ(pressed, (std::vector<int>{0, 1, 4, 5, 5, 0, 4}));
}

// Tab reaches a tool bar last in its window, wherever it was made.
TEST(ToolBarTabOrder, TabReachesTheBarAfterEveryOtherControl) {
  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 400, 200}};
  auto& first = window.create<toolkit::EditBox>("first", {8, 100, 100, 20});
  auto& bar = window.create<ToolBar>("工具条", {0, 0, 380, 48});
  bar.addButton("发起投票", ToolBar::kButton, 0);
  auto& second = window.create<toolkit::EditBox>("second", {8, 130, 100, 20});
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  first.setFocus();
  std::vector<toolkit::Control*> reached;
  for (int i = 0; i < 3; ++i) {
    toolkit::testing::pressKey(window, toolkit::testing::Key::Tab);
    reached.push_back(toolkit::testing::focusedControl(window));
  }
  EXPECT_EQ(reached, (std::vector<toolkit::Control*>{&second, &bar, &first}));
  window.destroy();
}

// In a bar too narrow for its buttons the arrow keys reach those that do not fit too: past the
// last shown button is the overflow button, whose menu lists them.
TEST_F(ToolBarTest, ButtonsThatDoNotFitAreReachedThroughTheOverflowMenu) {
  bar.setImageGroup(vote::testing::skinFile("toolbar_group.png"));
  bar.move(0, 0, 180, 60);
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  box.setFocus();
  using toolkit::testing::Key;
  toolkit::testing::pressKey(window, Key::Tab);
  ASSERT_EQ(toolkit::testing::focusedControl(window), &bar);
  toolkit::testing::pressKey(window, Key::End);
  toolkit::testing::pressKey(window, Key::Space);
  toolkit::testing::pressKey(window, Key::Right);
  ASSERT_EQ(toolkit::testing::focusedControl(window), &bar) << "the overflow button is the bar's";
  // Up from the top of the menu goes to its last entry.
  toolkit::testing::pressInNextPopup({Key::Up, Key::Enter});
  toolkit::testing::pressKey(window, Key::Space);
  ASSERT_EQ(pressed.size(), 2u);
  EXPECT_LT(pressed[0], 5) << "the last shown button";
  EXPECT_EQ(pressed[1], 5) << "the last button, from the menu";
}

}  // namespace
