/*
 * Draws a table of cells in one window and turns its keys, clicks and scrolling into moves of the
 * current cell and changes of cells. Messages enter through message(). Row 0 is the header and
 * stays at the top; topRow_, counted from 1, and scrollX_ say which part of the rest shows, and
 * layOut() keeps them and the scroll bars in step with the cells. Code that changes cells() must
 * call cellsChanged, rowInserted, rowRemoved or cellChanged afterwards. Text is typed into a
 * single child EDIT that lives from beginEdit to endEdit.
 */
#include "toolkit/win32/GridWindow.h"

#include <windowsx.h>

#include <algorithm>
#include <utility>

#include "toolkit/VisibleLength.h"
#include "toolkit/win32/Utf16.h"

namespace toolkit::win32 {
namespace {

const wchar_t kClassName[] = L"VoteGrid";
constexpr COLORREF kHeaderBackground = RGB(0xE0, 0xE0, 0xE0);
constexpr COLORREF kGridLine = RGB(0xD0, 0xD0, 0xD0);
// Used for a column whose stored width is negative, which means that none was set.
constexpr int kDefaultColumnWidth = 100;
// Drawing and hit testing both use kBox and kPadding, so the tick box is clicked where it is
// painted.
constexpr int kBox = 13;
constexpr int kPadding = 3;

SCROLLINFO scrollInfo(UINT mask) {
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = mask;
  return info;
}

// The UTF-16 form is made on first use and kept in the cell, so it is right only as long as text
// and shown change together.
const std::wstring& shown(const GridWindow::Cells::Cell& cell) {
  if (!cell.shown) cell.shown = toUtf16(cell.text);
  return *cell.shown;
}

// A long text is laid out only as far as it can show.
int shownLength(HDC dc, const GridWindow::Cells::Cell& cell, const RECT& area, int lineHeight) {
  const std::wstring& text = shown(cell);
  // Both sizes are tested in different units: the limit applies to UTF-8 bytes, while the result
  // counts UTF-16 units, as DrawTextW expects.
  if (cell.text.size() <= kLongText) return static_cast<int>(text.size());
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.data()), text.size());
  // Each unit is measured with the font selected in dc, so the caller has to select the cell's
  // font first.
  return static_cast<int>(
      visibleLength(units, area.right - area.left, area.bottom - area.top, lineHeight, [dc](char16_t unit) {
        const auto c = static_cast<wchar_t>(unit);
        SIZE size{};
        GetTextExtentPoint32W(dc, &c, 1, &size);
        return static_cast<int>(size.cx);
      }));
}

}  // namespace

const wchar_t* GridWindow::windowClass() { return kClassName; }

GridWindow::GridWindow(HWND window, HFONT font) : hwnd_(window) {
  // The font comes first because it sets rowHeight_, by which layOut divides when it counts the
  // visible rows.
  setFont(font);
  layOut();
}

// font_ is borrowed and never deleted here, while bold_ is a copy the grid owns and replaces with
// each new font. The row height changes with the font, so layOut must follow, as the callers see
// to.
void GridWindow::setFont(HFONT font) {
  font_ = font != nullptr ? font : static_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
  if (bold_ != nullptr) DeleteObject(bold_);
  LOGFONTW logical{};
  GetObjectW(font_, sizeof logical, &logical);
  logical.lfWeight = FW_BOLD;
  bold_ = CreateFontIndirectW(&logical);
  HDC dc = GetDC(hwnd_);
  HGDIOBJ old = SelectObject(dc, font_);
  TEXTMETRICW metrics{};
  GetTextMetricsW(dc, &metrics);
  SelectObject(dc, old);
  ReleaseDC(hwnd_, dc);
  rowHeight_ = gridRowHeight(static_cast<int>(metrics.tmHeight));
  if (edit_ != nullptr) SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

GridWindow::~GridWindow() {
  if (bold_ != nullptr) DeleteObject(bold_);
}

// True means handled, with the answer in result; false leaves the message to the window procedure.
bool GridWindow::message(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_SETFONT:
      setFont(reinterpret_cast<HFONT>(wParam));
      layOut();
      // The low word of lParam says whether the sender wants a repaint.
      if (LOWORD(lParam) != 0) InvalidateRect(hwnd_, nullptr, FALSE);
      return true;
    case WM_GETFONT:
      result = reinterpret_cast<LRESULT>(font_);
      return true;
    case WM_SIZE:
      layOut();
      return true;
    case WM_ERASEBKGND:
      // Claiming the background as erased keeps Windows from wiping it before each paint; paint()
      // fills the whole area itself.
      result = 1;
      return true;
    case WM_PAINT: {
      PAINTSTRUCT ps;
      HDC dc = BeginPaint(hwnd_, &ps);
      RECT client;
      GetClientRect(hwnd_, &client);
      // Painted off screen first, so a scroll or a tick does not flicker.
      HDC memory = CreateCompatibleDC(dc);
      // The bitmap is at least 1 by 1, also when the client area is empty.
      HBITMAP bitmap = CreateCompatibleBitmap(dc, std::max(1L, client.right), std::max(1L, client.bottom));
      HGDIOBJ oldBitmap = SelectObject(memory, bitmap);
      paint(memory, client);
      BitBlt(dc, 0, 0, client.right, client.bottom, memory, 0, 0, SRCCOPY);
      // The bitmap has to leave the memory DC before it can be deleted.
      SelectObject(memory, oldBitmap);
      DeleteObject(bitmap);
      DeleteDC(memory);
      EndPaint(hwnd_, &ps);
      return true;
    }
    case WM_GETDLGCODE:
      // Arrows and characters are asked for, but not Tab, which stays with the window for moving
      // the focus.
      result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return true;
    case WM_SETFOCUS:
      // With the focus the grid has a current cell: the first option cell when it had none.
      if (currentRow_ < 0 && cells_.rowCount() > 1 && cells_.columnCount() > 0) setCurrentCell(1, 0);
      InvalidateRect(hwnd_, nullptr, FALSE);
      return true;
    case WM_KILLFOCUS:
      InvalidateRect(hwnd_, nullptr, FALSE);
      return true;
    case WM_ENABLE:
      // A disabled grid greys its tick boxes.
      InvalidateRect(hwnd_, nullptr, FALSE);
      // False lets the window procedure see the message as well.
      return false;
    case WM_KEYDOWN:
      keyDown(wParam);
      return true;
    case WM_CHAR:
      // A typed character opens the edit box with it, as typing into a cell does.
      if (wParam >= 0x20 && wParam != 0x7F) {
        // beginEdit fills the box with the cell's text, so a box opened by this character is
        // emptied first and the character replaces the text. In a box that was already open it is
        // added to what is there.
        const bool opening = edit_ == nullptr;
        if (!beginEdit()) return true;
        if (opening) SetWindowTextW(edit_, L"");
        SendMessageW(edit_, WM_CHAR, wParam, lParam);
      }
      return true;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
      leftButtonDown(GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam), message == WM_LBUTTONDBLCLK);
      return true;
    case WM_MOUSEWHEEL: {
      // One notch of 120 is one step and scrolls three rows; a positive delta goes up.
      const int steps = GET_WHEEL_DELTA_WPARAM(wParam) / WHEEL_DELTA;
      setTopRow(topRow_ - 3 * steps);
      return true;
    }
    case WM_VSCROLL: {
      SCROLLINFO info = scrollInfo(SIF_ALL);
      GetScrollInfo(hwnd_, SB_VERT, &info);
      int row = topRow_;
      switch (LOWORD(wParam)) {
        case SB_LINEUP:
          --row;
          break;
        case SB_LINEDOWN:
          ++row;
          break;
        case SB_PAGEUP:
          row -= std::max(1, visibleRows());
          break;
        case SB_PAGEDOWN:
          row += std::max(1, visibleRows());
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          // The bar counts from 0 and topRow_ from 1: track position 0 is row 1. nTrackPos has the
          // full 32 bits, where the message itself carries only 16.
          row = info.nTrackPos + 1;
          break;
        case SB_TOP:
          row = 1;
          break;
        case SB_BOTTOM:
          row = cells_.rowCount();
          break;
        default:
          break;
      }
      // The cases above may go past either end, as setTopRow brings the row back into range.
      setTopRow(row);
      return true;
    }
    case WM_HSCROLL: {
      SCROLLINFO info = scrollInfo(SIF_ALL);
      GetScrollInfo(hwnd_, SB_HORZ, &info);
      int x = scrollX_;
      switch (LOWORD(wParam)) {
        case SB_LINELEFT:
          x -= 20;
          break;
        case SB_LINERIGHT:
          x += 20;
          break;
        case SB_PAGELEFT:
          x -= static_cast<int>(info.nPage);
          break;
        case SB_PAGERIGHT:
          x += static_cast<int>(info.nPage);
          break;
        case SB_THUMBTRACK:
        case SB_THUMBPOSITION:
          x = info.nTrackPos;
          break;
        default:
          break;
      }
      setScrollX(x);
      return true;
    }
    default:
      return false;
  }
}

// If either index lies outside the new size, both are cleared and the move is reported. An edit
// whose cell is gone is closed without keeping its text, as there is nowhere to store it.
void GridWindow::cellsChanged() {
  if (currentRow_ >= cells_.rowCount() || currentColumn_ >= cells_.columnCount()) {
    currentRow_ = currentColumn_ = -1;
    moved();
  }
  if (editRow_ >= 0 && !cells_.isCell(editRow_, editColumn_)) endEdit(false);
  layOut();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The current cell stays with its contents: with row 3 current, an insertion at 2 or 3 makes it 4,
// and no move is reported. editRow_ is not shifted, so an open edit has to be ended beforehand.
void GridWindow::rowInserted(int row) {
  if (currentRow_ >= row && currentRow_ >= 0) ++currentRow_;
  cellsChanged();
}

// Expects the row to be gone from cells_ already. A current row below it moves up by one without
// an event. If the current row itself went, the next one takes its number, or the one above when
// it was the last: of five rows with 4 current, removing 4 leaves 3. That is reported even if the
// number stays, since the contents differ.
void GridWindow::rowRemoved(int row) {
  if (currentRow_ > row) {
    --currentRow_;
  } else if (currentRow_ == row) {
    if (row >= cells_.rowCount()) currentRow_ = row - 1;
    if (currentRow_ < 0) currentColumn_ = -1;
    moved();
  }
  cellsChanged();
}

void GridWindow::cellChanged(int row, int column) {
  if (!cells_.isCell(row, column)) return;
  // A row scrolled out above gives an empty rectangle, which invalidates nothing.
  RECT r = cellRect(row, column);
  InvalidateRect(hwnd_, &r, FALSE);
}

void GridWindow::setColumnWidth(int column, int width) {
  if (column < 0 || column >= cells_.columnCount()) return;
  // Widths set from outside are never negative, which keeps negative values free to mean "not
  // set". A width of 0 hides the column.
  cells_.setWidth(column, std::max(width, 0));
  layOut();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

int GridWindow::columnWidth(int column) const {
  if (column < 0 || column >= cells_.columnCount()) return 0;
  return cells_.width(column) >= 0 ? cells_.width(column) : kDefaultColumnWidth;
}

int GridWindow::totalWidth() const { return columnLeft(cells_.columnCount()); }

// Counts from the left edge of the first column, before scrolling; with column equal to the column
// count it gives the full width.
int GridWindow::columnLeft(int column) const {
  int left = 0;
  for (int c = 0; c < column; ++c) left += columnWidth(c);
  return left;
}

// Whole rows that fit under the header row.
int GridWindow::visibleRows() const {
  RECT client;
  GetClientRect(hwnd_, &client);
  return std::max(0, static_cast<int>(client.bottom) / rowHeight_ - 1);
}

// The scroll ranges follow the rows and columns; a scroll bar that shows or goes changes the
// room the other has, so the ranges are set until they hold.
void GridWindow::layOut() {
  if (hwnd_ == nullptr) return;
  // Three rounds at most, so that two bars that keep changing each other's room cannot loop for
  // ever.
  for (int round = 0; round < 3; ++round) {
    RECT before;
    GetClientRect(hwnd_, &before);
    const int rows = std::max(0, cells_.rowCount() - 1);
    SCROLLINFO vertical = scrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
    vertical.nMin = 0;
    vertical.nMax = std::max(0, rows - 1);
    vertical.nPage = static_cast<UINT>(std::max(1, visibleRows()));
    // The last top row is the one that puts the final row at the bottom: 20 rows with 9 visible
    // stop at 12, showing 12 to 20. The bar's highest position is then 11.
    topRow_ = std::clamp(topRow_, 1, std::max(1, rows - visibleRows() + 1));
    vertical.nPos = topRow_ - 1;
    if (rows <= visibleRows()) {
      topRow_ = 1;
      ShowScrollBar(hwnd_, SB_VERT, FALSE);
    } else {
      SetScrollInfo(hwnd_, SB_VERT, &vertical, TRUE);
      ShowScrollBar(hwnd_, SB_VERT, TRUE);
    }
    const int width = totalWidth();
    scrollX_ = std::clamp(scrollX_, 0, std::max(0, width - static_cast<int>(before.right)));
    if (width <= before.right) {
      scrollX_ = 0;
      ShowScrollBar(hwnd_, SB_HORZ, FALSE);
    } else {
      SCROLLINFO horizontal = scrollInfo(SIF_RANGE | SIF_PAGE | SIF_POS);
      horizontal.nMin = 0;
      horizontal.nMax = width - 1;
      horizontal.nPage = static_cast<UINT>(before.right);
      horizontal.nPos = scrollX_;
      SetScrollInfo(hwnd_, SB_HORZ, &horizontal, TRUE);
      ShowScrollBar(hwnd_, SB_HORZ, TRUE);
    }
    RECT after;
    GetClientRect(hwnd_, &after);
    // The same client area before and after means that no bar came or went, so the ranges just set
    // hold.
    if (after.right == before.right && after.bottom == before.bottom) break;
  }
  if (edit_ != nullptr) {
    const RECT r = cellRect(editRow_, editColumn_);
    // One pixel less each way leaves the cell's grid lines uncovered.
    MoveWindow(edit_, r.left, r.top, r.right - r.left - 1, r.bottom - r.top - 1, TRUE);
  }
}

void GridWindow::setTopRow(int row) {
  const int rows = std::max(0, cells_.rowCount() - 1);
  row = std::clamp(row, 1, std::max(1, rows - visibleRows() + 1));
  if (row == topRow_) return;
  topRow_ = row;
  // layOut moves the scroll bar's thumb and the open edit box to the new position.
  layOut();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void GridWindow::setScrollX(int x) {
  RECT client;
  GetClientRect(hwnd_, &client);
  x = std::clamp(x, 0, std::max(0, totalWidth() - static_cast<int>(client.right)));
  if (x == scrollX_) return;
  scrollX_ = x;
  layOut();
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// In client coordinates, not cut to the client area. The header is always slot 0; with a row
// height of 20 and topRow_ 5, row 7 is slot 3 and starts at 60. Rows above topRow_ give an empty
// rectangle, as they would otherwise lie over the header or above it.
RECT GridWindow::cellRect(int row, int column) const {
  RECT r{};
  if (!cells_.isCell(row, column)) return r;
  r.left = columnLeft(column) - scrollX_;
  r.right = r.left + columnWidth(column);
  const int slot = row == 0 ? 0 : row - topRow_ + 1;
  if (row != 0 && slot <= 0) return RECT{};
  r.top = slot * rowHeight_;
  r.bottom = r.top + rowHeight_;
  return r;
}

// Unlike cellRect, this gives the whole row cut to the client area and to the end of the last
// column, and an empty rectangle when nothing of the row can show.
RECT GridWindow::paintedRow(int row) const {
  if (!cells_.isCell(row, 0) && !(row >= 0 && row < cells_.rowCount())) return RECT{};
  RECT client;
  GetClientRect(hwnd_, &client);
  const int slot = row == 0 ? 0 : row - topRow_ + 1;
  if (row != 0 && slot <= 0) return RECT{};
  RECT r{0, slot * rowHeight_, std::min(static_cast<int>(client.right), totalWidth() - scrollX_),
         (slot + 1) * rowHeight_};
  if (r.top >= client.bottom) return RECT{};
  r.bottom = std::min(r.bottom, client.bottom);
  return r;
}

// The inverse of cellRect: with a row height of 20 and topRow_ 5, y = 65 is slot 3 and so row 7.
// row and column are written on a miss too and mean something only when the result is true.
bool GridWindow::cellAt(int x, int y, int& row, int& column) const {
  const int slot = y / rowHeight_;
  row = slot == 0 ? 0 : topRow_ + slot - 1;
  // Division rounds towards zero, so a y just above the window would count as the header without
  // this test.
  if (y < 0 || row >= cells_.rowCount()) return false;
  int left = -scrollX_;
  for (column = 0; column < cells_.columnCount(); ++column) {
    const int right = left + columnWidth(column);
    if (x >= left && x < right) return true;
    left = right;
  }
  return false;
}

void GridWindow::paint(HDC dc, const RECT& area) {
  FillRect(dc, &area, GetSysColorBrush(COLOR_WINDOW));
  SetBkMode(dc, TRANSPARENT);
  if (cells_.rowCount() == 0) return;
  // Reaches far enough to include a row that shows only in part at the bottom.
  const int last = std::min(cells_.rowCount() - 1, topRow_ + static_cast<int>(area.bottom) / rowHeight_);
  for (int column = 0; column < cells_.columnCount(); ++column) {
    for (int row = topRow_; row <= last; ++row) paintCell(dc, row, column, cellRect(row, column));
    // The header row last, over whatever scrolled under it.
    paintCell(dc, 0, column, cellRect(0, column));
  }
}

void GridWindow::paintCell(HDC dc, int row, int column, const RECT& cell) {
  // Hidden columns and rows scrolled out above arrive as empty rectangles.
  if (cell.right <= cell.left || cell.bottom <= cell.top) return;
  const Cells::Cell& c = cells_.cell(row, column);
  const bool current = row == currentRow_ && column == currentColumn_;
  const bool selected = current && Cells::selectable(row);
  // While the edit box has the focus the grid does not, so the current cell is then drawn in the
  // paler colours.
  const bool focused = GetFocus() == hwnd_;
  // The last pixel column and row are left to the grid lines.
  RECT inner{cell.left, cell.top, cell.right - 1, cell.bottom - 1};
  COLORREF background = c.header ? kHeaderBackground : GetSysColor(COLOR_WINDOW);
  COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  if (selected) {
    background = GetSysColor(focused ? COLOR_HIGHLIGHT : COLOR_BTNFACE);
    text = GetSysColor(focused ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT);
  }
  HBRUSH brush = CreateSolidBrush(background);
  FillRect(dc, &inner, brush);
  DeleteObject(brush);
  HPEN pen = CreatePen(PS_SOLID, 1, kGridLine);
  HGDIOBJ oldPen = SelectObject(dc, pen);
  MoveToEx(dc, cell.left, cell.bottom - 1, nullptr);
  LineTo(dc, cell.right - 1, cell.bottom - 1);
  // LineTo leaves out its end point, so aiming one pixel above the cell draws the line up to its
  // top.
  LineTo(dc, cell.right - 1, cell.top - 1);
  SelectObject(dc, oldPen);
  DeleteObject(pen);

  RECT textArea{inner.left + kPadding, inner.top, inner.right - kPadding, inner.bottom};
  if (c.check) {
    // Centred in height: in a row of 20 the inner height is 19, and (19 - 13) / 2 puts the box 3
    // pixels down.
    RECT box{inner.left + kPadding, inner.top + (inner.bottom - inner.top - kBox) / 2, 0, 0};
    box.right = box.left + kBox;
    box.bottom = box.top + kBox;
    UINT state = DFCS_BUTTONCHECK | DFCS_FLAT | (*c.check ? DFCS_CHECKED : 0);
    if (!IsWindowEnabled(hwnd_)) state |= DFCS_INACTIVE;
    DrawFrameControl(dc, &box, DFC_BUTTON, state);
    textArea.left = box.right + kPadding;
  }
  // Drawn before the return for empty text, so that an empty cell shows the focus too.
  if (current && focused) DrawFocusRect(dc, &inner);
  if (c.text.empty() || textArea.right <= textArea.left) return;
  HGDIOBJ oldFont = SelectObject(dc, c.header ? bold_ : font_);
  SetTextColor(dc, text);
  const std::wstring& whole = shown(c);
  const int length = shownLength(dc, c, textArea, static_cast<int>(rowHeight_ - 6));
  const UINT align = c.header ? DT_CENTER : DT_LEFT;
  // One line where one fits, cut off with an ellipsis; taller cells wrap at words first.
  if (textArea.bottom - textArea.top < 2 * (rowHeight_ - 6)) {
    // DT_NOPREFIX shows an & as it is instead of underlining the next character.
    DrawTextW(dc, whole.data(), length, &textArea, align | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  } else {
    DrawTextW(dc, whole.data(), length, &textArea,
              align | DT_WORDBREAK | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_NOPREFIX);
  }
  SelectObject(dc, oldFont);
}

// A negative row or column clears the current cell, while one past the end is ignored. Setting the
// cell that is already current does nothing and raises no event.
void GridWindow::setCurrentCell(int row, int column) {
  if (row < 0 || column < 0) {
    row = column = -1;
  } else if (!cells_.isCell(row, column)) {
    return;
  }
  if (row == currentRow_ && column == currentColumn_) return;
  // Typed text is stored before the move, so its onCellChanged runs while the old cell is still
  // current.
  if (edit_ != nullptr) endEdit(true);
  const int oldRow = currentRow_;
  const int oldColumn = currentColumn_;
  currentRow_ = row;
  currentColumn_ = column;
  cellChanged(oldRow, oldColumn);
  cellChanged(row, column);
  // A current cell out of sight is brought into it, as a click or a key leaves it.
  if (row > 0 && IsWindowVisible(hwnd_)) scrollToRow(row);
  if (column >= 0 && IsWindowVisible(hwnd_)) {
    RECT client;
    GetClientRect(hwnd_, &client);
    const int left = columnLeft(column);
    if (left < scrollX_) {
      setScrollX(left);
    } else if (left + columnWidth(column) > scrollX_ + client.right) {
      // Brings the right edge into sight, but never at the cost of the left: with 200 pixels of
      // room, a column at 300 scrolls to 180 if it is 80 wide and to 300 if it is 250 wide.
      setScrollX(std::min(left, left + columnWidth(column) - static_cast<int>(client.right)));
    }
  }
  // Reported last, when the new cell is set and scrolled to.
  moved();
}

// Scrolls no further than needed: a row above becomes the top one, a row below the last whole one.
// With 9 visible rows, row 15 gives a top row of 7. The header needs no scrolling.
void GridWindow::scrollToRow(int row) {
  if (row <= 0 || row >= cells_.rowCount()) return;
  if (row < topRow_) {
    setTopRow(row);
  } else if (!isRowInSight(row)) {
    setTopRow(row - std::max(1, visibleRows()) + 1);
  }
}

bool GridWindow::isRowInSight(int row) const {
  if (row < 0 || row >= cells_.rowCount()) return false;
  if (row == 0) return true;
  RECT client;
  GetClientRect(hwnd_, &client);
  const int slot = row - topRow_ + 1;
  // The whole row has to fit; one cut off at the bottom does not count.
  return slot >= 1 && (slot + 1) * rowHeight_ <= client.bottom;
}

bool GridWindow::scrollToLastColumn() {
  RECT client;
  GetClientRect(hwnd_, &client);
  if (totalWidth() <= client.right) return false;
  // The full width is past the end on purpose; setScrollX cuts it to the last position.
  setScrollX(totalWidth());
  return true;
}

void GridWindow::setEditable(bool editable) {
  if (editable_ == editable) return;
  editable_ = editable;
  if (!editable && edit_ != nullptr) endEdit(false);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// The cell becomes current even when the change is then refused. Without a tick box, without
// permission or with the same tick already there, nothing changes and no event follows.
void GridWindow::userSetChecked(int row, int column, bool checked) {
  if (!cells_.isCell(row, column)) return;
  setCurrentCell(row, column);
  Cells::Cell& c = cells_.cell(row, column);
  if (!c.check || !userMayChange(row, column) || *c.check == checked) return;
  c.check = checked;
  cellChanged(row, column);
  changed();
}

void GridWindow::userSetText(int row, int column, const std::string& text) {
  if (!cells_.isCell(row, column)) return;
  setCurrentCell(row, column);
  Cells::Cell& c = cells_.cell(row, column);
  // Cells with a tick box take no text this way, just as beginEdit refuses them.
  if (c.check || !userMayChange(row, column) || c.text == text) return;
  c.setText(text);
  cellChanged(row, column);
  changed();
}

// True means that an edit box is open, whether it was opened now or before.
bool GridWindow::beginEdit() {
  if (edit_ != nullptr) return true;
  if (!cells_.isCell(currentRow_, currentColumn_) || !userMayChange(currentRow_, currentColumn_) ||
      cells_.cell(currentRow_, currentColumn_).check)
    return false;
  // Scrolling comes first, since the box is placed by cellRect, which depends on topRow_.
  scrollToRow(currentRow_);
  editRow_ = currentRow_;
  editColumn_ = currentColumn_;
  const RECT r = cellRect(editRow_, editColumn_);
  edit_ = CreateWindowExW(0, L"EDIT", shown(cells_.cell(editRow_, editColumn_)).c_str(),
                          WS_CHILD | WS_VISIBLE | ES_AUTOHSCROLL, r.left, r.top, r.right - r.left - 1,
                          r.bottom - r.top - 1, hwnd_, nullptr, GetModuleHandleW(nullptr), nullptr);
  SendMessageW(edit_, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
  // The pointer is stored before the procedure is swapped, because editProcedure finds its grid
  // through it.
  SetWindowLongPtrW(edit_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  editDefault_ = reinterpret_cast<WNDPROC>(
      SetWindowLongPtrW(edit_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&GridWindow::editProcedure)));
  // With all of the text selected, the first key typed replaces it.
  SendMessageW(edit_, EM_SETSEL, 0, -1);
  SetFocus(edit_);
  return true;
}

void GridWindow::endEdit(bool keep) {
  if (edit_ == nullptr) return;
  // edit_ is cleared before anything else: destroying the box takes its focus away, and the
  // WM_KILLFOCUS that follows would otherwise enter endEdit again.
  HWND box = std::exchange(edit_, nullptr);
  const int row = std::exchange(editRow_, -1);
  const int column = std::exchange(editColumn_, -1);
  // Room for the closing null is added for the call, and the resize to the copied length takes it
  // off again.
  std::wstring typed(static_cast<std::size_t>(GetWindowTextLengthW(box)) + 1, L'\0');
  typed.resize(static_cast<std::size_t>(GetWindowTextW(box, typed.data(), static_cast<int>(typed.size()))));
  // Asked before the box is destroyed. The grid takes the focus back only from its own box, not
  // when it has already gone to another control.
  const bool hadFocus = GetFocus() == box;
  DestroyWindow(box);
  if (hadFocus) SetFocus(hwnd_);
  // Permission is asked again, as it may have changed since the box opened.
  if (!keep || !cells_.isCell(row, column) || !userMayChange(row, column)) return;
  Cells::Cell& c = cells_.cell(row, column);
  std::string text = toUtf8(typed);
  if (c.text == text) return;
  c.setText(std::move(text));
  cellChanged(row, column);
  changed();
}

LRESULT CALLBACK GridWindow::editProcedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* grid = reinterpret_cast<GridWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  WNDPROC original = grid != nullptr ? grid->editDefault_ : DefWindowProcW;
  // An exception from a handler must not pass through the window procedure into Windows, so it
  // ends here.
  try {
    // Once endEdit has cleared edit_, remaining messages go straight to the EDIT's own procedure.
    if (grid != nullptr && window == grid->edit_) {
      switch (message) {
        case WM_GETDLGCODE:
          return DLGC_WANTALLKEYS | CallWindowProcW(original, window, message, wParam, lParam);
        case WM_KEYDOWN:
          if (wParam == VK_RETURN || wParam == VK_ESCAPE) {
            // Enter keeps the text and Esc drops it. The window is destroyed after this call, so
            // the message must not be passed on to it.
            grid->endEdit(wParam == VK_RETURN);
            return 0;
          }
          if (wParam == VK_TAB) {
            // The text is kept and Tab goes on to the next control, as from the grid.
            grid->endEdit(true);
            PostMessageW(grid->hwnd_, WM_KEYDOWN, wParam, lParam);
            return 0;
          }
          if (wParam == VK_UP || wParam == VK_DOWN) {
            grid->endEdit(true);
            grid->keyDown(wParam);
            return 0;
          }
          break;
        case WM_CHAR:
          // The characters of keys handled above; a single-line EDIT would answer them with a
          // beep.
          if (wParam == L'\r' || wParam == 0x1B || wParam == L'\t') return 0;
          break;
        case WM_KILLFOCUS:
          // The edit ends when the focus goes elsewhere; its text is kept.
          CallWindowProcW(original, window, message, wParam, lParam);
          // The EDIT's own procedure has had the message by now, which it must get before endEdit
          // destroys the window.
          grid->endEdit(true);
          return 0;
        default:
          break;
      }
    }
    return CallWindowProcW(original, window, message, wParam, lParam);
  } catch (...) {
    return 0;
  }
}

void GridWindow::keyDown(WPARAM key) {
  int row = currentRow_;
  int column = currentColumn_;
  // Without a current cell, whatever key comes only picks the first cell under the header.
  if (row < 0) {
    if (cells_.rowCount() > 1 && cells_.columnCount() > 0) setCurrentCell(1, 0);
    return;
  }
  switch (key) {
    case VK_UP:
      // Up may go on to the header row, while Page Up stops at row 1.
      row = std::max(0, row - 1);
      break;
    case VK_DOWN:
      row = std::min(cells_.rowCount() - 1, row + 1);
      break;
    case VK_LEFT:
      column = std::max(0, column - 1);
      break;
    case VK_RIGHT:
      column = std::min(cells_.columnCount() - 1, column + 1);
      break;
    case VK_HOME:
      column = 0;
      break;
    case VK_END:
      column = cells_.columnCount() - 1;
      break;
    case VK_PRIOR:
      row = std::max(1, row - std::max(1, visibleRows()));
      break;
    case VK_NEXT:
      // With 20 rows and 9 visible, Page Down from row 15 would reach 24 and stops at 19, the
      // last.
      row = std::min(cells_.rowCount() - 1, row + std::max(1, visibleRows()));
      break;
    case VK_F2:
      beginEdit();
      return;
    case VK_SPACE: {
      const Cells::Cell& c = cells_.cell(row, column);
      if (c.check) userSetChecked(row, column, !*c.check);
      return;
    }
    default:
      return;
  }
  // At an edge the position is unchanged, and setCurrentCell then does nothing.
  setCurrentCell(row, column);
}

void GridWindow::leftButtonDown(int x, int y, bool twice) {
  // Taking the focus from an open edit box ends that edit and keeps its text before the click is
  // looked at.
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  int row = 0;
  int column = 0;
  if (!cellAt(x, y, row, column)) return;
  // Has to be asked before setCurrentCell makes it true.
  const bool wasCurrent = row == currentRow_ && column == currentColumn_;
  setCurrentCell(row, column);
  const Cells::Cell& c = cells_.cell(row, column);
  if (c.check) {
    const RECT r = cellRect(row, column);
    const int boxLeft = r.left + kPadding;
    // Only x is compared, so the full height of the cell beside the box counts: in a cell starting
    // at 100, clicks from 103 to 115 toggle it.
    if (x >= boxLeft && x < boxLeft + kBox) userSetChecked(row, column, !*c.check);
    return;
  }
  // A double click, or a click on the cell that is already current, opens the edit box.
  if (twice || wasCurrent) beginEdit();
}

void GridWindow::changed() {
  if (onCellChanged) onCellChanged();
}

void GridWindow::moved() {
  if (onCurrentCellMoved) onCurrentCellMoved();
}

}  // namespace toolkit::win32
