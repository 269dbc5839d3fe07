/*
 * Lets tests see what a window shows: its pixels, and where parts of a grid lie in it. Rectangles
 * are mapped to the window widget's coordinates, the same ones the picture uses, so they can index
 * its pixels directly.
 */
#include <QApplication>
#include <QHeaderView>
#include <QImage>
#include <QPixmap>
#include <QScrollBar>
#include <QTableView>

#include "toolkit/Grid.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit::testing {

namespace {

// The cast is unchecked and relies on a grid's widget being a QTableView.
QTableView* tableOf(const Grid& grid) { return static_cast<QTableView*>(grid.impl().widget); }

// The rectangle is relative to the given part, which must lie inside the window's widget for mapTo
// to work.
Rect inWindow(const Grid& grid, const QWidget* part, const QRect& r) {
  const QPoint topLeft = part->mapTo(grid.window().impl().widget, r.topLeft());
  return {topLeft.x(), topLeft.y(), r.width(), r.height()};
}

}  // namespace

Picture picture(const Window& window) {
  Picture result;
  QWidget* widget = window.impl().widget;
  if (widget == nullptr) return result;
  QApplication::processEvents();
  const QImage image = widget->grab().toImage().convertToFormat(QImage::Format_RGB32);
  result.width = image.width();
  result.height = image.height();
  result.pixels.reserve(static_cast<std::size_t>(result.width) * result.height);
  // The mask drops the alpha byte: 0xFF102030 is stored as 0x102030.
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) result.pixels.push_back(image.pixel(x, y) & 0xFFFFFFu);
  return result;
}

Rect cellArea(const Grid& grid) {
  const QTableView* table = tableOf(grid);
  // Viewport and header geometries are both relative to the table, so they can be united and
  // mapped from it.
  QRect area = table->viewport()->geometry();
  if (!table->horizontalHeader()->isHidden()) area = area.united(table->horizontalHeader()->geometry());
  return inWindow(grid, table, area);
}

// Row 0 means the header while it is shown, and the model's first row otherwise. An empty
// rectangle means out of range, hidden or scrolled out of view.
Rect paintedRow(const Grid& grid, int row) {
  const QTableView* table = tableOf(grid);
  if (row < 0 || row >= table->model()->rowCount()) return {};
  const QHeaderView* header = table->horizontalHeader();
  if (row == 0 && !header->isHidden()) return inWindow(grid, header, QRect(QPoint(0, 0), header->size()));
  if (table->isRowHidden(row)) return {};
  const QRect band(0, table->rowViewportPosition(row), table->viewport()->width(), table->rowHeight(row));
  // Only the visible part counts: a row 24 high at y = -10 yields y = 0 and height 14.
  const QRect shown = band.intersected(table->viewport()->rect());
  if (shown.isEmpty()) return {};
  return inWindow(grid, table->viewport(), shown);
}

bool scrollToLastColumn(Grid& grid) {
  // Widths set just before reach the scroll range once the view has laid itself out.
  QApplication::processEvents();
  QScrollBar* bar = tableOf(grid)->horizontalScrollBar();
  if (bar->maximum() <= bar->minimum()) return false;
  bar->setValue(bar->maximum());
  QApplication::processEvents();
  return true;
}

}  // namespace toolkit::testing
