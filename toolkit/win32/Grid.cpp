// The grid on Win32: the drawn grid of GridWindow on a window of our own class.
#include "toolkit/Grid.h"

#include <algorithm>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/GridWindow.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {
namespace {

// The base makes the window first, as view takes its handle. Messages sent while the base is still
// being constructed do not reach the onMessage below, so view gets none before it exists.
struct GridImpl : Control::Impl {
  GridImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, win32::ownClass(win32::GridWindow::windowClass()),
             WS_TABSTOP | WS_BORDER),
        view(hwnd, win32::font()) {}

  // The base sees each message first and view gets what it leaves; false from both hands the
  // message to the window procedure.
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (Impl::onMessage(message, wParam, lParam, result)) return true;
    return view.message(message, wParam, lParam, result);
  }
  // While a cell is being edited Enter ends the edit; at other times the key is left to the
  // window.
  bool wantsKey(UINT key) const override { return key == VK_RETURN && view.editBox() != nullptr; }

  win32::GridWindow view;
  // Set by the view's callback while quiet is above 0 and taken back by QuietChange, so several
  // moves within one change make one event.
  bool movedWhileQuiet = false;
};

GridImpl& implOf(const Grid& grid) { return static_cast<GridImpl&>(grid.impl()); }

// Holds the grid quiet while code changes it; a current-cell move that happened meanwhile is
// raised once the change is complete, so handlers never run in the middle of one.
class QuietChange {
 public:
  explicit QuietChange(Grid& grid) : grid_(grid), d_(implOf(grid)) { ++d_.quiet; }
  // Scopes may nest: only the outermost, which brings quiet back to 0, raises the event. The flag
  // is cleared before the handler runs, so that a move caused by the handler is recorded afresh.
  ~QuietChange() {
    if (--d_.quiet == 0 && d_.movedWhileQuiet) {
      d_.movedWhileQuiet = false;
      if (grid_.onCurrentCellMoved) win32::runHandler(grid_.onCurrentCellMoved);
    }
  }
  QuietChange(const QuietChange&) = delete;
  QuietChange& operator=(const QuietChange&) = delete;

 private:
  Grid& grid_;
  GridImpl& d_;
};

}  // namespace

// Changes made directly on the view do not pass through QuietChange, so their events are not held
// back by it.
win32::GridWindow& win32::gridWindowOf(const Grid& grid) { return implOf(grid).view; }

Grid::Grid(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GridImpl>(window, std::move(name), geometry, parent)) {
  GridImpl& d = implOf(*this);
  d.view.onCurrentCellMoved = [this] {
    GridImpl& self = implOf(*this);
    if (self.quiet > 0) {
      self.movedWhileQuiet = true;
      return;
    }
    if (onCurrentCellMoved) win32::runHandler(onCurrentCellMoved);
  };
  // A cell change made while the grid is quiet is never reported, not even later; only moves are
  // made up for.
  d.view.onCellChanged = [this] {
    if (implOf(*this).quiet == 0 && onCellChanged) win32::runHandler(onCellChanged);
  };
  // Row 0 is the header row, so a new grid has a header and nothing under it.
  setRowCount(1);
}

// The cells change first and cellsChanged follows, since it checks the current cell, the open edit
// and the scroll ranges against the new counts. A negative count is taken as 0.
void Grid::setRowCount(int rows) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  d.view.cells().setRowCount(std::max(rows, 0));
  d.view.cellsChanged();
}

int Grid::rowCount() const { return implOf(*this).view.cells().rowCount(); }

void Grid::setColumnCount(int columns) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  d.view.cells().setColumnCount(std::max(columns, 0));
  d.view.cellsChanged();
}

int Grid::columnCount() const { return implOf(*this).view.cells().columnCount(); }

void Grid::setColumnWidth(int column, int width) { implOf(*this).view.setColumnWidth(column, width); }

int Grid::columnWidth(int column) const { return implOf(*this).view.columnWidth(column); }

void Grid::setColumnKind(int column, CellKind kind) {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= columnCount()) return;
  QuietChange quiet(*this);
  d.view.cells().setColumnKind(column, kind);
  d.view.cellsChanged();
}

Grid::CellKind Grid::columnKind(int column) const { return implOf(*this).view.cells().kindOf(column); }

void Grid::insertRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row > rowCount()) return;
  // What the user typed is the user's change, kept before the rows move.
  d.view.endEdit(true);
  // Quiet starts only after endEdit, so that onCellChanged is still raised for the typed text. A
  // row equal to rowCount() appends.
  QuietChange quiet(*this);
  d.view.cells().insertRow(row);
  d.view.rowInserted(row);
}

void Grid::deleteRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row >= rowCount()) return;
  // Typed text is stored and reported first, even when it belongs to the row about to go.
  d.view.endEdit(true);
  QuietChange quiet(*this);
  d.view.cells().removeRow(row);
  d.view.rowRemoved(row);
}

// Code may write to cells the user may not change: only the user's road asks userMayChange.
void Grid::setCellText(int row, int column, const std::string& text) {
  win32::GridWindow& view = implOf(*this).view;
  if (!view.cells().isCell(row, column)) return;
  QuietChange quiet(*this);
  auto& cell = view.cells().cell(row, column);
  if (cell.text == text) return;
  cell.setText(text);
  view.cellChanged(row, column);
}

std::string Grid::cellText(int row, int column) const {
  const win32::GridWindow& view = implOf(*this).view;
  return view.cells().isCell(row, column) ? view.cells().cell(row, column).text : std::string();
}

// A cell without a tick box gets one here, even for false, because an empty check equals neither
// value. From then on beginEdit refuses the cell.
void Grid::setChecked(int row, int column, bool checked) {
  win32::GridWindow& view = implOf(*this).view;
  if (!view.cells().isCell(row, column)) return;
  QuietChange quiet(*this);
  auto& cell = view.cells().cell(row, column);
  // A box that already shows this tick is not painted again.
  if (cell.check == checked) return;
  cell.check = checked;
  view.cellChanged(row, column);
}

bool Grid::isChecked(int row, int column) const {
  const win32::GridWindow& view = implOf(*this).view;
  if (!view.cells().isCell(row, column)) return false;
  const auto& cell = view.cells().cell(row, column);
  return cell.check && *cell.check;
}

void Grid::setHeaderFormat(int row, int column) {
  win32::GridWindow& view = implOf(*this).view;
  if (!view.cells().isCell(row, column)) return;
  view.cells().cell(row, column).header = true;
  view.cellChanged(row, column);
}

bool Grid::hasHeaderFormat(int row, int column) const {
  const win32::GridWindow& view = implOf(*this).view;
  return view.cells().isCell(row, column) && view.cells().cell(row, column).header;
}

void Grid::setRangeReadOnly(int row, int column, int rows, int columns, bool on) {
  win32::GridWindow& view = implOf(*this).view;
  const CellRange marked = view.cells().setReadOnly(CellRange{row, column, rows, columns}, on);
  for (int r = marked.row; r < marked.row + marked.rows; ++r)
    for (int c = marked.column; c < marked.column + marked.columns; ++c) view.cellChanged(r, c);
}

int Grid::currentRow() const { return implOf(*this).view.currentRow(); }

int Grid::currentColumn() const { return implOf(*this).view.currentColumn(); }

// There is no QuietChange here: a real move raises onCurrentCellMoved straight away, unless a
// change in progress holds the grid quiet.
void Grid::setCurrentCell(int row, int column) { implOf(*this).view.setCurrentCell(row, column); }

void Grid::scrollToRow(int row) { implOf(*this).view.scrollToRow(row); }

bool Grid::isRowInSight(int row) const { return implOf(*this).view.isRowInSight(row); }

// Switching editing off closes an open edit box and drops what was typed in it.
void Grid::setEditable(bool editable) { implOf(*this).view.setEditable(editable); }

bool Grid::isEditable() const { return implOf(*this).view.isEditable(); }

// Both go the user's road: the cell becomes current, the value changes only where the user may
// change it, and onCellChanged is raised.
void Grid::userSetChecked(int row, int column, bool checked) {
  implOf(*this).view.userSetChecked(row, column, checked);
}

void Grid::userSetText(int row, int column, const std::string& text) {
  implOf(*this).view.userSetText(row, column, text);
}

}  // namespace toolkit
