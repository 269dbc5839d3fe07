// A grid's cells as a Qt table model: Qt::DisplayRole texts, Qt::CheckStateRole ticks, header
// cells bold on grey. Changes the view makes (a click on a tick, a typed text) come in through
// setData and are told to onUserChange.
#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <functional>

#include "toolkit/GridCells.h"

namespace toolkit {

using Cells = GridCells<QString>;
using Cell = Cells::Cell;

// What the view is given, converted once per text.
const QString& display(const Cell& cell);

class CellModel : public QAbstractTableModel {
 public:
  Cells cells;
  // Whether the user may change cell values (ticks and texts).
  bool editable = true;
  std::function<void()> onUserChange;

  bool isCell(int row, int column) const { return cells.isCell(row, column); }
  Cell& cell(int row, int column) { return cells.cell(row, column); }
  const Cell& cell(int row, int column) const { return cells.cell(row, column); }

  void setRowCount(int count);
  void setColumnCount(int count);
  void insertRowAt(int row);
  void removeRowAt(int row);
  // Tells the view that a rectangle of cells changed (values, flags or style).
  void changed(int row, int column, int rowCount, int columnCount);

  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;
};

}  // namespace toolkit
