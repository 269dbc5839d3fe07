#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "host/Host.h"
#include "oahost/testing/Testing.h"
#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

namespace host_testing = oahost::testing;
using toolkit::Rect;

// A window with the manager's right column: the upper pane, the horizontal splitter, the lower
// pane's heading label and the lower pane; the 425 pixels between the upper pane's top and the
// lower pane's bottom leave the two panes 400 to share.
class LayoutAdjusterTest : public ::testing::Test {
 protected:
  LayoutAdjusterTest() {
    host_testing::reset();
    const char* names[] = {"图形按钮_最小化1", "图形按钮_恢复1", "图形按钮_最大化1",
                           "图形按钮_最小化2", "图形按钮_恢复2", "图形按钮_最大化2"};
    for (const char* name : names) buttons.push_back(&window.create<toolkit::PictureButton>(name, {8, 16, 16, 16}));
  }
  ~LayoutAdjusterTest() override { host_testing::reset(); }

  std::string buttonList() const {
    std::string list;
    for (const toolkit::PictureButton* b : buttons) list += std::to_string(b->handle()) + ",";
    return list + std::to_string(filler.handle());
  }

  void registerPanes() {
    host::外部接口_调整窗口_初始化(window.handle(), std::to_string(splitter.handle()),
                                   std::to_string(upper.handle()) + "," + std::to_string(lower.handle()), buttonList());
  }

  // Upper height, splitter top, lower top and lower height.
  std::vector<int> panes() const { return {upper.height(), splitter.top(), lower.top(), lower.height()}; }
  static std::vector<int> panesFor(int upperHeight, int bottom = 525) {
    return {upperHeight, 100 + upperHeight, 125 + upperHeight, bottom - 125 - upperHeight};
  }

  toolkit::ApplicationScope app;
  toolkit::Window window{"AdjustedWindow", {0, 0, 800, 600}};
  toolkit::Grid& upper = window.create<toolkit::Grid>("选项高级表格", {300, 100, 400, 200});
  toolkit::Splitter& splitter = window.create<toolkit::Splitter>("分隔条_横", {300, 300, 400, 5});
  toolkit::Label& heading = window.create<toolkit::Label>("标签3", {300, 305, 100, 20});
  toolkit::EditBox& lower = window.create<toolkit::EditBox>("投票内容编辑框", {300, 325, 400, 200});
  toolkit::Label& filler = window.create<toolkit::Label>("填充标签", {128, 0, 16, 60});
  std::vector<toolkit::PictureButton*> buttons;
};

TEST_F(LayoutAdjusterTest, TheModulesCallsReachTheHostWithTheirArgumentsInOrder) {
  registerPanes();
  host::外部接口_调整窗口_执行分割条(window.handle(), 1, 260);
  host::外部接口_调整窗口_执行(window.handle(), 2, 1);
  const std::string w = std::to_string(window.handle());
  const std::vector<host_testing::Call> expected{
      {"外部接口_调整窗口_初始化",
       {w, std::to_string(splitter.handle()), std::to_string(upper.handle()) + "," + std::to_string(lower.handle()),
        buttonList()}},
      {"外部接口_调整窗口_执行分割条", {w, "1", "260"}},
      {"外部接口_调整窗口_执行", {w, "2", "1"}}};
  EXPECT_EQ(host_testing::journal(), expected);
}

TEST_F(LayoutAdjusterTest, PlacesEachButtonSetAtTheRightEndOfItsPanesHeadingRow) {
  registerPanes();
  host::外部接口_调整窗口_执行(window.handle(), 1, 0);
  std::vector<Rect> placed;
  for (const toolkit::PictureButton* b : buttons) placed.push_back(b->rect());
  const std::vector<Rect> expected{{648, 77, 16, 16},  {666, 77, 16, 16},  {684, 77, 16, 16},
                                   {648, 107, 16, 16}, {666, 107, 16, 16}, {684, 107, 16, 16}};
  EXPECT_EQ(placed, expected);
  EXPECT_EQ(filler.rect(), (Rect{128, 0, 16, 60}));
}

struct ActionRow {
  const char* name;
  std::vector<std::pair<int, int>> actions;  // button set, action
  int upperHeight;
};
void PrintTo(const ActionRow& row, std::ostream* out) { *out << row.name; }

class LayoutAdjusterActionTest : public LayoutAdjusterTest, public ::testing::WithParamInterface<ActionRow> {};

TEST_P(LayoutAdjusterActionTest, MovesThePanes) {
  // Beside the column at the heading's height: not the lower pane's, so it stays.
  toolkit::Label& beside = window.create<toolkit::Label>("透明标签7", {8, 305, 60, 20});
  registerPanes();
  for (const auto& [set, action] : GetParam().actions) host::外部接口_调整窗口_执行(window.handle(), set, action);
  EXPECT_EQ(panes(), panesFor(GetParam().upperHeight));
  // Left edges and widths stay; set 2 follows the lower pane.
  EXPECT_EQ(upper.left(), 300);
  EXPECT_EQ(lower.width(), 400);
  EXPECT_EQ(buttons[3]->top(), lower.top() - 18);
  EXPECT_EQ(heading.rect(), (Rect{300, splitter.bottom(), 100, 20})) << "the heading follows the lower pane";
  EXPECT_EQ(beside.rect(), (Rect{8, 305, 60, 20}));
}

INSTANTIATE_TEST_SUITE_P(Actions, LayoutAdjusterActionTest,
                         ::testing::Values(ActionRow{"MinimiseUpper", {{1, 0}}, 0},
                                           ActionRow{"MaximiseUpper", {{1, 2}}, 400},
                                           ActionRow{"MinimiseLower", {{2, 0}}, 400},
                                           ActionRow{"MaximiseLower", {{2, 2}}, 0},
                                           ActionRow{"RestoreAfterMinimise", {{1, 0}, {1, 1}}, 200},
                                           ActionRow{"RestoreAfterMaximiseLower", {{2, 2}, {2, 1}}, 200},
                                           ActionRow{"RestoreAfterTwoChanges", {{1, 0}, {2, 0}, {2, 1}}, 200},
                                           ActionRow{"RestoreWhenRestored", {{1, 1}}, 200},
                                           ActionRow{"UnknownSetOrAction", {{3, 0}, {1, 5}}, 200}),
                         vote::testing::RowName());

TEST_F(LayoutAdjusterTest, FollowsTheSplitterAndRestoresToWhereItWasDropped) {
  registerPanes();
  host::外部接口_调整窗口_执行分割条(window.handle(), 1, 250);
  EXPECT_EQ(panes(), panesFor(150));
  host::外部接口_调整窗口_执行(window.handle(), 1, 2);
  host::外部接口_调整窗口_执行(window.handle(), 1, 1);
  EXPECT_EQ(panes(), panesFor(150));
  // A drop past either end gives one pane everything.
  host::外部接口_调整窗口_执行分割条(window.handle(), 1, 5000);
  EXPECT_EQ(panes(), panesFor(400));
  host::外部接口_调整窗口_执行分割条(window.handle(), 1, -40);
  EXPECT_EQ(panes(), panesFor(0));
  EXPECT_EQ(heading.rect(), (Rect{300, 105, 100, 20}));
}

// After the window's own resize layout the panes are fitted again in the state they were in;
// restored, the upper pane keeps its share of what the panes share (here a half), so a column
// made short and then tall again gets its height back.
TEST_F(LayoutAdjusterTest, RefitsAfterAResizeKeepingTheUpperPanesShare) {
  registerPanes();
  host::外部接口_调整窗口_执行(window.handle(), 1, 2);
  lower.move(300, 525, 400, 100);  // the window grew by 100 and its layout gave it to the lower pane
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(500, 625));
  host::外部接口_调整窗口_执行(window.handle(), 1, 1);
  EXPECT_EQ(panes(), panesFor(250, 625));
  lower.move(300, 375, 400, -25);  // shrunk: the lower pane's bottom moved up to 350
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(113, 350));
  lower.move(300, 238, 400, -88);  // so far that the lower pane would end above its top
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(13, 150));
  lower.move(300, 138, 400, 487);  // as tall as before
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(250, 625));
}

// A drop sets the share that a resize keeps, even through a column with no room at all.
TEST_F(LayoutAdjusterTest, ADropSetsTheShareAResizeKeeps) {
  registerPanes();
  host::外部接口_调整窗口_执行分割条(window.handle(), 1, 250);
  ASSERT_EQ(panes(), panesFor(150));
  lower.move(300, 275, 400, -150);  // the lower pane's bottom at 125: nothing left to share
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(0, 125));
  lower.move(300, 125, 400, 400);
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(150));
  // The window's own layout gives the upper pane a new height: that becomes its share.
  upper.move(300, 100, 400, 100);
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(100));
  lower.move(300, 225, 400, 500);  // the lower pane's bottom at 725: 600 to share
  host::外部接口_调整窗口_执行分割条(window.handle(), 0, 0);
  EXPECT_EQ(panes(), panesFor(150, 725));
}

TEST_F(LayoutAdjusterTest, AWindowNotRegisteredOrRegisteredWrongIsLeftAlone) {
  const std::vector<int> before = panes();
  host::外部接口_调整窗口_执行(window.handle(), 1, 0);
  EXPECT_EQ(panes(), before);
  host::外部接口_调整窗口_初始化(window.handle(), std::to_string(splitter.handle()), std::to_string(upper.handle()),
                                 buttonList());
  host::外部接口_调整窗口_执行(window.handle(), 1, 0);
  EXPECT_EQ(panes(), before);
  EXPECT_EQ(host_testing::journalOf("外部接口_调整窗口_执行").size(), 2u);
}

}  // namespace
