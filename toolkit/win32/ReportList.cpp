/*
 * Helpers for list views that hold no rows of their own: the caller sets the columns and the row
 * count, and the list then asks for each text it shows, which answerText writes into the list's
 * buffer. Nothing is stored here; the selection is read from and written to the control itself.
 */
#include "toolkit/win32/ReportList.h"

#include <algorithm>

#include "toolkit/win32/Utf16.h"

namespace toolkit::win32 {

void initReportList(HWND list) {
  if (list == nullptr) return;
  // The first argument is a mask, so other extended styles stay as they are.
  SendMessageW(list, LVM_SETEXTENDEDLISTVIEWSTYLE, LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER,
               LVS_EX_FULLROWSELECT | LVS_EX_DOUBLEBUFFER);
}

void insertReportColumn(HWND list, int index, const std::string& title, int width) {
  std::wstring text = toUtf16(title);
  LVCOLUMNW column{};
  column.mask = LVCF_FMT | LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
  column.fmt = LVCFMT_LEFT;
  column.cx = std::max(width, 0);
  column.pszText = text.data();
  column.iSubItem = index;
  SendMessageW(list, LVM_INSERTCOLUMNW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&column));
}

void answerText(NMLVDISPINFOW& request, const std::string& text) {
  if ((request.item.mask & LVIF_TEXT) == 0 || request.item.pszText == nullptr || request.item.cchTextMax <= 0) return;
  // The list shows no more than its buffer holds: only that much is converted.
  const std::size_t room = static_cast<std::size_t>(request.item.cchTextMax) - 1;
  // A UTF-16 unit takes at most 3 bytes of UTF-8, so 4 * room bytes always fill the buffer, and a
  // character split by this cut falls past room. A cchTextMax of 260 gives room 259 and at most
  // 1036 bytes.
  std::wstring wide = toUtf16(text.size() > 4 * room ? std::string_view(text).substr(0, 4 * room) : text);
  if (wide.size() > room) wide.resize(room);
  // The cut may part a surrogate pair; its lone first half is dropped.
  if (!wide.empty() && IS_HIGH_SURROGATE(wide.back())) wide.pop_back();
  std::copy(wide.begin(), wide.end(), request.item.pszText);
  request.item.pszText[wide.size()] = L'\0';
}

int selectedReportRow(HWND list) {
  if (list == nullptr) return -1;
  return static_cast<int>(SendMessageW(list, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_SELECTED));
}

void selectReportRow(HWND list, int row) {
  if (list == nullptr) return;
  LVITEMW none{};
  none.stateMask = LVIS_SELECTED;
  // Item -1 means every row. Only the selected state is in the mask, so a negative row leaves the
  // focus where it was.
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
  if (row < 0) return;
  LVITEMW chosen{};
  chosen.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
  chosen.state = LVIS_SELECTED | LVIS_FOCUSED;
  SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&chosen));
  SendMessageW(list, LVM_SETSELECTIONMARK, 0, row);
  SendMessageW(list, LVM_ENSUREVISIBLE, static_cast<WPARAM>(row), FALSE);
}

void setReportRowCount(HWND list, int count) {
  if (list == nullptr) return;
  SendMessageW(list, LVM_SETITEMCOUNT, static_cast<WPARAM>(count), LVSICF_NOSCROLL);
}

}  // namespace toolkit::win32
