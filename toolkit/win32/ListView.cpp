// The list view on Win32: a virtual comctl32 list view (LVS_OWNERDATA) over the entries, which
// asks for the texts of the rows it shows; 100 000 entries cost no more than a few.
#include "toolkit/ListView.h"

#include <algorithm>
#include <array>
#include <vector>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/ReportList.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {
namespace {

// Posted to the list when entries were appended: it is told their number once, afterwards.
constexpr UINT kAnnounce = WM_APP + 0x77;
// Posted when the list's selection changed: a move is an unselect and a select, seen as one.
constexpr UINT kSelectionMoved = WM_APP + 0x79;

struct Column {
  std::string title;
  int width = 0;
};

// An entry's texts by column; the first two, which the lists here have, take no allocation of
// their own. Columns never written are empty.
struct Entry {
  std::array<std::string, 2> first;
  std::vector<std::string> more;  // columns 2 and on
  std::int32_t value = 0;
  long long serial = 0;  // tells one entry from another even after the indexes move

  std::string& text(std::size_t column) {
    if (column < first.size()) return first[column];
    const std::size_t at = column - first.size();
    if (more.size() <= at) more.resize(at + 1);
    return more[at];
  }
  const std::string* textIfAny(std::size_t column) const {
    if (column < first.size()) return &first[column];
    const std::size_t at = column - first.size();
    return at < more.size() ? &more[at] : nullptr;
  }
};

struct ListViewImpl : Control::Impl {
  ListViewImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, WC_LISTVIEWW, win32::kReportListStyle, WS_EX_CLIENTEDGE) {
    win32::initReportList(hwnd);
  }

  // The list learns of appended entries before it is next used.
  void announce() {
    const int count = static_cast<int>(entries.size());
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
  // The user's selection is reported once the list has finished changing it.
  void selectionChanged() {
    if (quiet > 0 || selectionPosted || hwnd == nullptr) return;
    selectionPosted = PostMessageW(hwnd, kSelectionMoved, 0, 0) != 0;
  }

  std::vector<Column> columns;
  std::vector<Entry> entries;
  int announced = 0;  // entries the list has been told about
  long long nextSerial = 1;
  long long selectedSerial = 0;  // 0: nothing selected
  bool selectionPosted = false;
  ListView* list = nullptr;
};

ListViewImpl& implOf(const ListView& list) { return static_cast<ListViewImpl&>(list.impl()); }

bool isEntry(const ListViewImpl& d, int entry) { return entry >= 0 && entry < static_cast<int>(d.entries.size()); }

bool isColumn(const ListViewImpl& d, int column) { return column >= 0 && column < static_cast<int>(d.columns.size()); }

int selectedRow(const ListViewImpl& d) {
  const int row = win32::selectedReportRow(d.hwnd);
  return isEntry(d, row) ? row : -1;
}

// Takes note of the entry selected now; true when it is another one than before.
bool takeSelection(ListViewImpl& d) {
  const int row = selectedRow(d);
  const long long serial = row < 0 ? 0 : d.entries[static_cast<std::size_t>(row)].serial;
  if (serial == d.selectedSerial) return false;
  d.selectedSerial = serial;
  return true;
}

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
      if (isEntry(*this, row) && request->item.iSubItem >= 0) {
        const std::string* text =
            entries[static_cast<std::size_t>(row)].textIfAny(static_cast<std::size_t>(request->item.iSubItem));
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
  const int count = static_cast<int>(d.columns.size());
  index = std::clamp(index, 0, count);
  d.announce();
  d.columns.insert(d.columns.begin() + index, Column{title, width});
  // Entry texts move right with the columns after the new one.
  if (index < count) {
    for (Entry& entry : d.entries) {
      for (int at = count; at > index; --at)
        entry.text(static_cast<std::size_t>(at)) = std::move(entry.text(static_cast<std::size_t>(at) - 1));
      entry.text(static_cast<std::size_t>(index)).clear();
    }
  }
  win32::insertReportColumn(d.hwnd, index, title, width);
  if (d.hwnd != nullptr) InvalidateRect(d.hwnd, nullptr, FALSE);
}

int ListView::columnCount() const { return static_cast<int>(implOf(*this).columns.size()); }

std::string ListView::columnTitle(int column) const {
  const ListViewImpl& d = implOf(*this);
  return isColumn(d, column) ? d.columns[static_cast<std::size_t>(column)].title : std::string();
}

int ListView::columnWidth(int column) const {
  const ListViewImpl& d = implOf(*this);
  return isColumn(d, column) ? d.columns[static_cast<std::size_t>(column)].width : 0;
}

int ListView::addEntry(const std::string& text) { return addEntry(std::string(text)); }

int ListView::addEntry(std::string&& text) {
  ListViewImpl& d = implOf(*this);
  Entry entry;
  entry.first[0] = std::move(text);
  entry.serial = d.nextSerial++;
  if (d.announced == static_cast<int>(d.entries.size()) && d.hwnd != nullptr) PostMessageW(d.hwnd, kAnnounce, 0, 0);
  d.entries.push_back(std::move(entry));
  return static_cast<int>(d.entries.size()) - 1;
}

void ListView::reserveEntries(int count) {
  if (count > 0) implOf(*this).entries.reserve(static_cast<std::size_t>(count));
}

void ListView::setEntryText(int entry, int column, const std::string& text) {
  ListViewImpl& d = implOf(*this);
  if (column < 0 || !isEntry(d, entry)) return;
  d.entries[static_cast<std::size_t>(entry)].text(static_cast<std::size_t>(column)) = text;
  if (entry < d.announced && d.hwnd != nullptr) SendMessageW(d.hwnd, LVM_REDRAWITEMS, entry, entry);
}

std::string ListView::entryText(int entry, int column) const {
  const ListViewImpl& d = implOf(*this);
  if (column < 0 || !isEntry(d, entry)) return {};
  const std::string* text = d.entries[static_cast<std::size_t>(entry)].textIfAny(static_cast<std::size_t>(column));
  return text != nullptr ? *text : std::string();
}

void ListView::setEntryValue(int entry, std::int32_t value) {
  ListViewImpl& d = implOf(*this);
  if (isEntry(d, entry)) d.entries[static_cast<std::size_t>(entry)].value = value;
}

std::int32_t ListView::entryValue(int entry) const {
  const ListViewImpl& d = implOf(*this);
  return isEntry(d, entry) ? d.entries[static_cast<std::size_t>(entry)].value : 0;
}

int ListView::entryCount() const { return static_cast<int>(implOf(*this).entries.size()); }

// Removing an entry in code is not a selection: when it was the selected one, nothing is
// selected afterwards and no selection event is raised.
void ListView::removeEntry(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!isEntry(d, entry)) return;
  {
    QuietScope quiet(d.quiet);
    d.announce();
    const int selected = selectedRow(d);
    d.entries.erase(d.entries.begin() + entry);
    d.announced = static_cast<int>(d.entries.size());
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
    win32::selectReportRow(d.hwnd, isEntry(d, entry) ? entry : -1);
  }
  d.raiseIfChanged();
}

void ListView::ensureVisible(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!isEntry(d, entry) || d.hwnd == nullptr) return;
  d.announce();
  SendMessageW(d.hwnd, LVM_ENSUREVISIBLE, static_cast<WPARAM>(entry), FALSE);
}

}  // namespace toolkit
