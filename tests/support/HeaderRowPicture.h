// Whether a grid shows its header row at the top of its cells, over their columns: the top band
// of the cell area, as high as row mirror, holds exactly the pixels of row mirror, a row the
// test gave the header's texts and format.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "toolkit/Grid.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"

namespace vote::testing {

inline ::testing::AssertionResult headerRowAtTop(const toolkit::Grid& grid, int mirror) {
  const toolkit::testing::Picture shot = toolkit::testing::picture(grid.window());
  const toolkit::Rect area = toolkit::testing::cellArea(grid);
  const toolkit::Rect row = toolkit::testing::paintedRow(grid, mirror);
  if (row.width <= 0 || row.height <= 0) return ::testing::AssertionFailure() << "row " << mirror << " is not in sight";
  if (row.top < area.top + row.height) return ::testing::AssertionFailure() << "row " << mirror << " is the top row";
  const toolkit::Rect top{area.left, area.top, row.width, row.height};
  if (row.right() > shot.width || row.bottom() > shot.height || top.left != row.left)
    return ::testing::AssertionFailure() << "row " << mirror << " lies outside the window's picture";
  int inked = 0;
  for (int y = 0; y < row.height; ++y)
    for (int x = 0; x < row.width; ++x) {
      const auto header = shot.at(top.left + x, top.top + y);
      if (header != shot.at(row.left + x, row.top + y))
        return ::testing::AssertionFailure() << "the top band differs from row " << mirror << " at (" << x << ", " << y
                                             << ") of " << row.width << "x" << row.height;
      if ((header & 0xFF) < 0x80) ++inked;
    }
  if (inked == 0) return ::testing::AssertionFailure() << "the header row shows no text";
  return ::testing::AssertionSuccess();
}

// Gives row the header's texts (and ticks) and format, so that it looks as the header row should.
inline void mirrorHeaderRow(toolkit::Grid& grid, int row) {
  for (int column = 0; column < grid.columnCount(); ++column) {
    grid.setCellText(row, column, grid.cellText(0, column));
    if (grid.columnKind(column) == toolkit::Grid::CellKind::Check)
      grid.setChecked(row, column, grid.isChecked(0, column));
    if (grid.hasHeaderFormat(0, column)) grid.setHeaderFormat(row, column);
  }
}

}  // namespace vote::testing
