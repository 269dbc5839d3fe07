// The list view on Win32: a virtual comctl32 list view (LVS_OWNERDATA) over the entries, which
// asks for the texts of the rows it shows; 100 000 entries cost no more than a few.
#include "toolkit/ListView.h"

#include "toolkit/ListEntries.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/ReportList.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {
namespace {

// Posted to the list when entries were appended: it is told their number once, afterwards.
constexpr UINT kAnnounce = WM_APP + 0x77;
// Posted when the list's selection changed: a move is an unselect and a select, seen as one.
constexpr UINT kSelectionMoved = WM_APP + 0x79;

struct ListViewImpl : Control::Impl {
  ListViewImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, WC_LISTVIEWW, win32::kReportListStyle, WS_EX_CLIENTEDGE) {
    win32::initReportList(hwnd);
  }

  // The list learns of appended entries before it is next used.
  void announce() {
    const int count = entries.count();
    if (announced == count) return;
    announced = count;
    win32::setReportRowCount(hwnd, count);
  }

  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == kAnnounce) {
      announce();
      result = 0;
      return true;
    }
    if (message == kSelectionMoved) {
      selectionPosted = false;
      raiseIfChanged();
      result = 0;
      return true;
    }
    if (message == WM_SETFOCUS) {
      announce();
      markFirstCurrent();
      return Impl::onMessage(message, wParam, lParam, result);
    }
    if (message == WM_KEYDOWN && wParam == VK_SPACE && !modifierHeld()) {
      // Space selects the entry the keys stand on, as a click on it would.
      const int row = focusedRow();
      if (row >= 0 && row != win32::selectedReportRow(hwnd)) win32::selectReportRow(hwnd, row);
      result = 0;
      return true;
    }
    if (message == WM_CHAR && wParam == L' ') {
      // The space was Space's selection, not the start of a search by typed letters.
      result = 0;
      return true;
    }
    if (message == WM_KEYDOWN && (wParam == VK_LEFT || wParam == VK_RIGHT)) {
      // The side arrows scroll sideways; the selection stays.
      SendMessageW(hwnd, WM_HSCROLL, wParam == VK_LEFT ? SB_LINELEFT : SB_LINERIGHT, 0);
      result = 0;
      return true;
    }
    if (message == WM_PAINT) announce();
    return Impl::onMessage(message, wParam, lParam, result);
  }

  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  void raiseIfChanged();
  static bool modifierHeld() {
    return GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0 || GetKeyState(VK_SHIFT) < 0;
  }
  int focusedRow() const {
    if (hwnd == nullptr) return -1;
    const int row = static_cast<int>(SendMessageW(hwnd, LVM_GETNEXTITEM, static_cast<WPARAM>(-1), LVNI_FOCUSED));
    return entries.isEntry(row) ? row : -1;
  }
  // A list that gets the keyboard focus with none of its entries marked for the keys marks the
  // first, without selecting it, so that the arrow keys and Space start from the top.
  void markFirstCurrent() {
    if (entries.count() == 0 || focusedRow() >= 0) return;
    QuietScope quietly(quiet);
    LVITEMW first{};
    first.stateMask = LVIS_FOCUSED;
    first.state = LVIS_FOCUSED;
    SendMessageW(hwnd, LVM_SETITEMSTATE, 0, reinterpret_cast<LPARAM>(&first));
  }
  // The user's selection is reported once the list has finished changing it.
  void selectionChanged() {
    if (quiet > 0 || selectionPosted || hwnd == nullptr) return;
    selectionPosted = PostMessageW(hwnd, kSelectionMoved, 0, 0) != 0;
  }

  ListEntries entries;
  int announced = 0;  // entries the list has been told about
  bool selectionPosted = false;
  ListView* list = nullptr;
};

ListViewImpl& implOf(const ListView& list) { return static_cast<ListViewImpl&>(list.impl()); }

int selectedRow(const ListViewImpl& d) {
  const int row = win32::selectedReportRow(d.hwnd);
  return d.entries.isEntry(row) ? row : -1;
}

// Takes note of the entry selected now; true when it is another one than before.
bool takeSelection(ListViewImpl& d) { return d.entries.noteSelection(selectedRow(d)); }

void ListViewImpl::raiseIfChanged() {
  if (takeSelection(*this) && list != nullptr && list->onSelectionChanged) win32::runHandler(list->onSelectionChanged);
}

bool ListViewImpl::onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message != WM_NOTIFY) return Impl::onReflected(message, wParam, lParam, result);
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  switch (header->code) {
    case LVN_GETDISPINFOW: {
      auto* request = reinterpret_cast<NMLVDISPINFOW*>(lParam);
      const int row = request->item.iItem;
      if (entries.isEntry(row) && request->item.iSubItem >= 0) {
        const std::string* text = entries.entry(row).textIfAny(static_cast<std::size_t>(request->item.iSubItem));
        win32::answerText(*request, text != nullptr ? *text : std::string());
      }
      result = 0;
      return true;
    }
    case LVN_ITEMCHANGED: {
      const auto* change = reinterpret_cast<const NMLISTVIEW*>(lParam);
      if ((change->uChanged & LVIF_STATE) != 0 && ((change->uOldState ^ change->uNewState) & LVIS_SELECTED) != 0)
        selectionChanged();
      result = 0;
      return true;
    }
    case LVN_ODSTATECHANGED:
      selectionChanged();
      result = 0;
      return true;
    default:
      return false;
  }
}

}  // namespace

ListView::ListView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ListViewImpl>(window, std::move(name), geometry, parent)) {
  implOf(*this).list = this;
}

void ListView::insertColumn(int index, const std::string& title, int width) {
  ListViewImpl& d = implOf(*this);
  const int place = d.entries.columnPlace(index);
  d.announce();
  d.entries.insertColumn(place, ListColumn{title, width});
  win32::insertReportColumn(d.hwnd, place, title, width);
  if (d.hwnd != nullptr) InvalidateRect(d.hwnd, nullptr, FALSE);
}

int ListView::columnCount() const { return implOf(*this).entries.columnCount(); }

std::string ListView::columnTitle(int column) const {
  const ListEntries& entries = implOf(*this).entries;
  return entries.isColumn(column) ? entries.columns()[static_cast<std::size_t>(column)].title : std::string();
}

int ListView::columnWidth(int column) const {
  const ListEntries& entries = implOf(*this).entries;
  return entries.isColumn(column) ? entries.columns()[static_cast<std::size_t>(column)].width : 0;
}

int ListView::addEntry(const std::string& text) { return addEntry(std::string(text)); }

int ListView::addEntry(std::string&& text) {
  ListViewImpl& d = implOf(*this);
  if (d.announced == d.entries.count() && d.hwnd != nullptr) PostMessageW(d.hwnd, kAnnounce, 0, 0);
  return d.entries.add(std::move(text));
}

void ListView::reserveEntries(int count) { implOf(*this).entries.reserve(count); }

void ListView::setEntryText(int entry, int column, const std::string& text) {
  ListViewImpl& d = implOf(*this);
  if (d.entries.setText(entry, column, text) && entry < d.announced && d.hwnd != nullptr)
    SendMessageW(d.hwnd, LVM_REDRAWITEMS, entry, entry);
}

std::string ListView::entryText(int entry, int column) const { return implOf(*this).entries.text(entry, column); }

void ListView::setEntryValue(int entry, std::int32_t value) { implOf(*this).entries.setValue(entry, value); }

std::int32_t ListView::entryValue(int entry) const { return implOf(*this).entries.value(entry); }

int ListView::entryCount() const { return implOf(*this).entries.count(); }

// Removing an entry in code is not a selection: when it was the selected one, nothing is
// selected afterwards and no selection event is raised.
void ListView::removeEntry(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!d.entries.isEntry(entry)) return;
  {
    QuietScope quiet(d.quiet);
    d.announce();
    const int selected = selectedRow(d);
    d.entries.remove(entry);
    d.announced = d.entries.count();
    // The list moves its selection and focus marks down with the rows after the entry.
    if (d.hwnd != nullptr) SendMessageW(d.hwnd, LVM_DELETEITEM, static_cast<WPARAM>(entry), 0);
    win32::setReportRowCount(d.hwnd, d.announced);
    if (selected == entry) win32::selectReportRow(d.hwnd, -1);
  }
  takeSelection(d);
}

void ListView::clear() {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    d.entries.clear();
    d.announced = 0;
    if (d.hwnd != nullptr) SendMessageW(d.hwnd, LVM_DELETEALLITEMS, 0, 0);
  }
  d.raiseIfChanged();
}

int ListView::selectedIndex() const { return selectedRow(implOf(*this)); }

void ListView::select(int entry) {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    d.announce();
    win32::selectReportRow(d.hwnd, d.entries.isEntry(entry) ? entry : -1);
  }
  d.raiseIfChanged();
}

void ListView::ensureVisible(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!d.entries.isEntry(entry) || d.hwnd == nullptr) return;
  d.announce();
  SendMessageW(d.hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(entry), FALSE);
}

}  // namespace toolkit
