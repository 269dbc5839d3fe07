// What a grid holds, whichever backend puts it on screen: rows of cells, row 0 the header row,
// each cell a text and, where it has one, a tick box, with the header style and a read-only
// mark, and the columns' widths as last set. New cells take the kind of their column. Shown is
// the backend's form of a text (a QString, a wide string), converted once per text and dropped
// when the text changes.
#pragma once

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "toolkit/Grid.h"

namespace toolkit {

// Room for a check box.
constexpr int kSmallestGridRowHeight = 20;

// Rows as tall as a line of text and a small margin, not a style's roomier default, so a grid
// shows the number of rows it was laid out for.
inline int gridRowHeight(int lineHeight) { return std::max(lineHeight + 6, kSmallestGridRowHeight); }

// A rectangle of cells.
struct CellRange {
  int row = 0;
  int column = 0;
  int rows = 0;
  int columns = 0;
};

template <class Shown>
struct GridCell {
  std::string text;
  std::optional<bool> check;  // a check box and its tick
  bool header = false;        // the common header style
  bool readOnly = false;
  mutable std::optional<Shown> shown;

  void setText(std::string value) {
    text = std::move(value);
    shown.reset();
  }
};

template <class Shown>
class GridCells {
 public:
  using Cell = GridCell<Shown>;
  using Row = std::vector<Cell>;

  int rowCount() const { return static_cast<int>(rows_.size()); }
  int columnCount() const { return static_cast<int>(kinds_.size()); }
  Grid::CellKind kindOf(int column) const {
    return column >= 0 && column < columnCount() ? kinds_[static_cast<std::size_t>(column)] : Grid::CellKind::Text;
  }
  bool isCell(int row, int column) const {
    return row >= 0 && column >= 0 && row < rowCount() && column < columnCount();
  }
  Cell& cell(int row, int column) { return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)]; }
  const Cell& cell(int row, int column) const {
    return rows_[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
  }

  void setRowCount(int count) {
    if (count < rowCount()) rows_.resize(static_cast<std::size_t>(count));
    while (rowCount() < count) rows_.push_back(newRow());
  }
  void setColumnCount(int count) {
    const int before = columnCount();
    kinds_.resize(static_cast<std::size_t>(count), Grid::CellKind::Text);
    widths_.resize(static_cast<std::size_t>(count), -1);
    for (Row& row : rows_) {
      if (count < before) row.resize(static_cast<std::size_t>(count));
      for (int column = before; column < count; ++column) row.push_back(newCell(column));
    }
  }
  void insertRow(int row) { rows_.insert(rows_.begin() + row, newRow()); }
  void removeRow(int row) { rows_.erase(rows_.begin() + row); }

  // -1 for a column whose width was never set.
  int width(int column) const { return widths_[static_cast<std::size_t>(column)]; }
  void setWidth(int column, int width) { widths_[static_cast<std::size_t>(column)] = width; }

  // Marks the cells of the rectangle that lie in the grid; returns that part of it.
  CellRange setReadOnly(CellRange range, bool on) {
    const int firstRow = std::max(range.row, 0);
    const int firstColumn = std::max(range.column, 0);
    const int endRow = std::min(range.row + range.rows, rowCount());
    const int endColumn = std::min(range.column + range.columns, columnCount());
    for (int r = firstRow; r < endRow; ++r)
      for (int c = firstColumn; c < endColumn; ++c) cell(r, c).readOnly = on;
    return {firstRow, firstColumn, endRow - firstRow, endColumn - firstColumn};
  }

  // Empty cells below the header take the new kind; cells holding a value keep it.
  void setColumnKind(int column, Grid::CellKind kind) {
    kinds_[static_cast<std::size_t>(column)] = kind;
    for (int row = 1; row < rowCount(); ++row) {
      Cell& c = cell(row, column);
      if (!c.text.empty()) continue;
      if (kind == Grid::CellKind::Check && !c.check) {
        c.check = false;
      } else if (kind == Grid::CellKind::Text && c.check && !*c.check) {
        c.check.reset();
      }
    }
  }

  // The header row is never the user's to select or change; a read-only cell and a grid that
  // forbids editing are not either.
  static bool selectable(int row) { return row > 0; }
  bool userMayChange(int row, int column, bool gridEditable) const {
    return selectable(row) && gridEditable && !cell(row, column).readOnly;
  }

 private:
  // A check-box column gives a new cell an unticked box.
  Cell newCell(int column) const {
    Cell c;
    if (kindOf(column) == Grid::CellKind::Check) c.check = false;
    return c;
  }
  Row newRow() const {
    Row row;
    row.reserve(kinds_.size());
    for (int column = 0; column < columnCount(); ++column) row.push_back(newCell(column));
    return row;
  }

  std::vector<Row> rows_;
  std::vector<Grid::CellKind> kinds_;
  std::vector<int> widths_;  // -1 while never set
};

}  // namespace toolkit
