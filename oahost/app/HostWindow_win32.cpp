/*
 * Runs the host's main window on plain Win32: a caption, a list of the latest votes and a status
 * bar. The constructor only stores its arguments; create makes the window and controls and must
 * succeed before the other methods are of use. Messages reach the object through a pointer kept in
 * the window's user data, and menu entries and shortcut keys meet in command. The list is loaded
 * by calling the module with the table's handle and then reading the rows back under the same
 * handle; rows carry their ballot id in lParam, with 0 meaning none.
 */
#include "oahost/app/HostWindow_win32.h"

#include <commctrl.h>

#include <algorithm>
#include <optional>
#include <string_view>
#include <vector>

#include "oahost/app/HostMessages.h"
#include "oahost/app/LatestVotes.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/NumberDialog_win32.h"
#include "oahost/core/Service.h"
#include "oahost/report/ReportStore.h"
#include "text/Text.h"
#include "toolkit/win32/Utf16.h"

namespace oahost::app {

namespace {

using toolkit::win32::toUtf16;

constexpr const wchar_t* kClassName = L"OaHostWindow";
constexpr std::string_view kNoDatabaseText = "数据库没有响应，投票管理现在不能打开。请稍后再试。";

// The values run on from 101. Menu entries and accelerators share them, so both arrive in command
// as the low word of WM_COMMAND.
enum Command : int {
  kManage = 101,
  kOpenLatest,
  kRefreshLatest,
  kQuit,
  kAbout,
};

constexpr int kListId = 200;
constexpr int kMargin = 8;

// Indexed by column, so there must be at least as many widths as latestVoteHeaders has entries.
// Column 1, the title, only starts at 320; layOut recomputes it.
const int kColumnWidths[] = {60, 320, 110, 140, 140};

HMENU createMenus(bool moduleLoaded) {
  HMENU bar = CreateMenu();
  HMENU system = CreatePopupMenu();
  AppendMenuW(system, MF_STRING, kRefreshLatest, L"刷新首页\tF5");
  AppendMenuW(system, MF_SEPARATOR, 0, nullptr);
  AppendMenuW(system, MF_STRING, kQuit, L"退出");
  HMENU votes = CreatePopupMenu();
  // Module entries are greyed once, when the menu is made. The refresh entry in the first menu
  // shares its command but stays enabled; without a module that command returns at once.
  const UINT moduleFlags = MF_STRING | (moduleLoaded ? 0 : MF_GRAYED);
  AppendMenuW(votes, moduleFlags, kManage, L"投票管理\tCtrl+M");
  AppendMenuW(votes, moduleFlags, kOpenLatest, L"最新投票…");
  AppendMenuW(votes, moduleFlags, kRefreshLatest, L"刷新最新投票");
  HMENU help = CreatePopupMenu();
  AppendMenuW(help, MF_STRING, kAbout, L"关于 oa-host");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(system), L"系统(&S)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(votes), L"投票管理(&V)");
  AppendMenuW(bar, MF_POPUP, reinterpret_cast<UINT_PTR>(help), L"帮助(&H)");
  return bar;
}

HACCEL createAccelerators() {
  // The count passed below must match this array. F5 sends the same command as the two refresh
  // entries.
  ACCEL keys[] = {{FVIRTKEY | FCONTROL, 'M', kManage}, {FVIRTKEY, VK_F5, kRefreshLatest}};
  return CreateAcceleratorTableW(keys, 2);
}

void registerClass() {
  // The class is registered once per process however many windows are made. A failed attempt
  // leaves the flag false, so the next create tries again.
  static bool registered = false;
  if (registered) return;
  WNDCLASSEXW windowClass{};
  windowClass.cbSize = sizeof windowClass;
  // New windows start with the default procedure, so messages sent during creation never reach an
  // object that is not attached yet; create swaps in the real one.
  windowClass.lpfnWndProc = DefWindowProcW;
  windowClass.hInstance = GetModuleHandleW(nullptr);
  windowClass.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
  windowClass.hIcon = LoadIconW(nullptr, MAKEINTRESOURCEW(32512));      // IDI_APPLICATION
  // Win32 takes a system colour as a class brush when it is given as the colour index plus one.
  windowClass.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_BTNFACE + 1);
  windowClass.lpszClassName = kClassName;
  registered = RegisterClassExW(&windowClass) != 0;
}

}  // namespace

HostWindow::HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
                       const std::string& moduleProblem, std::string databaseText)
    : mysql_(mysql),
      employee_(std::move(employee)),
      employeeName_(std::move(employeeName)),
      moduleProblem_(moduleProblem),
      databaseText_(std::move(databaseText)),
      module_(module) {}

// The user data is cleared first, so messages sent by DestroyWindow go to the default procedure
// and not to an object being torn down; no quit message is posted on this path. If the user closed
// the window earlier, window_ is already null. The font goes last because the controls use it.
HostWindow::~HostWindow() {
  if (window_ != nullptr) {
    SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
    DestroyWindow(window_);
  }
  if (font_ != nullptr) DeleteObject(font_);
  if (accelerators_ != nullptr) DestroyAcceleratorTable(accelerators_);
}

bool HostWindow::create(int show) {
  INITCOMMONCONTROLSEX controls{sizeof controls, ICC_LISTVIEW_CLASSES | ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  registerClass();
  window_ =
      CreateWindowExW(0, kClassName, L"oa-host", WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, CW_USEDEFAULT, CW_USEDEFAULT,
                      1000, 600, nullptr, createMenus(module_.loaded()), GetModuleHandleW(nullptr), nullptr);
  if (window_ == nullptr) return false;
  // The procedure is set once the object is reachable from the window.
  SetWindowLongPtrW(window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(window_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindow::procedure));
  accelerators_ = createAccelerators();
  // The controls must exist before layOut moves them and before the rows are inserted. Showing the
  // window comes last, since it sends WM_SIZE, which runs layOut again.
  createControls();
  setTitle();
  layOut();
  refreshLatestVotes();
  ShowWindow(window_, show);
  UpdateWindow(window_);
  return true;
}

void HostWindow::createControls() {
  NONCLIENTMETRICSW metrics{};
  // The call checks this size and fails if it is not set. Without the metrics font_ stays null,
  // and WM_SETFONT with null gives the controls the system font.
  metrics.cbSize = sizeof metrics;
  if (SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    font_ = CreateFontIndirectW(&metrics.lfMessageFont);
  HINSTANCE instance = GetModuleHandleW(nullptr);
  // The controls are created with no size; layOut gives them their places.
  caption_ = CreateWindowExW(0, L"STATIC", L"最新投票（双击打开）", WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, window_, nullptr,
                             instance, nullptr);
  list_ = CreateWindowExW(WS_EX_CLIENTEDGE, WC_LISTVIEWW, L"",
                          WS_CHILD | WS_VISIBLE | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 0, 0, 0,
                          0, window_, reinterpret_cast<HMENU>(static_cast<INT_PTR>(kListId)), instance, nullptr);
  ListView_SetExtendedListViewStyle(list_, LVS_EX_FULLROWSELECT | LVS_EX_GRIDLINES);
  const std::vector<std::string>& headers = latestVoteHeaders();
  for (std::size_t i = 0; i < headers.size(); ++i) {
    // A named string, because the column structure points into its buffer until the insert call is
    // done.
    std::wstring header = toUtf16(headers[i]);
    LVCOLUMNW column{};
    column.mask = LVCF_TEXT | LVCF_WIDTH | LVCF_SUBITEM;
    column.pszText = header.data();
    column.cx = kColumnWidths[i];
    column.iSubItem = static_cast<int>(i);
    ListView_InsertColumn(list_, static_cast<int>(i), &column);
  }
  status_ = CreateWindowExW(0, STATUSCLASSNAMEW, L"", WS_CHILD | WS_VISIBLE | SBARS_SIZEGRIP, 0, 0, 0, 0, window_,
                            nullptr, instance, nullptr);
  for (HWND control : {caption_, list_, status_})
    SendMessageW(control, WM_SETFONT, reinterpret_cast<WPARAM>(font_), FALSE);
}

// A status bar keeps the texts of the parts it has: they are set again after its parts change.
void HostWindow::showStatus(int width) {
  // The parts are given by their right edges, and -1 means up to the window's edge. A width of 900
  // puts the module's text in 0 to 600 and the database's in the rest.
  int parts[] = {width * 2 / 3, -1};
  SendMessageW(status_, SB_SETPARTS, 2, reinterpret_cast<LPARAM>(parts));
  const std::wstring moduleState =
      toUtf16(module_.loaded() ? std::string("模块 077 已加载") : "模块 077 未加载：" + moduleProblem_);
  const std::wstring database = toUtf16(databaseText_);
  SendMessageW(status_, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(moduleState.c_str()));
  SendMessageW(status_, SB_SETTEXTW, 1, reinterpret_cast<LPARAM>(database.c_str()));
}

void HostWindow::layOut() {
  RECT client{};
  GetClientRect(window_, &client);
  // On WM_SIZE a status bar places itself along the parent's bottom edge, so this must precede the
  // measuring of its height below.
  SendMessageW(status_, WM_SIZE, 0, 0);
  RECT bar{};
  GetWindowRect(status_, &bar);
  const int statusHeight = bar.bottom - bar.top;
  // The database's part of the status bar keeps the right third.
  showStatus(client.right);
  const int captionHeight = 20;
  MoveWindow(caption_, kMargin, kMargin, client.right - 2 * kMargin, captionHeight, TRUE);
  // Gives 8 + 20 + 4 = 32. The list then runs from there down to 8 pixels above the status bar.
  const int top = kMargin + captionHeight + 4;
  MoveWindow(list_, kMargin, top, client.right - 2 * kMargin, client.bottom - statusHeight - top - kMargin, TRUE);
  // The title column takes the room the other columns leave.
  RECT inside{};
  // Measured after the list has moved, so that borders and a scroll bar are already taken off. The
  // other columns need 60 + 110 + 140 + 140 = 450: an inner width of 960 leaves 510 for the title,
  // while 500 would leave 50 and is raised to 120, so the list scrolls sideways.
  GetClientRect(list_, &inside);
  int others = 0;
  for (int i = 0; i < 5; ++i)
    if (i != 1) others += kColumnWidths[i];
  ListView_SetColumnWidth(list_, 1, std::max(120, static_cast<int>(inside.right) - others));
}

void HostWindow::setTitle() {
  std::string title = lookup(mysqlOf(mysql_), "SELECT `标题` FROM host_titles WHERE `菜单编号`=''").value_or("");
  if (title.empty()) title = "办公自动化系统";
  SetWindowTextW(window_, toUtf16(title + " — " + employeeName_ + "（" + employee_ + "）").c_str());
}

LRESULT CALLBACK HostWindow::procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null once the destructor has cleared it; such messages get the default treatment.
  auto* self = reinterpret_cast<HostWindow*>(GetWindowLongPtrW(window, GWLP_USERDATA));
  if (self == nullptr) return DefWindowProcW(window, message, wParam, lParam);
  // No C++ exception may leave a window procedure: it would end the process.
  try {
    return self->handle(message, wParam, lParam);
  } catch (const std::exception& problem) {
    warn("oa-host", problem.what());
  } catch (...) {
    warn("oa-host", "unexpected error");
  }
  return 0;
}

LRESULT HostWindow::handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_SIZE:
      layOut();
      return 0;
    case WM_COMMAND:
      command(LOWORD(wParam));
      return 0;
    case WM_NOTIFY: {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      if (header->hwndFrom == list_ && header->code == NM_DBLCLK) {
        const auto* item = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        // A double click below the last row reports item -1 and must not open the ballot that
        // happens to be selected.
        if (item->iItem >= 0) openVote(selectedBallot());
      } else if (header->hwndFrom == list_ && header->code == LVN_KEYDOWN &&
                 reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey == VK_RETURN) {
        openVote(selectedBallot());
      }
      return 0;
    }
    case WM_SETFOCUS:
      // Passes the focus on to the list, so that the arrow keys and Enter work when the window is
      // activated.
      SetFocus(list_);
      return 0;
    case WM_DESTROY:
      // Tells the destructor that the window is already gone and makes refreshLatestVotes return
      // early. The posted quit message ends the message loop.
      window_ = nullptr;
      PostQuitMessage(0);
      return 0;
    default:
      return DefWindowProcW(window_, message, wParam, lParam);
  }
}

void HostWindow::command(int id) {
  switch (id) {
    case kManage:
      openVoteManagement();
      break;
    case kOpenLatest:
      openLatestVote();
      break;
    case kRefreshLatest:
      refreshLatestVotes();
      break;
    case kQuit:
      // Leads to WM_DESTROY, and so to the same ending as closing the window.
      DestroyWindow(window_);
      break;
    case kAbout:
      showAbout();
      break;
    default:
      break;
  }
}

std::int32_t HostWindow::selectedBallot() const {
  // Starting from -1 searches from the first row. The list allows one selection, so the first
  // match is the only one; the id comes from the lParam stored by showLatestVoteRows, and 0 means
  // nothing is selected or the read failed.
  const int row = ListView_GetNextItem(list_, -1, LVNI_SELECTED);
  if (row < 0) return 0;
  LVITEMW item{};
  item.mask = LVIF_PARAM;
  item.iItem = row;
  if (!ListView_GetItem(list_, &item)) return 0;
  return static_cast<std::int32_t>(item.lParam);
}

// Asked before any module window, as on the Linux host: a lost connection is said in the
// host's words instead of the module's rights message.
bool HostWindow::databaseAnswersForModule() {
  if (readAll(mysqlOf(mysql_), "SELECT 1")) return true;
  warn("投票管理", std::string(kNoDatabaseText));
  return false;
}

void HostWindow::openVoteManagement() {
  if (!module_.loaded() || !databaseAnswersForModule()) return;
  // The module is given GB18030 text; the strings are kept in locals so that their pointers hold
  // during the call.
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(report::kMenuNumber);
  module_.外部接口_投票管理(mysql_, employee.c_str(), menu.c_str());
  refreshLatestVotes();
}

// Asks the ballot id, the selected row's to begin with, as the Linux host asks it.
void HostWindow::openLatestVote() {
  const std::int32_t selected = selectedBallot();
  // The suggested number is 1 when no row is selected, as 0 is no ballot. An empty answer opens
  // nothing.
  if (std::optional<std::int32_t> id = askNumber(window_, "最新投票", "投票编号：", selected != 0 ? selected : 1))
    openVote(*id);
}

void HostWindow::openVote(std::int32_t id) {
  if (!module_.loaded() || id == 0 || !databaseAnswersForModule()) return;
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(report::kMenuNumber);
  module_.外部接口_最新投票(mysql_, employee.c_str(), menu.c_str(), id);
  refreshLatestVotes();
}

void HostWindow::refreshLatestVotes() {
  // window_ is null before create and after WM_DESTROY. The methods that open a module window end
  // here, and the window may have been closed by then.
  if (!module_.loaded() || window_ == nullptr) return;
  std::string employee = text::toGb18030(employee_);
  module_.外部接口_刷新最新投票(mysql_, employee.c_str(), tableHandle());
  showLatestVoteRows();
}

// The ballot selected before stays selected when it is still listed.
void HostWindow::showLatestVoteRows() {
  // Must be read before the rows are deleted, since the selection goes with them.
  const std::int32_t selected = selectedBallot();
  ListView_DeleteAllItems(list_);
  int at = 0;
  for (const LatestVoteRow& row : latestVoteRows(mysqlOf(mysql_), tableHandle())) {
    std::wstring first = toUtf16(row.cells.empty() ? std::string() : row.cells[0]);
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_PARAM;
    item.iItem = at;
    item.pszText = first.data();
    item.lParam = row.id;
    // Inserting sets only the first column's text and the id; the remaining cells are filled in
    // afterwards by the index returned here.
    const int index = ListView_InsertItem(list_, &item);
    for (std::size_t c = 1; c < row.cells.size(); ++c) {
      std::wstring cell = toUtf16(row.cells[c]);
      ListView_SetItemText(list_, index, static_cast<int>(c), cell.data());
    }
    // The test for 0 keeps a row without an id from being selected when nothing was selected
    // before. If ballot 12 was selected and has moved from row 0 to row 3, row 3 is selected and
    // scrolled into view.
    if (row.id == selected && selected != 0) {
      ListView_SetItemState(list_, index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      ListView_EnsureVisible(list_, index, FALSE);
    }
    ++at;
  }
}

// The version line is left out altogether when the module is not loaded, lacks the function or
// returns an empty text.
void HostWindow::showAbout() {
  std::string version;
  if (module_.loaded() && module_.系统接口_取版本信息 != nullptr)
    version = text::fromGb18030(module_.系统接口_取版本信息());
  inform("关于 oa-host", "oa-host：办公自动化系统的参考宿主（Windows）\n" +
                             (version.empty() ? std::string() : version + "\n") + databaseText_);
}

}  // namespace oahost::app
