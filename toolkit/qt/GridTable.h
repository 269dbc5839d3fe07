// The table behind a grid, and its header row: row 0 in the table's top margin, where Qt keeps
// its column header, so that it stays in sight while the other rows scroll. The table hides its
// own copy of row 0 and paints row 0's cells in the header row as it paints its other rows.
#pragma once

#include <QHeaderView>
#include <QTableView>

namespace toolkit {

class GridTable : public QTableView {
 public:
  using QTableView::QTableView;

  void paintHeaderCell(QPainter& painter, const QRect& cell, int column) const;

 protected:
  // The table's own copy of row 0 is hidden, so Qt would stop at row 1: Up from there reaches the
  // header row, as it did when the header row scrolled with the others.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  // With the focus the grid has a current cell, the first option cell when it had none, drawn
  // selected (Qt makes a cell current on entry without selecting it); the header row shows it as
  // the other rows do.
  void focusInEvent(QFocusEvent* event) override;
  void focusOutEvent(QFocusEvent* event) override;
};

// Follows the columns' widths and the sideways scrolling of its table.
class HeaderRow : public QHeaderView {
 public:
  explicit HeaderRow(GridTable* table);

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A press on a header cell makes it the current cell; the columns keep their widths and places.
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent*) override {}

 private:
  GridTable* table_;
};

}  // namespace toolkit
