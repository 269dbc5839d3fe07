// What windows and grids look like on screen, for in-process tests: a window's pixels and where
// a grid paints its rows. Link vote_toolkit_testing.
#pragma once

#include <cstdint>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit {
class Grid;
class Window;
}  // namespace toolkit

namespace toolkit::testing {

// A window's client area as drawn now: 0xRRGGBB pixels, row by row.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};
Picture picture(const Window& window);

// The part of the grid where cells are painted (inside its frame, without its scroll bars), in
// its window's client coordinates.
Rect cellArea(const Grid& grid);
// Where row is painted now, in the same coordinates: the header row at the top of the cell
// area, the other rows where they have scrolled to; an empty rectangle when row is out of sight.
Rect paintedRow(const Grid& grid, int row);
// Scrolls the columns sideways as far as they go; false when they all fit.
bool scrollToLastColumn(Grid& grid);

}  // namespace toolkit::testing
