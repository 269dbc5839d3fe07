// The tree view on Win32. comctl32's tree view has no columns, and the chooser's grouped list
// needs them: the tree is a virtual list view in report view over its items in tree order,
// children indented under their parent, tick boxes as state images. The list view brings the
// header, the columns, the keys and the selection; the tree keeps which items show.
#include "toolkit/TreeView.h"

#include <algorithm>
#include <map>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/ReportList.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {
namespace {

// Posted to the list when items changed: it is given the rows to show once, afterwards.
constexpr UINT kRefresh = WM_APP + 0x78;
// The side of a tick box image in pixels, and also the width of the place for the fold mark.
constexpr int kBox = 16;

// Ids start at 1, so 0 is free to mean the top level as a parent, and no item elsewhere.
struct Item {
  int parent = 0;
  std::vector<int> children;
  std::vector<std::string> texts;
  std::int32_t value = 0;
  bool checkable = false;
  bool checked = false;
  bool hidden = false;
  bool expanded = false;
};

// One line of the list: an item's id and how many parents stand above it, from which the indent is
// made.
struct Row {
  int item;
  int depth;
};

// Tick boxes unticked and ticked (state images 1 and 2), drawn as the system draws check boxes.
HIMAGELIST tickImages() {
  // Image 0 of this list is state image 1, since state 0 means no image. The loop must therefore
  // add the unticked box first.
  HIMAGELIST images = ImageList_Create(kBox, kBox, ILC_COLOR24, 2, 0);
  HDC screen = GetDC(nullptr);
  HDC dc = CreateCompatibleDC(screen);
  for (bool ticked : {false, true}) {
    // Made from the screen's context, because a new memory context holds a monochrome bitmap and
    // would give another one.
    HBITMAP bitmap = CreateCompatibleBitmap(screen, kBox, kBox);
    HGDIOBJ old = SelectObject(dc, bitmap);
    RECT all{0, 0, kBox, kBox};
    FillRect(dc, &all, GetSysColorBrush(COLOR_WINDOW));
    RECT box{1, 1, kBox - 2, kBox - 2};
    DrawFrameControl(dc, &box, DFC_BUTTON, DFCS_BUTTONCHECK | DFCS_FLAT | (ticked ? DFCS_CHECKED : 0));
    // The bitmap has to leave the context before the image list reads it. The list takes a copy,
    // so the bitmap is then deleted.
    SelectObject(dc, old);
    ImageList_Add(images, bitmap, nullptr);
    DeleteObject(bitmap);
  }
  DeleteDC(dc);
  ReleaseDC(nullptr, screen);
  return images;
}

// Holds the items by id and, in rows, the flat sequence of those that show. Changes to the
// structure mark rows stale through changed(), and refresh() rebuilds them, either from the posted
// message or earlier when a method needs them. The list view stores no texts or ticks of its own:
// it asks for them row by row, and onReflected() answers from rows and items.
struct TreeViewImpl : Control::Impl {
  TreeViewImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, WC_LISTVIEWW, win32::kReportListStyle | LVS_NOCOLUMNHEADER,
             WS_EX_CLIENTEDGE) {
    win32::initReportList(hwnd);
    if (hwnd == nullptr) return;
    ticks = tickImages();
    SendMessageW(hwnd, LVM_SETIMAGELIST, LVSIL_STATE, reinterpret_cast<LPARAM>(ticks));
    // Makes the list ask for each row's tick box instead of storing it, so a tick is changed in
    // Item alone and the row redrawn.
    SendMessageW(hwnd, LVM_SETCALLBACKMASK, LVIS_STATEIMAGEMASK, 0);
  }
  ~TreeViewImpl() override {
    forgetWindow();
    if (ticks != nullptr) ImageList_Destroy(ticks);
  }

  Item* find(int id) {
    // Unlike items[id], this creates no entry for an unknown id. Id 0 is never in the map, so it
    // gives null too.
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
  }
  const Item* find(int id) const {
    auto it = items.find(id);
    return it == items.end() ? nullptr : &it->second;
  }

  // The rows are laid out again before the list is next used.
  void changed() {
    // Only the first change after a refresh posts a message: adding 500 items in a row leads to
    // one rebuild.
    if (!stale && hwnd != nullptr) PostMessageW(hwnd, kRefresh, 0, 0);
    stale = true;
  }

  void addRows(int parent, int depth) {
    // Goes depth first, so a parent stands directly before its children. With A unfolded over B
    // and a hidden C, and D after A, the rows are A at depth 0, B at 1 and D at 0.
    const std::vector<int>& ids = parent == 0 ? top : items[parent].children;
    for (int id : ids) {
      const Item& item = items[id];
      // Skips the item before going into its children, so hiding an item hides everything below
      // it.
      if (item.hidden) continue;
      rows.push_back(Row{id, depth});
      if (item.expanded) addRows(id, depth + 1);
    }
  }

  void refresh() {
    if (!stale) return;
    // Cleared first, so that a message the calls below send back into refresh() returns at once.
    stale = false;
    // The selected row number has meaning only with the old rows, so it is turned into an item id
    // before they are cleared.
    const int selected = win32::selectedReportRow(hwnd);
    const int selectedItem = selected >= 0 && selected < static_cast<int>(rows.size()) ? rows[selected].item : 0;
    rows.clear();
    addRows(0, 0);
    win32::setReportRowCount(hwnd, static_cast<int>(rows.size()));
    // The selection follows the item, not the row: if item 7 was on row 3 and an item above it
    // appears, row 4 is selected. If the item no longer shows, or nothing was selected, the result
    // is -1, as no row has item 0.
    int now = -1;
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].item == selectedItem) now = static_cast<int>(i);
    if (now != selected) win32::selectReportRow(hwnd, now);
    InvalidateRect(hwnd, nullptr, FALSE);
  }

  int rowOf(int id) {
    // Without this the number could belong to an outdated layout. An item that is hidden or lies
    // under a folded parent has no row and gives -1.
    refresh();
    for (std::size_t i = 0; i < rows.size(); ++i)
      if (rows[i].item == id) return static_cast<int>(i);
    return -1;
  }

  void repaintItem(int id) {
    // While stale, a refresh is due that repaints the whole list anyway.
    if (stale || hwnd == nullptr) return;
    const int row = rowOf(id);
    if (row >= 0) SendMessageW(hwnd, LVM_REDRAWITEMS, row, row);
  }

  // The user's tick: raised unless code is changing the tree.
  void userToggles(int id) {
    Item* item = find(id);
    // The user can't tick in a disabled tree or an item without a box, whether by key or mouse.
    if (item == nullptr || !item->checkable || !IsWindowEnabled(hwnd)) return;
    item->checked = !item->checked;
    repaintItem(id);
    // Runs after the state is changed and redrawn, so the handler reads the new tick.
    if (quiet == 0 && tree != nullptr && tree->onItemChecked) win32::runHandler(tree->onItemChecked);
  }

  int rowItem(int row) const {
    // Gives 0 for -1 or a row past the end. As find(0) is null, callers can pass on a missing
    // selection or a missed hit test without checking it first.
    return row >= 0 && row < static_cast<int>(rows.size()) ? rows[static_cast<std::size_t>(row)].item : 0;
  }

  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // Returning true ends the message here with result; a break passes it on to Impl::onMessage().
    // Cases that use rows call refresh() first, since the posted kRefresh may still be waiting.
    switch (message) {
      case kRefresh:
        refresh();
        result = 0;
        return true;
      case WM_PAINT:
        refresh();
        break;
      case WM_SIZE:
        fitLastColumn();
        break;
      case WM_SETFOCUS:
        // Focused with nothing chosen, the tree stands on its first item, so that the keys
        // start there (the list view would take the first Down to reach it).
        refresh();
        if (win32::selectedReportRow(hwnd) < 0 && !rows.empty()) win32::selectReportRow(hwnd, 0);
        break;
      case WM_KEYDOWN:
        // Space ticks the selected item; the side arrows fold and unfold it.
        if (wParam == VK_SPACE || wParam == VK_LEFT || wParam == VK_RIGHT) {
          refresh();
          const int id = rowItem(win32::selectedReportRow(hwnd));
          if (Item* item = find(id)) {
            if (wParam == VK_SPACE) {
              userToggles(id);
            } else if (item->expanded != (wParam == VK_RIGHT) && !item->children.empty()) {
              toggleFold(id);
            }
          }
          // The key is taken even when nothing changed, so the list view does not scroll sideways
          // or act on Space itself.
          result = 0;
          return true;
        }
        break;
      case WM_CHAR:
        // The Space handled above also arrives as a character, which would otherwise start the
        // list view's search by typing.
        if (wParam == L' ') {
          result = 0;
          return true;
        }
        break;
      case WM_LBUTTONDOWN:
      case WM_LBUTTONDBLCLK: {
        refresh();
        LVHITTESTINFO hit{};
        // The casts to short keep the sign, so a coordinate of 0xFFFF is read as -1 and not 65535.
        hit.pt = POINT{static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam))};
        SendMessageW(hwnd, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
        const int id = rowItem(hit.iItem);
        // The list view knows nothing of the mark, which the tree draws itself, so the point is
        // compared with its rectangle here.
        if (hasFoldMark(id)) {
          const RECT mark = foldMark(hit.iItem);
          if (PtInRect(&mark, hit.pt)) {
            // Returning true keeps the click from the list view, so the focus and the selection
            // that it would set are set here.
            SetFocus(hwnd);
            win32::selectReportRow(hwnd, hit.iItem);
            toggleFold(id);
            result = 0;
            return true;
          }
        }
        // A double click counts here as well, so two quick clicks on a box toggle it twice. An
        // item with a tick box has no fold mark, so the two areas don't compete.
        if (id != 0 && (hit.flags & LVHT_ONITEMSTATEICON) != 0) {
          SetFocus(hwnd);
          win32::selectReportRow(hwnd, hit.iItem);
          userToggles(id);
          result = 0;
          return true;
        }
        if (id != 0 && message == WM_LBUTTONDBLCLK && !items[id].children.empty()) {
          toggleFold(id);
          result = 0;
          return true;
        }
        break;
      }
      default:
        break;
    }
    return Impl::onMessage(message, wParam, lParam, result);
  }

  // The last column takes the width the others leave, as on Qt, and never less than its own.
  void fitLastColumn() {
    if (hwnd == nullptr || widths.empty()) return;
    RECT client{};
    GetClientRect(hwnd, &client);
    const int last = static_cast<int>(widths.size()) - 1;
    int others = 0;
    for (int column = 0; column < last; ++column)
      others += static_cast<int>(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(column), 0));
    // With own widths of 100 and 80, a client width of 300 gives the last column 200, and one of
    // 150 gives it 80 rather than 50.
    const int width = std::max(widths.back(), static_cast<int>(client.right) - others);
    // A new width can show or hide a scroll bar and so bring another WM_SIZE; doing nothing for an
    // equal width ends that round.
    if (width != static_cast<int>(SendMessageW(hwnd, LVM_GETCOLUMNWIDTH, static_cast<WPARAM>(last), 0)))
      SendMessageW(hwnd, LVM_SETCOLUMNWIDTH, static_cast<WPARAM>(last), MAKELPARAM(width, 0));
  }

  // Where an item with children shows whether it is folded: the place left of its text, which a
  // tick box takes in an item that has one.
  RECT foldMark(int row) const {
    RECT icon{};
    // The message reads from left which part of the row is wanted, then overwrites the whole
    // rectangle with it.
    icon.left = LVIR_ICON;
    SendMessageW(hwnd, LVM_GETITEMRECT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&icon));
    return RECT{icon.left - kBox, icon.top, icon.left, icon.bottom};
  }

  bool hasFoldMark(int id) const {
    const Item* item = find(id);
    // Children count even when all of them are hidden, so such an item still has its mark.
    return decorated && item != nullptr && !item->checkable && !item->children.empty();
  }

  // A triangle pointing down when the children show, right when they are folded away, as Qt's.
  void drawFoldMark(HDC dc, int row) {
    const int id = rowItem(row);
    if (!hasFoldMark(id)) return;
    const RECT place = foldMark(row);
    // For a place from 16 to 32 the centre is 24, and the downward triangle reaches from 20 to 28.
    const int x = (place.left + place.right) / 2;
    const int y = (place.top + place.bottom) / 2;
    const POINT down[] = {{x - 4, y - 2}, {x + 4, y - 2}, {x, y + 2}};
    const POINT right[] = {{x - 2, y - 4}, {x - 2, y + 4}, {x + 2, y}};
    HGDIOBJ oldBrush = SelectObject(dc, GetSysColorBrush(COLOR_GRAYTEXT));
    HGDIOBJ oldPen = SelectObject(dc, GetStockObject(NULL_PEN));
    Polygon(dc, items[id].expanded ? down : right, 3);
    // The context belongs to the list view, so its own pen and brush go back. The system brush and
    // the stock pen must not be deleted.
    SelectObject(dc, oldPen);
    SelectObject(dc, oldBrush);
  }

  void toggleFold(int id) {
    // Needs the id of an existing item, as the index operator would add an empty one for any
    // other.
    items[id].expanded = !items[id].expanded;
    changed();
    // Rebuilds at once, so the caller sees the new rows; the posted message later finds nothing
    // stale and returns.
    refresh();
  }

  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW) {
      auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(lParam);
      switch (draw->nmcd.dwDrawStage) {
        case CDDS_PREPAINT:
          // Drawing goes in stages: this asks for a notice per row, the next for one after the row
          // is painted, and there the mark is drawn on top.
          result = decorated ? CDRF_NOTIFYITEMDRAW : CDRF_DODEFAULT;
          return true;
        case CDDS_ITEMPREPAINT:
          result = CDRF_NOTIFYPOSTPAINT;
          return true;
        case CDDS_ITEMPOSTPAINT:
          drawFoldMark(draw->nmcd.hdc, static_cast<int>(draw->nmcd.dwItemSpec));
          result = CDRF_DODEFAULT;
          return true;
        default:
          result = CDRF_DODEFAULT;
          return true;
      }
    }
    if (message != WM_NOTIFY || reinterpret_cast<const NMHDR*>(lParam)->code != LVN_GETDISPINFOW)
      return Impl::onReflected(message, wParam, lParam, result);
    auto* request = reinterpret_cast<NMLVDISPINFOW*>(lParam);
    result = 0;
    const int row = request->item.iItem;
    // A row outside rows gets no data, but the request still counts as handled.
    if (row < 0 || row >= static_cast<int>(rows.size())) return true;
    const Row& shown = rows[static_cast<std::size_t>(row)];
    const Item& item = items[shown.item];
    const auto column = static_cast<std::size_t>(std::max(request->item.iSubItem, 0));
    // An item stores texts only up to the last column that was set, so the columns after that
    // answer with an empty text.
    win32::answerText(*request, column < item.texts.size() ? item.texts[column] : std::string());
    if (request->item.iSubItem == 0) {
      // The extra step leaves room for the fold mark: a top item has indent 1 and its children 2,
      // or 0 and 1 without decoration.
      if ((request->item.mask & LVIF_INDENT) != 0) request->item.iIndent = shown.depth + (decorated ? 1 : 0);
      if ((request->item.mask & LVIF_IMAGE) != 0) request->item.iImage = I_IMAGENONE;
      if ((request->item.mask & LVIF_STATE) != 0) {
        request->item.stateMask |= LVIS_STATEIMAGEMASK;
        // State image 2 is the ticked box and 1 the unticked; 0 draws none for an item that can't
        // be ticked.
        request->item.state = (request->item.state & ~LVIS_STATEIMAGEMASK) |
                              (item.checkable ? INDEXTOSTATEIMAGEMASK(item.checked ? 2 : 1) : 0);
      }
    }
    return true;
  }

  // Null until the TreeView constructor sets it, because this object is built first.
  TreeView* tree = nullptr;
  std::vector<std::string> titles;
  std::vector<int> widths;  // as the columns were added
  // A map keeps pointers from find() valid while other items are added.
  std::map<int, Item> items;
  std::vector<int> top;
  std::vector<Row> rows;  // the items that show, in tree order
  // True while rows may not match items; set by changed() and cleared by refresh().
  bool stale = false;
  bool decorated = true;
  // Not reset by clear(), so an old id never comes to name a new item.
  int nextId = 1;
  HIMAGELIST ticks = nullptr;
};

// The cast holds because the TreeView constructor passes a TreeViewImpl to Control.
TreeViewImpl& implOf(const TreeView& view) { return static_cast<TreeViewImpl&>(view.impl()); }

}  // namespace

TreeView::TreeView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<TreeViewImpl>(window, std::move(name), geometry, parent)) {
  implOf(*this).tree = this;
}

void TreeView::addColumn(const std::string& title, int width) {
  TreeViewImpl& d = implOf(*this);
  d.titles.push_back(title);
  d.widths.push_back(std::max(width, 0));
  win32::insertReportColumn(d.hwnd, static_cast<int>(d.titles.size()) - 1, title, width);
  // The header row shows once the tree has a column.
  if (d.hwnd != nullptr && d.titles.size() == 1)
    SetWindowLongPtrW(d.hwnd, GWL_STYLE, GetWindowLongPtrW(d.hwnd, GWL_STYLE) & ~LVS_NOCOLUMNHEADER);
  // The column before it goes back to its own width; the new one fills what is left.
  if (d.hwnd != nullptr && d.widths.size() > 1)
    SendMessageW(d.hwnd, LVM_SETCOLUMNWIDTH, d.widths.size() - 2, MAKELPARAM(d.widths[d.widths.size() - 2], 0));
  // With 100 and then 80 in a client width of 300, the first column goes back to 100 and the new
  // one gets 200.
  d.fitLastColumn();
}

int TreeView::columnCount() const { return static_cast<int>(implOf(*this).titles.size()); }

std::string TreeView::columnTitle(int column) const {
  const TreeViewImpl& d = implOf(*this);
  if (column < 0 || column >= static_cast<int>(d.titles.size())) return {};
  return d.titles[static_cast<std::size_t>(column)];
}

int TreeView::addItem(int parent, const std::string& text) {
  TreeViewImpl& d = implOf(*this);
  // An unknown parent adds nothing and returns 0, which is never a valid id.
  if (parent != 0 && d.find(parent) == nullptr) return 0;
  const int id = d.nextId++;
  // A new item starts folded, so children added to it don't show until it is unfolded.
  Item item;
  item.parent = parent;
  item.texts.push_back(text);
  d.items.emplace(id, std::move(item));
  (parent == 0 ? d.top : d.items[parent].children).push_back(id);
  d.changed();
  return id;
}

void TreeView::setItemText(int item, int column, const std::string& text) {
  TreeViewImpl& d = implOf(*this);
  Item* it = d.find(item);
  if (it == nullptr || column < 0) return;
  // Setting column 2 of an item with one text grows it to three, with column 1 empty.
  if (it->texts.size() <= static_cast<std::size_t>(column)) it->texts.resize(static_cast<std::size_t>(column) + 1);
  it->texts[static_cast<std::size_t>(column)] = text;
  // A text doesn't change which rows show, so one row is redrawn and the layout kept.
  d.repaintItem(item);
}

std::string TreeView::itemText(int item, int column) const {
  const Item* it = implOf(*this).find(item);
  if (it == nullptr || column < 0 || static_cast<std::size_t>(column) >= it->texts.size()) return {};
  return it->texts[static_cast<std::size_t>(column)];
}

void TreeView::setItemValue(int item, std::int32_t value) {
  if (Item* it = implOf(*this).find(item)) it->value = value;
}

std::int32_t TreeView::itemValue(int item) const {
  const Item* it = implOf(*this).find(item);
  return it == nullptr ? 0 : it->value;
}

int TreeView::parentItem(int item) const {
  const Item* it = implOf(*this).find(item);
  return it == nullptr ? 0 : it->parent;
}

std::vector<int> TreeView::childItems(int parent) const {
  const TreeViewImpl& d = implOf(*this);
  // The ids come as a copy in the order they were added, hidden items included.
  if (parent == 0) return d.top;
  const Item* it = d.find(parent);
  return it == nullptr ? std::vector<int>() : it->children;
}

void TreeView::clear() {
  TreeViewImpl& d = implOf(*this);
  QuietScope quiet(d.quiet);
  d.items.clear();
  d.top.clear();
  d.changed();
  // Done at once rather than left to the posted message, so that rows keeps no ids of items that
  // are gone.
  d.refresh();
}

void TreeView::setItemCheckable(int item, bool checkable) {
  TreeViewImpl& d = implOf(*this);
  Item* it = d.find(item);
  if (it == nullptr) return;
  // Taking the box away also drops the tick, so a box given back later starts unticked.
  if (!checkable) it->checked = false;
  it->checkable = checkable;
  d.repaintItem(item);
}

bool TreeView::isItemCheckable(int item) const {
  const Item* it = implOf(*this).find(item);
  return it != nullptr && it->checkable;
}

void TreeView::setItemChecked(int item, bool checked) {
  TreeViewImpl& d = implOf(*this);
  Item* it = d.find(item);
  // An item must be made checkable first, or the tick is ignored. This path does not call
  // onItemChecked.
  if (it == nullptr || !it->checkable) return;
  it->checked = checked;
  d.repaintItem(item);
}

bool TreeView::isItemChecked(int item) const {
  const Item* it = implOf(*this).find(item);
  return it != nullptr && it->checkable && it->checked;
}

void TreeView::setItemHidden(int item, bool hidden) {
  TreeViewImpl& d = implOf(*this);
  Item* it = d.find(item);
  // Setting the same state again costs no rebuild.
  if (it == nullptr || it->hidden == hidden) return;
  it->hidden = hidden;
  d.changed();
}

bool TreeView::isItemHidden(int item) const {
  const Item* it = implOf(*this).find(item);
  return it != nullptr && it->hidden;
}

void TreeView::expandAll() {
  TreeViewImpl& d = implOf(*this);
  // Items without children are marked too, so children they get later show at once, while items
  // added later start folded.
  for (auto& [id, item] : d.items) item.expanded = true;
  d.changed();
}

void TreeView::setRootDecorated(bool decorated) {
  TreeViewImpl& d = implOf(*this);
  d.decorated = decorated;
  // Decoration changes the indent and the marks but not which rows show, so a repaint that asks
  // for them again is enough.
  if (d.hwnd != nullptr) InvalidateRect(d.hwnd, nullptr, FALSE);
}

void TreeView::userSetChecked(int item, bool checked) {
  TreeViewImpl& d = implOf(*this);
  Item* it = d.find(item);
  if (it == nullptr || !it->checkable || d.hwnd == nullptr || !IsWindowEnabled(d.hwnd)) return;
  // Does what a click on the box does: selects the row, then toggles through userToggles(), which
  // calls the handler. A box already in the wanted state is only selected.
  win32::selectReportRow(d.hwnd, d.rowOf(item));
  if (it->checked != checked) d.userToggles(item);
}

}  // namespace toolkit
