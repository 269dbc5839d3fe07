// What the list view and the tree view share on Win32: both are comctl32 list views in report
// view over data of their own (LVS_OWNERDATA), which ask for the texts of the rows they show.
#pragma once

#include <windows.h>

#include <commctrl.h>

#include <string>

namespace toolkit::win32 {

inline constexpr DWORD kReportListStyle =
    WS_TABSTOP | LVS_REPORT | LVS_OWNERDATA | LVS_SINGLESEL | LVS_SHOWSELALWAYS | LVS_NOSORTHEADER;

// Full-row selection, painted off screen.
void initReportList(HWND list);
// Puts a column of title and width at index (titles from the left).
void insertReportColumn(HWND list, int index, const std::string& title, int width);
// Answers the list's request for a text with text, cut to the list's buffer.
void answerText(NMLVDISPINFOW& request, const std::string& text);
// The one selected row; -1 for none.
int selectedReportRow(HWND list);
// Selects and focuses row (-1: none), as a click would, and brings it into sight.
void selectReportRow(HWND list, int row);
// Makes the list show count rows, keeping its scroll position.
void setReportRowCount(HWND list, int count);

}  // namespace toolkit::win32
