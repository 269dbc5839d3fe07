/*
 * Shows row 0 in the header and brings keys, focus and mouse presses to it. HeaderRow takes each
 * cell's place from its own sections and calls back into the table, which paints the cell through
 * its item delegate. The current cell and the selection live in the table alone, so a change of
 * focus must also repaint the header's viewport.
 */
#include "toolkit/qt/GridTable.h"

#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

namespace toolkit {

void GridTable::paintHeaderCell(QPainter& painter, const QRect& cell, int column) const {
  const QModelIndex index = model()->index(0, column);
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  const int line = showGrid() ? 1 : 0;
  // The grid line takes the cell's last column and last row of pixels: an 80 by 20 cell leaves 79
  // by 19 for the item.
  option.rect = cell.adjusted(0, 0, -line, -line);
  if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
  if (option.state & QStyle::State_Enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
  if (index == currentIndex() && (hasFocus() || viewport()->hasFocus())) option.state |= QStyle::State_HasFocus;
  style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
  itemDelegateForIndex(index)->paint(&painter, option, index);
  if (line == 0) return;
  const QColor colour =
      QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
  // The painter goes on to the header's other cells, so the pen must not carry over.
  painter.save();
  painter.setPen(QPen(colour, 1, gridStyle()));
  painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
  painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
  painter.restore();
}

QModelIndex GridTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  if (action == MoveUp && current.isValid() && current.row() == 1) return model()->index(0, current.column());
  return QTableView::moveCursor(action, modifiers);
}

void GridTable::focusInEvent(QFocusEvent* event) {
  QTableView::focusInEvent(event);
  // Row 1 is the first row below the header; with row 0 alone, no cell is chosen here.
  if (!currentIndex().isValid() && model()->rowCount() > 1 && model()->columnCount() > 0)
    setCurrentIndex(model()->index(1, 0));
  const QModelIndex current = currentIndex();
  if (current.isValid() && (model()->flags(current) & Qt::ItemIsSelectable) && !selectionModel()->isSelected(current))
    selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
  horizontalHeader()->viewport()->update();
}

void GridTable::focusOutEvent(QFocusEvent* event) {
  QTableView::focusOutEvent(event);
  horizontalHeader()->viewport()->update();
}

HeaderRow::HeaderRow(GridTable* table) : QHeaderView(Qt::Horizontal, table), table_(table) {
  setSectionsClickable(false);
  setSectionsMovable(false);
  setHighlightSections(false);
  setSectionResizeMode(QHeaderView::Fixed);
  setFocusPolicy(Qt::NoFocus);
}

// As high as a default row, so that row 0 matches the rows below.
QSize HeaderRow::sizeHint() const { return {length(), table_->verticalHeader()->defaultSectionSize()}; }

void HeaderRow::paintEvent(QPaintEvent* event) {
  QPainter painter(viewport());
  // Filled before the row count is looked at, so that a grid without rows shows an empty band; it
  // also covers the space past the last column.
  painter.fillRect(event->rect(), table_->palette().brush(QPalette::Base));
  if (table_->model()->rowCount() == 0) return;
  for (int column = 0; column < count(); ++column) {
    const QRect cell(sectionViewportPosition(column), 0, sectionSize(column), height());
    if (isSectionHidden(column) || cell.width() <= 0 || !cell.intersects(event->rect())) continue;
    table_->paintHeaderCell(painter, cell, column);
  }
}

void HeaderRow::mousePressEvent(QMouseEvent* event) {
  if (event->button() != Qt::LeftButton) return;
  const int column = logicalIndexAt(event->position().toPoint());
  // Past the last column logicalIndexAt gives -1, and the current cell stays as it was.
  if (column >= 0) table_->setCurrentIndex(table_->model()->index(0, column));
}

}  // namespace toolkit
