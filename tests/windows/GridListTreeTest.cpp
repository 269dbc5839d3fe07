// The grid, list view and tree view on their Win32 windows: what only the window system shows —
// the grid's edit box taking typed characters, the list asking for the texts of the rows it
// shows, a click on a tree item's tick box or a heading's fold mark, the tree's last column filling its width — and a
// list of 100 000 entries filled and shown.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <string>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"

namespace {

HWND hwndOf(const toolkit::Control& control) { return reinterpret_cast<HWND>(control.handle()); }

// An item's rectangle in a list view: its whole row, icon place or label (part: LVIR_…).
RECT itemRect(HWND items, int item, int part) {
  RECT rect{};
  rect.left = part;
  SendMessageW(items, LVM_GETITEMRECT, item, reinterpret_cast<LPARAM>(&rect));
  return rect;
}

class Shown : public ::testing::Test {
 protected:
  ~Shown() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
  void show() {
    window.showModeless();
    ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Controls", {40, 40, 360, 260}};
};

// The characters typed into a text cell go through the cell's edit box; Enter keeps them, Esc
// drops them.
TEST_F(Shown, TypedCharactersEditTheCurrentTextCell) {
  auto& grid = window.create<toolkit::Grid>("options", {8, 8, 300, 120});
  grid.setColumnCount(2);
  grid.setRowCount(3);
  grid.setCellText(1, 1, "旧");
  int changes = 0;
  grid.onCellChanged = [&] { ++changes; };
  show();
  grid.setCurrentCell(1, 1);
  grid.setFocus();
  for (const wchar_t typed : std::wstring(L"选项A")) PostMessageW(hwndOf(grid), WM_CHAR, typed, 1);
  toolkit::processEvents();
  HWND box = GetFocus();
  ASSERT_NE(box, hwndOf(grid)) << "no edit box took the focus";
  EXPECT_EQ(GetParent(box), hwndOf(grid));
  toolkit::testing::pressKey(window, toolkit::testing::Key::Enter);
  EXPECT_EQ(grid.cellText(1, 1), "选项A");
  EXPECT_EQ(changes, 1);
  EXPECT_EQ(GetFocus(), hwndOf(grid));

  grid.setCurrentCell(2, 1);
  PostMessageW(hwndOf(grid), WM_CHAR, L'x', 1);
  toolkit::processEvents();
  toolkit::testing::pressKey(window, toolkit::testing::Key::Escape);
  EXPECT_EQ(grid.cellText(2, 1), "");
  EXPECT_EQ(changes, 1);
  EXPECT_TRUE(window.isOpen()) << "Esc in the edit box is not the window's close request";
}

// The list view is a virtual comctl32 list: it holds no texts and asks for those it shows.
TEST_F(Shown, TheListShowsItsEntriesTexts) {
  auto& list = window.create<toolkit::ListView>("列表", {8, 8, 300, 200});
  list.insertColumn(0, "标题", 150);
  list.insertColumn(1, "状态", 100);
  for (int i = 0; i < 30; ++i) list.setEntryText(list.addEntry("第" + std::to_string(i) + "项"), 1, "进行中");
  show();
  HWND items = hwndOf(list);
  EXPECT_NE(GetWindowLongW(items, GWL_STYLE) & LVS_OWNERDATA, 0);
  EXPECT_EQ(SendMessageW(items, LVM_GETITEMCOUNT, 0, 0), 30);
  wchar_t text[64] = {};
  LVITEMW item{};
  item.iSubItem = 1;
  item.pszText = text;
  item.cchTextMax = 64;
  SendMessageW(items, LVM_GETITEMTEXTW, 7, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"进行中");
  item.iSubItem = 0;
  SendMessageW(items, LVM_GETITEMTEXTW, 7, reinterpret_cast<LPARAM>(&item));
  EXPECT_STREQ(text, L"第7项");

  // A click on a row selects it; removing an entry before it keeps the same entry selected.
  const RECT row = itemRect(items, 3, LVIR_BOUNDS);
  int raised = 0;
  list.onSelectionChanged = [&] { ++raised; };
  toolkit::testing::click(list, row.left + 20, (row.top + row.bottom) / 2);
  EXPECT_EQ(list.selectedIndex(), 3);
  EXPECT_EQ(raised, 1);
  list.removeEntry(0);
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(list.entryText(2, 0), "第3项");
  EXPECT_EQ(raised, 1);
}

// A click on a tickable item's box ticks it, as the user's road; the box of an item without one
// is not there to click.
TEST_F(Shown, AClickOnATreeItemsBoxTicksIt) {
  auto& tree = window.create<toolkit::TreeView>("tree", {8, 8, 300, 200});
  tree.addColumn("姓名", 150);
  const int group = tree.addItem(0, "财务部");
  const int person = tree.addItem(group, "张伟");
  tree.setItemCheckable(person, true);
  tree.expandAll();
  int ticks = 0;
  tree.onItemChecked = [&] { ++ticks; };
  show();
  toolkit::processEvents();
  HWND items = hwndOf(tree);
  ASSERT_EQ(SendMessageW(items, LVM_GETITEMCOUNT, 0, 0), 2);
  const RECT label = itemRect(items, 1, LVIR_LABEL);
  // The state image sits just left of the item's icon place.
  LVHITTESTINFO hit{};
  for (int x = 0; x < label.left && (hit.flags & LVHT_ONITEMSTATEICON) == 0; ++x) {
    hit = LVHITTESTINFO{};
    hit.pt = POINT{x, (label.top + label.bottom) / 2};
    SendMessageW(items, LVM_SUBITEMHITTEST, 0, reinterpret_cast<LPARAM>(&hit));
  }
  ASSERT_NE(hit.flags & LVHT_ONITEMSTATEICON, 0u) << "no tick box on the tickable item";
  toolkit::testing::click(tree, hit.pt.x, hit.pt.y);
  EXPECT_TRUE(tree.isItemChecked(person));
  EXPECT_EQ(ticks, 1);
  // The child is indented under its group.
  const RECT groupLabel = itemRect(items, 0, LVIR_LABEL);
  EXPECT_GT(label.left, groupLabel.left);
}

// A heading with children shows a mark left of its text, as Qt's tree does; a click on it folds
// the children away and a second one brings them back.
TEST_F(Shown, AClickOnAHeadingsMarkFoldsIt) {
  auto& tree = window.create<toolkit::TreeView>("tree", {8, 8, 300, 200});
  tree.addColumn("姓名", 150);
  const int group = tree.addItem(0, "财务部");
  for (const char* name : {"张伟", "李娜"}) tree.setItemCheckable(tree.addItem(group, name), true);
  tree.expandAll();
  show();
  toolkit::processEvents();
  HWND items = hwndOf(tree);
  ASSERT_EQ(SendMessageW(items, LVM_GETITEMCOUNT, 0, 0), 3);
  const RECT icon = itemRect(items, 0, LVIR_ICON);
  POINT mark{icon.left - 8, (icon.top + icon.bottom) / 2};
  // The mark's place is not all background.
  POINT inWindow = mark;
  MapWindowPoints(items, reinterpret_cast<HWND>(window.handle()), &inWindow, 1);
  const toolkit::testing::Picture shot = toolkit::testing::picture(window);
  const std::uint32_t background = shot.at(inWindow.x - 7, icon.top + 1 + (inWindow.y - mark.y));
  int drawn = 0;
  for (int dy = -3; dy <= 3; ++dy)
    for (int dx = -4; dx <= 4; ++dx) drawn += shot.at(inWindow.x + dx, inWindow.y + dy) != background ? 1 : 0;
  EXPECT_GT(drawn, 5) << "no fold mark drawn";
  toolkit::testing::click(tree, mark.x, mark.y);
  EXPECT_EQ(SendMessageW(items, LVM_GETITEMCOUNT, 0, 0), 1);
  toolkit::testing::click(tree, mark.x, mark.y);
  EXPECT_EQ(SendMessageW(items, LVM_GETITEMCOUNT, 0, 0), 3);
  EXPECT_FALSE(tree.isItemChecked(tree.childItems(group)[0]));
}

// As on Qt, the tree's last column takes the width the others leave as the tree grows, and keeps
// at least its own width when the tree is narrower.
TEST_F(Shown, TheTreesLastColumnFillsItsWidth) {
  auto& tree = window.create<toolkit::TreeView>("tree", {8, 8, 300, 200});
  tree.addColumn("姓名", 120);
  tree.addColumn("员工编号", 80);
  show();
  HWND items = hwndOf(tree);
  auto width = [&](int column) { return static_cast<int>(SendMessageW(items, LVM_GETCOLUMNWIDTH, column, 0)); };
  auto clientWidth = [&] {
    RECT r{};
    GetClientRect(items, &r);
    return static_cast<int>(r.right);
  };
  struct Case {
    int treeWidth;
    bool fills;  // else the last column keeps its own 80
  };
  for (const Case c : {Case{300, true}, Case{520, true}, Case{150, false}, Case{300, true}}) {
    tree.move(8, 8, c.treeWidth, 200);
    toolkit::processEvents();
    EXPECT_EQ(width(0), 120) << c.treeWidth;
    EXPECT_EQ(width(1), c.fills ? clientWidth() - 120 : 80) << c.treeWidth;
  }
}

// The manager's list of 100 000 ballots: filled and shown, with its last entry selected.
TEST_F(Shown, AHundredThousandEntriesFillAndShow) {
  constexpr int kEntries = 100000;
  auto& list = window.create<toolkit::ListView>("列表", {8, 8, 300, 200});
  list.insertColumn(0, "标题", 150);
  list.insertColumn(1, "状态", 100);
  show();
  const auto start = std::chrono::steady_clock::now();
  list.reserveEntries(kEntries);
  for (int i = 0; i < kEntries; ++i) {
    const int entry = list.addEntry("投票" + std::to_string(i));
    list.setEntryText(entry, 1, "进行中");
    list.setEntryValue(entry, i);
  }
  const auto filled = std::chrono::steady_clock::now();
  list.select(kEntries - 1);
  UpdateWindow(hwndOf(list));
  toolkit::processEvents();
  const auto shown = std::chrono::steady_clock::now();
  using Ms = std::chrono::duration<double, std::milli>;
  std::printf("list view: %d entries filled in %.1f ms, the last selected and shown in %.1f ms\n", kEntries,
              Ms(filled - start).count(), Ms(shown - filled).count());
  EXPECT_EQ(SendMessageW(hwndOf(list), LVM_GETITEMCOUNT, 0, 0), kEntries);
  EXPECT_EQ(list.selectedIndex(), kEntries - 1);
  EXPECT_EQ(list.entryValue(list.selectedIndex()), kEntries - 1);
  EXPECT_GT(SendMessageW(hwndOf(list), LVM_GETTOPINDEX, 0, 0), kEntries - 20) << "the last entry is not in sight";
}

}  // namespace
