// The list view as a person drives it: the keys move the selection from entry to entry (Home and
// End to the ends, the side arrows leave it where it is), Tab leaves the list, a click selects
// the row under it, and rows are as tall as a tree view's rows of the same text.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <ostream>
#include <string>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace {

using toolkit::testing::Key;

constexpr int kEntries = 40;

class ListWindow : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"ListWindow", {40, 40, 400, 300}};
  toolkit::ListView& list = window.create<toolkit::ListView>("列表", {10, 10, 200, 180});
  toolkit::EditBox& after = window.create<toolkit::EditBox>("after", {10, 200, 100, 20});

  ListWindow() {
    list.insertColumn(0, "标题", 300);
    list.insertColumn(1, "状态", 120);
    for (int i = 0; i < kEntries; ++i) {
      const int entry = list.addEntry("第" + std::to_string(i) + "项");
      list.setEntryText(entry, 1, "进行中");
      list.setEntryValue(entry, 100 + i);
    }
    window.showModeless();
    toolkit::testing::waitUntilActive(window);
  }
  ~ListWindow() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }

  static QAbstractItemView* view() {
    for (QWidget* widget : QApplication::allWidgets())
      if (auto* items = qobject_cast<QAbstractItemView*>(widget); items && items->objectName() == "列表") return items;
    return nullptr;
  }
};

struct KeyRow {
  const char* name;
  int from;
  Key key;
  int selected;  // the entry selected after the key
};
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

class ListKeys : public ListWindow, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ListKeys, MoveTheSelectionAsInAList) {
  const KeyRow& row = GetParam();
  list.select(row.from);
  view()->setFocus();
  int raised = 0;
  list.onSelectionChanged = [&] { ++raised; };
  toolkit::testing::pressKey(window, row.key);
  EXPECT_EQ(list.selectedIndex(), row.selected);
  EXPECT_EQ(raised, row.selected == row.from ? 0 : 1);
  EXPECT_EQ(toolkit::testing::focusedControl(window), &list);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListKeys,
                         ::testing::Values(KeyRow{"down", 3, Key::Down, 4}, KeyRow{"up", 3, Key::Up, 2},
                                           KeyRow{"up_at_the_top", 0, Key::Up, 0},
                                           KeyRow{"down_at_the_bottom", kEntries - 1, Key::Down, kEntries - 1},
                                           KeyRow{"home", 17, Key::Home, 0}, KeyRow{"end", 3, Key::End, kEntries - 1},
                                           KeyRow{"left", 5, Key::Left, 5}, KeyRow{"right", 5, Key::Right, 5}),
                         vote::testing::RowName());

// The side arrows scroll a list wider than its place rather than moving into another column.
TEST_F(ListWindow, SideArrowsScrollSideways) {
  list.select(2);
  view()->setFocus();
  ASSERT_GT(view()->horizontalScrollBar()->maximum(), 0);
  toolkit::testing::pressKey(window, Key::Right);
  EXPECT_GT(view()->horizontalScrollBar()->value(), 0);
  toolkit::testing::pressKey(window, Key::Left);
  EXPECT_EQ(view()->horizontalScrollBar()->value(), 0);
  EXPECT_EQ(list.selectedIndex(), 2);
}

TEST_F(ListWindow, TabLeavesTheList) {
  list.select(1);
  view()->setFocus();
  toolkit::testing::pressKey(window, Key::Tab);
  EXPECT_EQ(toolkit::testing::focusedControl(window), &after);
  EXPECT_EQ(list.selectedIndex(), 1);
}

TEST_F(ListWindow, AClickSelectsTheRowUnderIt) {
  QAbstractItemView* items = view();
  const QRect third = items->visualRect(items->model()->index(2, 0));
  ASSERT_TRUE(third.isValid());
  const QPoint at = items->viewport()->mapTo(items, third.center());
  toolkit::testing::click(list, at.x(), at.y());
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(list.entryValue(list.selectedIndex()), 102);
}

// Rows as tall as a tree view of the same font makes them, with the header showing the titles
// from the left at the widths set.
TEST_F(ListWindow, RowsAndHeaderLookAsInATreeView) {
  QAbstractItemView* items = view();
  QStandardItemModel texts(1, 1);
  texts.setItem(0, 0, new QStandardItem(QStringLiteral("第0项")));
  QTreeView tree;
  tree.setFont(items->font());
  tree.setUniformRowHeights(true);
  tree.setModel(&texts);
  const int treeRow = tree.visualRect(texts.index(0, 0)).height();
  ASSERT_GT(treeRow, 0);
  EXPECT_EQ(items->visualRect(items->model()->index(5, 0)).height(), treeRow);

  QHeaderView* top = nullptr;
  for (QHeaderView* h : items->findChildren<QHeaderView*>())
    if (h->orientation() == Qt::Horizontal) top = h;
  ASSERT_NE(top, nullptr);
  EXPECT_TRUE(top->isVisible());
  EXPECT_EQ(top->defaultAlignment(), Qt::AlignLeft | Qt::AlignVCenter);
  EXPECT_EQ(top->sectionSize(0), 300);
  EXPECT_EQ(top->sectionSize(1), 120);
  EXPECT_EQ(items->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("状态"));
}

}  // namespace
