/*
 * Presents the grid's cells to Qt's views and keeps both in step. Changes to the number of rows or
 * columns run between Qt's begin and end calls, other changes made in code are announced through
 * changed, and the view's own edits arrive in setData, which also calls onUserChange. What a cell
 * looks like and what the user may do with it are worked out on request in data and flags.
 */
#include "toolkit/qt/CellModel.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <algorithm>
#include <string>
#include <utility>

namespace toolkit {
namespace {

const QColor kHeaderBackground(0xE0, 0xE0, 0xE0);

}  // namespace

const QString& display(const Cell& cell) {
  // Filled on the first request, even through a const Cell. The kept conversion is returned as
  // long as shown is set, so a new text has to empty it.
  if (!cell.shown) cell.shown = QString::fromStdString(cell.text);
  return *cell.shown;
}

// Qt wants the first and last affected row, both included: growing from 3 rows to 5 announces rows
// 3 and 4, and shrinking back announces the same two. An unchanged count signals nothing.
void CellModel::setRowCount(int count) {
  const int before = cells.rowCount();
  if (count > before) {
    beginInsertRows(QModelIndex(), before, count - 1);
    cells.setRowCount(count);
    endInsertRows();
  } else if (count < before) {
    beginRemoveRows(QModelIndex(), count, before - 1);
    cells.setRowCount(count);
    endRemoveRows();
  }
}

void CellModel::setColumnCount(int count) {
  const int before = cells.columnCount();
  if (count > before) {
    beginInsertColumns(QModelIndex(), before, count - 1);
    cells.setColumnCount(count);
    endInsertColumns();
  } else if (count < before) {
    beginRemoveColumns(QModelIndex(), count, before - 1);
    cells.setColumnCount(count);
    endRemoveColumns();
  }
}

void CellModel::insertRowAt(int row) {
  beginInsertRows(QModelIndex(), row, row);
  cells.insertRow(row);
  endInsertRows();
  // Only row 0 is the header, whichever row sits there now.
  if (row == 0) changed(1, 0, 1, columnCount());
}

void CellModel::removeRowAt(int row) {
  beginRemoveRows(QModelIndex(), row, row);
  cells.removeRow(row);
  endRemoveRows();
  // The row that moved up to 0 now has the header's look and flags, which the removal itself does
  // not tell the view. If no row is left, changed sends nothing.
  if (row == 0) changed(0, 0, 1, columnCount());
}

// The rectangle is clipped to the grid: with 4 rows, row 2 and a rowCount of 5 give min(7, 4) - 1
// = 3, so rows 2 to 3 are announced. One that lies wholly outside is dropped.
void CellModel::changed(int row, int column, int rowCount, int columnCount) {
  const int lastRow = std::min(row + rowCount, cells.rowCount()) - 1;
  const int lastColumn = std::min(column + columnCount, cells.columnCount()) - 1;
  if (lastRow < row || lastColumn < column) return;
  emit dataChanged(index(row, column), index(lastRow, lastColumn));
}

// Qt asks with a valid parent for the children of a cell; a table has none, so the answer must be
// 0.
int CellModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells.rowCount(); }

int CellModel::columnCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : cells.columnCount(); }

QVariant CellModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || !isCell(index.row(), index.column())) return {};
  const Cell& c = cell(index.row(), index.column());
  switch (role) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return display(c);
    case Qt::CheckStateRole:
      // An empty value, unlike Qt::Unchecked, makes the view draw no tick box at all.
      if (!c.check) return {};
      return *c.check ? Qt::Checked : Qt::Unchecked;
    case Qt::FontRole:
      if (!c.header) return {};
      {
        QFont font;
        font.setBold(true);
        return font;
      }
    case Qt::BackgroundRole:
      return c.header ? QVariant(QBrush(kHeaderBackground)) : QVariant();
    case Qt::TextAlignmentRole:
      return c.header ? QVariant(static_cast<int>(Qt::AlignCenter)) : QVariant();
    default:
      return {};
  }
}

Qt::ItemFlags CellModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !isCell(index.row(), index.column())) return Qt::NoItemFlags;
  if (!Cells::selectable(index.row())) return Qt::ItemIsEnabled;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  // A cell with a tick box can be ticked but not typed into; one without can only be typed into.
  if (cells.userMayChange(index.row(), index.column(), editable))
    result |= cell(index.row(), index.column()).check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return result;
}

bool CellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !isCell(index.row(), index.column())) return false;
  Cell& c = cell(index.row(), index.column());
  if (role == Qt::CheckStateRole) {
    if (!c.check) return false;
    const bool ticked = value.toInt() == Qt::Checked;
    // An unchanged value counts as accepted but signals nothing, so onUserChange runs for real
    // changes only. The same holds for texts below.
    if (*c.check == ticked) return true;
    c.check = ticked;
  } else if (role == Qt::EditRole || role == Qt::DisplayRole) {
    std::string text = value.toString().toStdString();
    if (c.text == text) return true;
    c.setText(std::move(text));
  } else {
    return false;
  }
  // The view hears of the new value before onUserChange runs, and the cell already holds it by
  // then.
  emit dataChanged(index, index);
  if (onUserChange) onUserChange();
  return true;
}

}  // namespace toolkit
