// Where a grid paints, for the tests: its client area and rows in its window's client coordinates.
#include <windows.h>

#include "toolkit/Grid.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/GridWindow.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit::testing {

namespace {

Rect inWindow(const Grid& grid, RECT r) {
  if (r.right <= r.left || r.bottom <= r.top) return Rect{};
  MapWindowPoints(grid.impl().hwnd, grid.window().impl().hwnd, reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

Rect cellArea(const Grid& grid) {
  RECT client{};
  GetClientRect(grid.impl().hwnd, &client);
  return inWindow(grid, client);
}

Rect paintedRow(const Grid& grid, int row) { return inWindow(grid, win32::gridWindowOf(grid).paintedRow(row)); }

bool scrollToLastColumn(Grid& grid) {
  const bool scrolled = win32::gridWindowOf(grid).scrollToLastColumn();
  UpdateWindow(grid.impl().hwnd);
  return scrolled;
}

}  // namespace toolkit::testing
