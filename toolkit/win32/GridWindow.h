// The grid drawn on a window of our own (comctl32 has none): row 0 painted at the top whatever
// the scrolling, tick cells, an in-place edit box, a current cell the keys move, read-only cells,
// long texts cut off with an ellipsis. It answers its window's messages; the toolkit's Grid
// holds it.
#pragma once

#include <windows.h>

#include <functional>
#include <string>
#include <vector>

#include "toolkit/GridCells.h"

namespace toolkit::win32 {

class GridWindow {
 public:
  using Cells = GridCells<std::wstring>;

  // The class of the grid's window (its procedure is DefWindowProcW: the grid's work is in message).
  static const wchar_t* windowClass();
  GridWindow(HWND window, HFONT font);
  ~GridWindow();
  GridWindow(const GridWindow&) = delete;
  GridWindow& operator=(const GridWindow&) = delete;

  HWND hwnd() const { return hwnd_; }
  // Answers a message to the grid's window; false leaves it to the default procedure.
  bool message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

  Cells& cells() { return cells_; }
  const Cells& cells() const { return cells_; }
  // Call after the cells changed: lays the rows out again and repaints.
  void cellsChanged();
  // Row row was inserted or removed: the current cell stays on its cell, as the rows move under
  // it; a removed current row hands on to the row after it (before it at the end).
  void rowInserted(int row);
  void rowRemoved(int row);
  // Repaints one cell.
  void cellChanged(int row, int column);

  void setColumnWidth(int column, int width);
  int columnWidth(int column) const;
  int rowHeight() const { return rowHeight_; }

  int currentRow() const { return currentRow_; }
  int currentColumn() const { return currentColumn_; }
  // -1, -1 clears it. Raises onCurrentCellMoved when it changes.
  void setCurrentCell(int row, int column);
  void scrollToRow(int row);
  bool isRowInSight(int row) const;
  // Where the row is painted in the client area; empty when it is out of sight.
  RECT paintedRow(int row) const;
  // Scrolls sideways as far as the columns go; false when they all fit.
  bool scrollToLastColumn();
  int firstScrolledRow() const { return topRow_; }
  int sidewaysScroll() const { return scrollX_; }

  void setEditable(bool editable);
  bool isEditable() const { return editable_; }
  bool userMayChange(int row, int column) const { return cells_.userMayChange(row, column, editable_); }

  // The user's roads: they change a value only where the user may, then raise onCellChanged.
  void userSetChecked(int row, int column, bool checked);
  void userSetText(int row, int column, const std::string& text);
  // Opens the edit box over the current cell (a text cell the user may change).
  bool beginEdit();
  // Takes the edit box's text into its cell (or drops it) and closes the box.
  void endEdit(bool keep);
  HWND editBox() const { return edit_; }

  // Raised for the user's changes only; and whenever the current cell moves.
  std::function<void()> onCellChanged;
  std::function<void()> onCurrentCellMoved;

 private:
  static LRESULT CALLBACK editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  void setFont(HFONT font);

  void paint(HDC dc, const RECT& area);
  void paintCell(HDC dc, int row, int column, const RECT& cell);
  int totalWidth() const;
  int columnLeft(int column) const;
  int visibleRows() const;
  void layOut();
  void setTopRow(int row);
  void setScrollX(int x);
  // The cell at client point (x, y); false when there is none.
  bool cellAt(int x, int y, int& row, int& column) const;
  RECT cellRect(int row, int column) const;
  void keyDown(WPARAM key);
  void leftButtonDown(int x, int y, bool twice);
  void changed();
  void moved();

  HWND hwnd_ = nullptr;
  HWND edit_ = nullptr;
  WNDPROC editDefault_ = nullptr;
  HFONT font_ = nullptr;
  HFONT bold_ = nullptr;
  Cells cells_;
  int rowHeight_ = 20;
  int currentRow_ = -1;
  int currentColumn_ = -1;
  int editRow_ = -1;
  int editColumn_ = -1;
  int topRow_ = 1;  // the first row painted under the header row
  int scrollX_ = 0;
  bool editable_ = true;
};

// The drawn grid of a toolkit grid.
GridWindow& gridWindowOf(const Grid& grid);

}  // namespace toolkit::win32
