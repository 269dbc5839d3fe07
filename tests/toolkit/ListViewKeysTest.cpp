// The list view on Qt: the side arrows scroll its table sideways, a click selects the row under it,
// and rows are as tall as a tree view's rows of the same text.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTreeView>
#include <ostream>
#include <string>

#include "tests/toolkit/ListWindow.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace {

using toolkit::testing::Key;

// The fixture's list as Qt's item view.
QAbstractItemView* view() {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* items = qobject_cast<QAbstractItemView*>(widget); items && items->objectName() == "列表") return items;
  return nullptr;
}

using vote::testing::ListWindow;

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
