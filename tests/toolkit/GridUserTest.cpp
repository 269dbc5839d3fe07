// The grid as the user changes it: only cells below the header row that are not read-only, in a
// grid that allows editing, take the user's ticks and texts, and only the user's changes raise
// onCellChanged. Space ticks the current tick cell, the arrow keys move the current cell, and a
// click on a tick box ticks it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"

namespace {

using toolkit::testing::Key;

class GridWindow : public ::testing::Test {
 protected:
  GridWindow() {
    grid.setColumnCount(3);
    grid.setColumnKind(0, toolkit::Grid::CellKind::Check);
    grid.setRowCount(4);
    for (int column = 0; column < 3; ++column) grid.setColumnWidth(column, 60);
    grid.setCellText(0, 1, "序号");
    grid.setCellText(0, 2, "选项");
    for (int row = 1; row < 4; ++row) grid.setCellText(row, 2, "选项" + std::to_string(row));
    grid.setRangeReadOnly(3, 0, 1, 3, true);
    grid.onCellChanged = [this] { ++changes; };
    grid.onCurrentCellMoved = [this] { ++moves; };
    window.showModeless();
    toolkit::testing::waitUntilActive(window);
  }
  ~GridWindow() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"GridWindow", {40, 40, 320, 200}};
  toolkit::Grid& grid = window.create<toolkit::Grid>("options", {8, 8, 240, 120});
  int changes = 0;
  int moves = 0;
};

struct UserRow {
  const char* name;
  int row;
  int column;
  bool editable;
  bool changes;  // whether the user's tick and text take
};
void PrintTo(const UserRow& row, std::ostream* out) { *out << row.name; }

class GridUser : public GridWindow, public ::testing::WithParamInterface<UserRow> {};

TEST_P(GridUser, ChangesOnlyWhereTheUserMay) {
  const UserRow& c = GetParam();
  grid.setEditable(c.editable);
  const bool tickBefore = grid.isChecked(c.row, 0);
  const std::string textBefore = grid.cellText(c.row, 2);

  grid.userSetChecked(c.row, 0, !tickBefore);
  grid.userSetText(c.row, 2, "新的文字");

  EXPECT_EQ(grid.isChecked(c.row, 0), c.changes ? !tickBefore : tickBefore);
  EXPECT_EQ(grid.cellText(c.row, 2), c.changes ? "新的文字" : textBefore);
  EXPECT_EQ(changes, c.changes ? 2 : 0);
  // The user's cell became current on the way, as a click makes it.
  EXPECT_EQ(grid.currentRow(), c.row);
  EXPECT_EQ(grid.currentColumn(), 2);
}

INSTANTIATE_TEST_SUITE_P(Cells, GridUser,
                         ::testing::Values(UserRow{"option_row", 1, 0, true, true},
                                           UserRow{"header_row", 0, 0, true, false},
                                           UserRow{"read_only_row", 3, 0, true, false},
                                           UserRow{"grid_not_editable", 2, 0, false, false}),
                         vote::testing::RowName());

TEST_F(GridWindow, ChangesInCodeRaiseNoCellChange) {
  grid.setChecked(1, 0, true);
  grid.setCellText(2, 2, "代码");
  grid.userSetText(1, 2, "选项1");  // the text it has: no change
  EXPECT_EQ(changes, 0);
  EXPECT_TRUE(grid.isChecked(1, 0));
  EXPECT_EQ(grid.cellText(2, 2), "代码");
}

TEST_F(GridWindow, KeysMoveTheCurrentCellAndSpaceTicks) {
  grid.setCurrentCell(1, 0);
  grid.setFocus();
  moves = 0;
  toolkit::testing::pressKey(window, Key::Space);
  EXPECT_TRUE(grid.isChecked(1, 0));
  EXPECT_EQ(changes, 1);
  toolkit::testing::pressKey(window, Key::Right);
  EXPECT_EQ(grid.currentColumn(), 1);
  toolkit::testing::pressKey(window, Key::Down);
  EXPECT_EQ(grid.currentRow(), 2);
  toolkit::testing::pressKey(window, Key::Left);
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_EQ(moves, 3);
  // Space on a read-only tick cell changes nothing.
  toolkit::testing::pressKey(window, Key::Down);
  toolkit::testing::pressKey(window, Key::Space);
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_FALSE(grid.isChecked(3, 0));
  EXPECT_EQ(changes, 1);
}

// Rows put in or taken out in code move under the current cell, which stays on its cell; when its
// own row goes, the row after it becomes current (the one before it at the end).
TEST_F(GridWindow, TheCurrentCellStaysOnItsCellAsRowsMove) {
  grid.setCurrentCell(2, 2);
  grid.insertRow(1);
  EXPECT_EQ(grid.currentRow(), 3);
  EXPECT_EQ(grid.cellText(grid.currentRow(), 2), "选项2");
  grid.deleteRow(1);
  EXPECT_EQ(grid.currentRow(), 2);
  moves = 0;
  grid.deleteRow(2);
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.cellText(grid.currentRow(), 2), "选项3");
  EXPECT_EQ(moves, 1);
  grid.deleteRow(2);
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 2);
  EXPECT_EQ(moves, 2);
}

TEST_F(GridWindow, AClickOnATickBoxTicksIt) {
  const toolkit::Rect area = toolkit::testing::cellArea(grid);
  const toolkit::Rect row = toolkit::testing::paintedRow(grid, 2);
  ASSERT_GT(row.height, 0);
  toolkit::testing::click(grid, area.left - grid.rect().left + 9, row.top - grid.rect().top + row.height / 2);
  EXPECT_EQ(grid.currentRow(), 2);
  EXPECT_EQ(grid.currentColumn(), 0);
  EXPECT_TRUE(grid.isChecked(2, 0));
  EXPECT_EQ(changes, 1);
}

}  // namespace
