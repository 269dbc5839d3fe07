// The editor worked as a person works it: the options grid keeps its header row in sight with
// many options, Tab walks the controls in the order of the form with the action last, and Enter
// presses the focused button.
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/HeaderRowPicture.h"
#include "tests/support/RowName.h"
#include "tests/ui/editor/EditorFixture.h"
#include "toolkit/TestingInput.h"

namespace vote::testing {
namespace {

using toolkit::testing::Key;
using toolkit::testing::pressKey;

std::string focusedName(const toolkit::Window& w) {
  const toolkit::Control* control = toolkit::testing::focusedControl(w);
  return control ? control->name() : "";
}

std::string joined(const std::vector<std::string>& names) {
  std::string line;
  for (const std::string& name : names) line += name + " ";
  return line;
}

class EditorKeysAndHeader : public EditorTest {};

TEST_F(EditorKeysAndHeader, TwelveOptionsKeepTheHeaderRowAtTheTopAndRowZeroCanTakeTheCursor) {
  openNew([&](toolkit::Window& w) {
    toolkit::Grid& g = grid(w);
    for (int i = 0; i < 8; ++i) click(w, "添加超级按钮");
    ASSERT_EQ(g.rowCount(), 13);
    for (int row = 1; row < 12; ++row) g.setCellText(row, 1, "选项" + std::to_string(row));
    mirrorHeaderRow(g, 12);
    // The cursor's cell is drawn selected: away from the rows compared.
    g.setCurrentCell(1, 1);
    g.scrollToRow(12);
    toolkit::processEvents();
    EXPECT_FALSE(g.isRowInSight(1)) << "12 options fit without scrolling";
    EXPECT_TRUE(headerRowAtTop(g, 12)) << "scrolled to the last row";
    g.setColumnWidth(1, 600);
    ASSERT_TRUE(toolkit::testing::scrollToLastColumn(g));
    EXPECT_TRUE(headerRowAtTop(g, 12)) << "scrolled sideways";

    // A click on the header row puts the cursor there; 添加 then inserts the first option row.
    const toolkit::Rect header = toolkit::testing::paintedRow(g, 0);
    toolkit::testing::click(g, header.left - g.left() + 10, header.top - g.top() + header.height / 2);
    ASSERT_EQ(g.currentRow(), 0);
    click(w, "添加超级按钮");
    EXPECT_EQ(g.rowCount(), 14);
    EXPECT_EQ(g.cellText(0, 0), "序号");
    EXPECT_EQ(g.cellText(0, 1), "选项");
    EXPECT_EQ(g.cellText(1, 1), "");
    EXPECT_EQ(g.cellText(2, 1), "选项1");
    EXPECT_EQ(g.cellText(13, 0), "13");
  });
}

// From the first chooser button around the window and back; the shown action is the last stop.
struct TabRow {
  const char* name;
  const char* mode;
  const char* action;
};

void PrintTo(const TabRow& row, std::ostream* out) { *out << row.name; }

class EditorTabOrder : public EditorTest, public ::testing::WithParamInterface<TabRow> {};

TEST_P(EditorTabOrder, FollowsTheFormWithTheActionLast) {
  const std::int32_t id = ballot({.投票名称 = "午餐"});
  option(id, 1, "米饭");
  listBallot(id, "午餐");
  std::vector<std::string> order;
  std::vector<std::string> back;
  openShownEditor(GetParam().mode, [&](toolkit::Window& w) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    EXPECT_EQ(focusedName(w), "投票标题编辑框");
    w.findAs<toolkit::ImageButton>("超级按钮_添加部门")->setFocus();
    order.push_back(focusedName(w));
    for (int i = 0; i < 13; ++i) {
      pressKey(w, Key::Tab);
      order.push_back(focusedName(w));
    }
    for (int i = 0; i < 2; ++i) {
      pressKey(w, Key::Backtab);
      back.push_back(focusedName(w));
    }
  });
  const std::vector<std::string> expected{
      "超级按钮_添加部门", "超级按钮_添加职工", "投票标题编辑框",  "投票内容编辑框",   "选项高级表格",
      "添加超级按钮",      "删除超级按钮",      "记名单选框",      "单选框",           "不重复单选框",
      "起始日期框",        "结束日期框",        GetParam().action, "超级按钮_添加部门"};
  EXPECT_EQ(order, expected) << joined(order);
  EXPECT_EQ(back, (std::vector<std::string>{GetParam().action, "结束日期框"})) << joined(back);
}

INSTANTIATE_TEST_SUITE_P(Modes, EditorTabOrder,
                         ::testing::Values(TabRow{"New", "发起投票", "发表超级按钮"},
                                           TabRow{"Edit", "编辑投票", "编辑超级按钮"}),
                         vote::testing::RowName());

// Enter on the focused 添加 adds a row below the cursor, as Space and a click do.
TEST_F(EditorKeysAndHeader, EnterPressesTheFocusedButton) {
  openNew([&](toolkit::Window& w) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    w.findAs<toolkit::ImageButton>("添加超级按钮")->setFocus();
    ASSERT_EQ(focusedName(w), "添加超级按钮");
    pressKey(w, Key::Enter);
    EXPECT_EQ(grid(w).rowCount(), 6);
    pressKey(w, Key::Space);
    EXPECT_EQ(grid(w).rowCount(), 7);
  });
}

}  // namespace
}  // namespace vote::testing
