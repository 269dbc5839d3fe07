// The manager and the tally window worked with real key and mouse events, as a person works
// them: the tally stays usable beside the modal manager, and everything can be done without
// the mouse.
#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/TestingInput.h"

namespace vote::testing {
namespace {

using toolkit::testing::focusedControl;
using toolkit::testing::Key;
using toolkit::testing::pressKey;

// The names in one line, readable in a failure message.
std::string joined(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += name + " ";
  return line;
}

std::string focusedName(const toolkit::Window& w) {
  const toolkit::Control* control = focusedControl(w);
  return control ? control->name() : "";
}

class KeyboardAndTally : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    host.employee("1001", "张三", "01");
    host.windows().keepOpen("VoteTallyWindow");
  }
  void TearDown() override { closeAllWindows(); }

  std::int32_t ballotWithOptions(int count) {
    const std::int32_t id = ballot({});
    for (int n = 1; n <= count; ++n) option(id, n, "选项" + std::to_string(n), "1001");
    return id;
  }

  // Tabs back from the list to the tool bar, whose clicks then add their captions to reached.
  static void focusToolBar(toolkit::Window& w, std::vector<std::string>& reached) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    pressKey(w, Key::Backtab);
    ASSERT_EQ(focusedName(w), "工具条_选项");
    auto& bar = *w.findAs<toolkit::ToolBar>("工具条_选项");
    bar.onClicked = [&reached, &bar](int index) { reached.push_back(bar.buttonCaption(index)); };
  }
};

TEST_F(KeyboardAndTally, TheTallyTakesMouseAndKeysAndClosesWhileTheManagerIsOpen) {
  const std::int32_t id = ballotWithOptions(30);
  bool closedByEscape = false;
  int clickedRow = -1, rowAfterKeys = -1;
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    press(w, kView);
    toolkit::Window* tally = openWindow("VoteTallyWindow");
    ASSERT_NE(tally, nullptr);
    ASSERT_TRUE(toolkit::testing::waitUntilActive(*tally));
    auto& grid = *tally->findAs<toolkit::Grid>("查看投票高级表格");
    // Row 2 lies between 20 and 40 pixels from the grid's top with the default row height.
    toolkit::testing::click(grid, 60, 45);
    clickedRow = grid.currentRow();
    for (int i = 0; i < 25; ++i) pressKey(*tally, Key::Down);
    rowAfterKeys = grid.currentRow();
    pressKey(*tally, Key::Escape);
    toolkit::processEvents();
    closedByEscape = openWindow("VoteTallyWindow") == nullptr;
  });
  EXPECT_GT(clickedRow, 0) << "a click reaches the tally grid";
  EXPECT_EQ(rowAfterKeys, clickedRow + 25) << "arrow keys move through the tally";
  EXPECT_TRUE(closedByEscape);
}

// The host's own window stays blocked: only windows opened from the manager are let through.
TEST_F(KeyboardAndTally, AWindowNotOpenedFromTheManagerStaysBlocked) {
  toolkit::Window other("OtherWindow", {0, 0, 200, 100});
  auto& box = other.create<toolkit::EditBox>("编辑框", {8, 8, 100, 20});
  host.windows().keepOpen("OtherWindow");
  other.showModeless();
  bool stillOpen = false;
  open([&](toolkit::Window&) {
    toolkit::testing::click(box, 5, 5);
    pressKey(other, Key::Escape);
    stillOpen = other.isOpen();
  });
  EXPECT_TRUE(stillOpen);
}

TEST_F(KeyboardAndTally, TabGoesThroughListGridContentAndToolBar) {
  ballotWithOptions(2);
  std::vector<std::string> order;
  open([&](toolkit::Window& w) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    order.push_back(focusedName(w));
    for (int i = 0; i < 4; ++i) {
      pressKey(w, Key::Tab);
      order.push_back(focusedName(w));
    }
    pressKey(w, Key::Backtab);
    order.push_back(focusedName(w));
  });
  EXPECT_EQ(order, (std::vector<std::string>{"超级列表框_标题", "选项高级表格", "投票内容编辑框", "工具条_选项",
                                             "超级列表框_标题", "工具条_选项"}))
      << joined(order);
}

// Select a ballot, tick an option, vote and read the tally, all from the keyboard.
TEST_F(KeyboardAndTally, ABallotIsVotedAndItsTallyReadWithoutTheMouse) {
  const std::int32_t id = ballot({.投票名称 = "午餐"});
  option(id, 1, "米饭");
  option(id, 2, "面条");
  std::string tallyCount;
  bool tallyClosed = false;
  open([&](toolkit::Window& w) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    ASSERT_EQ(focusedName(w), "超级列表框_标题");
    // The list's focus stands on its first entry; Space selects it.
    pressKey(w, Key::Space);
    ASSERT_EQ(list(w).selectedIndex(), 0);
    pressKey(w, Key::Tab);
    ASSERT_EQ(focusedName(w), "选项高级表格");
    pressKey(w, Key::Down);
    pressKey(w, Key::Down);
    EXPECT_EQ(grid(w).currentRow(), 2);
    pressKey(w, Key::Space);
    EXPECT_TRUE(grid(w).isChecked(2, 0)) << "Space ticks the option";
    pressKey(w, Key::Tab);
    pressKey(w, Key::Tab);
    ASSERT_EQ(focusedName(w), "工具条_选项");
    // From the first button, one step right is "投票".
    pressKey(w, Key::Right);
    pressKey(w, Key::Enter);
    // Three steps further, past the separator, is "查看投票".
    for (int i = 0; i < 2; ++i) pressKey(w, Key::Right);
    pressKey(w, Key::Space);
    toolkit::Window* tally = openWindow("VoteTallyWindow");
    ASSERT_NE(tally, nullptr);
    tallyCount = tally->findAs<toolkit::Grid>("查看投票高级表格")->cellText(2, 2);
    ASSERT_TRUE(toolkit::testing::waitUntilActive(*tally));
    pressKey(*tally, Key::Escape);
    toolkit::processEvents();
    tallyClosed = openWindow("VoteTallyWindow") == nullptr;
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 2), "1001");
  EXPECT_EQ(tallyCount, "1");
  EXPECT_TRUE(tallyClosed);
}

// A click on an option's check box makes that option current as well, so on a single-choice
// ballot the option clicked keeps its tick and the one ticked before loses it.
TEST_F(KeyboardAndTally, AClickedCheckBoxOfASingleChoiceBallotKeepsItsTick) {
  const std::int32_t id = ballotWithOptions(3);
  std::vector<bool> afterThird, afterFirst;
  int currentAfterThird = -1;
  const auto ticks = [](toolkit::Grid& g) {
    return std::vector<bool>{g.isChecked(1, 0), g.isChecked(2, 0), g.isChecked(3, 0)};
  };
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    toolkit::Grid& g = grid(w);
    // Rows are 20 pixels high below a one-pixel frame; the check box sits at a cell's left.
    toolkit::testing::click(g, 10, 1 + 3 * 20 + 10);
    afterThird = ticks(g);
    currentAfterThird = g.currentRow();
    toolkit::testing::click(g, 10, 1 + 1 * 20 + 10);
    afterFirst = ticks(g);
  });
  EXPECT_EQ(afterThird, (std::vector<bool>{false, false, true}));
  EXPECT_EQ(currentAfterThird, 3);
  EXPECT_EQ(afterFirst, (std::vector<bool>{true, false, false}));
}

// Every enabled command of the tool bar can be reached with the arrow keys; disabled ones and
// separators are passed over.
TEST_F(KeyboardAndTally, ArrowKeysReachEveryEnabledToolBarButton) {
  callContext().permission = ",01,03,";  // no view right: "查看投票" is disabled
  std::vector<std::string> reached;
  open([&](toolkit::Window& w) {
    ASSERT_NO_FATAL_FAILURE(focusToolBar(w, reached));
    pressKey(w, Key::Home);
    for (int i = 0; i < 8; ++i) {
      pressKey(w, Key::Space);
      pressKey(w, Key::Right);
    }
  });
  EXPECT_EQ(reached,
            (std::vector<std::string>{"发起投票", "投票", "编辑投票", "删除投票", "打印", "帮助", "关于", "退出"}));
}

// In a window too narrow for the whole tool bar the buttons that do not fit are reached with
// the arrow keys too: past the last shown button is the overflow button and its menu.
TEST_F(KeyboardAndTally, ButtonsThatDoNotFitAreReachedThroughTheOverflowMenu) {
  std::vector<std::string> reached;
  open([&](toolkit::Window& w) {
    w.move(50, 50, 700, 600);
    toolkit::processEvents();
    ASSERT_NO_FATAL_FAILURE(focusToolBar(w, reached));
    pressKey(w, Key::End);
    pressKey(w, Key::Space);
    pressKey(w, Key::Right);
    ASSERT_EQ(focusedName(w), "工具条_选项");
    // Up from the top of the menu goes to its last entry.
    toolkit::testing::pressInNextPopup({Key::Up, Key::Enter});
    pressKey(w, Key::Space);
  });
  ASSERT_EQ(reached.size(), 2u) << joined(reached);
  EXPECT_NE(reached[0], "退出") << "the last shown button";
  EXPECT_EQ(reached[1], "退出");
}

}  // namespace
}  // namespace vote::testing
