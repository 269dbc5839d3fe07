// Row 0 of a grid is its header row: it stays painted at the top, over its columns, while the
// other rows scroll down and sideways, and it stays row 0 of the grid's rows and texts.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/HeaderRowPicture.h"
#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"

namespace {

struct HeaderCase {
  const char* name;
  toolkit::Rect geometry;
  int rows;  // header included
  bool tickColumn;
  int widened;  // the column made wider than the grid
  int width;    // its new width: its centred header text still shows when scrolled to the end
};

void PrintTo(const HeaderCase& c, std::ostream* out) { *out << c.name; }

class GridHeaderRow : public ::testing::TestWithParam<HeaderCase> {
 protected:
  toolkit::Grid& makeGrid(const HeaderCase& c) {
    auto& grid = window.create<toolkit::Grid>("grid", c.geometry);
    const int columns = c.tickColumn ? 3 : 2;
    grid.setColumnCount(columns);
    grid.setRowCount(c.rows);
    if (c.tickColumn) {
      grid.setColumnKind(0, toolkit::Grid::CellKind::Check);
      grid.setChecked(0, 0, false);
    }
    grid.setCellText(0, columns - 2, "序号");
    grid.setCellText(0, columns - 1, "选项");
    for (int column = 0; column < columns; ++column) {
      grid.setColumnWidth(column, 50);
      grid.setHeaderFormat(0, column);
    }
    for (int row = 1; row < c.rows; ++row) {
      grid.setCellText(row, columns - 2, std::to_string(row));
      grid.setCellText(row, columns - 1, "选项" + std::to_string(row));
    }
    return grid;
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 640, 420}};
};

TEST_P(GridHeaderRow, StaysAtTheTopOverItsColumnsWhenTheRowsScroll) {
  const HeaderCase& c = GetParam();
  toolkit::Grid& grid = makeGrid(c);
  const int last = c.rows - 1;
  vote::testing::mirrorHeaderRow(grid, last);
  window.showModeless();
  grid.setCurrentCell(1, c.tickColumn ? 0 : 1);
  grid.scrollToRow(last);
  toolkit::processEvents();
  EXPECT_FALSE(grid.isRowInSight(1)) << "the rows did not scroll";
  EXPECT_TRUE(grid.isRowInSight(0));
  EXPECT_TRUE(vote::testing::headerRowAtTop(grid, last)) << "scrolled down";

  grid.setColumnWidth(c.widened, c.width);
  ASSERT_TRUE(toolkit::testing::scrollToLastColumn(grid));
  EXPECT_TRUE(vote::testing::headerRowAtTop(grid, last)) << "scrolled sideways";
  window.destroy();
}

TEST_P(GridHeaderRow, StaysRowZeroOfTheRowsTextsAndCurrentCell) {
  const HeaderCase& c = GetParam();
  toolkit::Grid& grid = makeGrid(c);
  window.showModeless();
  grid.setCurrentCell(c.rows - 1, 1);
  grid.scrollToRow(c.rows - 1);
  toolkit::processEvents();
  const int textColumn = c.tickColumn ? 2 : 1;

  // A click on the header row's text cell makes it current, as code can.
  const toolkit::Rect area = toolkit::testing::cellArea(grid);
  const toolkit::Rect header = toolkit::testing::paintedRow(grid, 0);
  toolkit::testing::click(grid, area.left - grid.left() + (c.tickColumn ? 120 : 70),
                          header.top - grid.top() + header.height / 2);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), textColumn);
  grid.setCurrentCell(0, 0);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 0);

  EXPECT_EQ(grid.rowCount(), c.rows);
  EXPECT_EQ(grid.cellText(0, textColumn), "选项");

  // Row 0 deleted: the row below becomes the header row; a row put before it takes its place.
  grid.deleteRow(0);
  EXPECT_EQ(grid.cellText(0, textColumn), "选项1");
  toolkit::processEvents();
  EXPECT_TRUE(grid.isRowInSight(0));
  grid.insertRow(0);
  grid.setCellText(0, textColumn, "选项");
  grid.setHeaderFormat(0, textColumn);
  EXPECT_EQ(grid.rowCount(), c.rows);
  EXPECT_EQ(grid.cellText(1, textColumn), "选项1");
  // The former header row is an option row again, painted where the rows scroll.
  grid.setCurrentCell(1, textColumn);
  grid.scrollToRow(1);
  toolkit::processEvents();
  EXPECT_TRUE(grid.isRowInSight(1));
  EXPECT_GT(toolkit::testing::paintedRow(grid, 1).top, toolkit::testing::paintedRow(grid, 0).top);
  window.destroy();
}

// The arrow keys reach the header row from the first option row and come back from it.
TEST_P(GridHeaderRow, TheArrowKeysReachTheHeaderRow) {
  const HeaderCase& c = GetParam();
  toolkit::Grid& grid = makeGrid(c);
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  grid.setCurrentCell(2, 1);
  grid.setFocus();
  toolkit::testing::pressKey(window, toolkit::testing::Key::Up);
  EXPECT_EQ(grid.currentRow(), 1);
  toolkit::testing::pressKey(window, toolkit::testing::Key::Up);
  EXPECT_EQ(grid.currentRow(), 0);
  EXPECT_EQ(grid.currentColumn(), 1);
  toolkit::testing::pressKey(window, toolkit::testing::Key::Up);
  EXPECT_EQ(grid.currentRow(), 0);
  toolkit::testing::pressKey(window, toolkit::testing::Key::Down);
  EXPECT_EQ(grid.currentRow(), 1);
  window.destroy();
}

// The editor's options grid with 12 options, the manager's with 30 and its tick column.
INSTANTIATE_TEST_SUITE_P(Grids, GridHeaderRow,
                         ::testing::Values(HeaderCase{"Editor", {68, 166, 477, 136}, 13, false, 1, 600},
                                           HeaderCase{"Manager", {304, 207, 314, 73}, 31, true, 2, 400}),
                         vote::testing::RowName());

}  // namespace
