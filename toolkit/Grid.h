// A grid (a QTableView over a model of its own) whose row 0 is a header row inside the grid: it stays at the top
// while the other rows scroll. Row counts include the header row. Columns are text or check-box columns; a
// check-box cell holds a tick.
#pragma once

#include <functional>
#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class Grid : public Control {
 public:
  enum class CellKind { Text, Check };

  void setRowCount(int rows);
  int rowCount() const;
  void setColumnCount(int columns);
  int columnCount() const;
  void setColumnWidth(int column, int width);
  int columnWidth(int column) const;
  void setColumnKind(int column, CellKind kind);
  CellKind columnKind(int column) const;
  // Inserts an empty row before row (row == rowCount() appends); deletes one row.
  void insertRow(int row);
  void deleteRow(int row);

  void setCellText(int row, int column, const std::string& text);
  std::string cellText(int row, int column) const;
  // Puts a check box into any cell (the header cell of a tick column too).
  void setChecked(int row, int column, bool checked);
  bool isChecked(int row, int column) const;
  // The common header style, the same for every cell it is given.
  void setHeaderFormat(int row, int column);
  bool hasHeaderFormat(int row, int column) const;
  // Makes the rectangle of cells read-only (on) or editable again (off).
  void setRangeReadOnly(int row, int column, int rows, int columns, bool on);

  // -1 when the grid has no current cell.
  int currentRow() const;
  int currentColumn() const;
  // Moves the current cell; raises onCurrentCellMoved when it changes.
  void setCurrentCell(int row, int column);
  // Scrolls the least needed to bring the row into sight; the current cell stays.
  void scrollToRow(int row);
  // Whether the whole row lies inside the grid's visible area.
  bool isRowInSight(int row) const;

  // Whether the user may change cell values (ticks and texts).
  void setEditable(bool editable);
  bool isEditable() const;

  // As the user: make (row, column) current, then tick/untick it or type text into it. Does
  // nothing to the value while the grid is not editable. Raises onCellChanged after a change.
  void userSetChecked(int row, int column, bool checked);
  void userSetText(int row, int column, const std::string& text);

  // Raised when the user has changed a cell's value; never for changes made in code.
  std::function<void()> onCellChanged;
  std::function<void()> onCurrentCellMoved;

 private:
  friend class Window;
  Grid(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
