// A grid with the focus shows its current cell: drawn unlike its twin, on an option row and on the
// header row, and entered without one it makes the first option cell current, drawn selected.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <ostream>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/TestingPicture.h"

namespace {

using toolkit::testing::Key;
using toolkit::testing::pressKey;

// The cells of a grid that has the focus: the current one is drawn unlike its twin, on an option
// row and on the header row.
struct CurrentRow {
  const char* name;
  int row;
};
void PrintTo(const CurrentRow& row, std::ostream* out) { *out << row.name; }

// A window with an edit box and a grid of five rows below it, shown and active.
class GridFocus : public ::testing::TestWithParam<CurrentRow> {
 protected:
  void SetUp() override {
    grid.setColumnCount(2);
    grid.setRowCount(5);
    grid.setColumnWidth(0, 50);
    grid.setColumnWidth(1, 200);
    for (int row = 0; row < 5; ++row) grid.setCellText(row, 1, "同");
    window.showModeless();
    ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  }
  void TearDown() override { window.destroy(); }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 400, 300}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("box", {8, 8, 100, 20});
  toolkit::Grid& grid = window.create<toolkit::Grid>("grid", {8, 40, 300, 136});
};

std::uint32_t mostCommon(const std::vector<std::uint32_t>& pixels) {
  std::map<std::uint32_t, std::size_t> counts;
  for (std::uint32_t pixel : pixels) ++counts[pixel];
  return std::max_element(counts.begin(), counts.end(),
                          [](const auto& a, const auto& b) { return a.second < b.second; })
      ->first;
}

std::vector<std::uint32_t> cellPixels(const toolkit::Grid& grid, int row, int column) {
  const toolkit::testing::Picture shot = toolkit::testing::picture(grid.window());
  const toolkit::Rect band = toolkit::testing::paintedRow(grid, row);
  int left = toolkit::testing::cellArea(grid).left;
  for (int c = 0; c < column; ++c) left += grid.columnWidth(c);
  std::vector<std::uint32_t> pixels;
  for (int y = band.top; y < band.bottom(); ++y)
    for (int x = left; x < left + grid.columnWidth(column); ++x) pixels.push_back(shot.at(x, y));
  return pixels;
}

TEST_P(GridFocus, ShowsTheCurrentCell) {
  const int row = GetParam().row;
  grid.setCurrentCell(row, 1);
  box.setFocus();
  const std::vector<std::uint32_t> unfocused = cellPixels(grid, row, 1);
  pressKey(window, Key::Tab);
  ASSERT_TRUE(grid.hasFocus());
  const std::vector<std::uint32_t> focused = cellPixels(grid, row, 1);
  EXPECT_NE(focused, unfocused) << "the focus does not show on the current cell";
  EXPECT_NE(focused, cellPixels(grid, 3, 1)) << "the current cell looks like any other";
}

// Entered with no current cell, the grid makes its first option cell current and draws it selected.
TEST_F(GridFocus, EnteredWithoutACurrentCellShowsTheFirstOptionCellSelected) {
  grid.setCurrentCell(-1, -1);
  box.setFocus();
  pressKey(window, Key::Tab);
  ASSERT_TRUE(grid.hasFocus());
  EXPECT_EQ(grid.currentRow(), 1);
  EXPECT_EQ(grid.currentColumn(), 0);
  // An empty cell drawn selected is filled; unselected it shows the background with at most a
  // frame: the colour most of another empty cell shows.
  const std::vector<std::uint32_t> other = cellPixels(grid, 3, 0);
  ASSERT_FALSE(other.empty());
  const std::uint32_t background = mostCommon(other);
  const std::vector<std::uint32_t> cell = cellPixels(grid, 1, 0);
  const auto filled = cell.size() - static_cast<std::size_t>(std::count(cell.begin(), cell.end(), background));
  EXPECT_GT(filled, cell.size() / 2) << "the current cell is not drawn selected";
}

INSTANTIATE_TEST_SUITE_P(Rows, GridFocus, ::testing::Values(CurrentRow{"OptionRow", 2}, CurrentRow{"HeaderRow", 0}),
                         vote::testing::RowName());

}  // namespace
