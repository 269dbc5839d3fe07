// The tree view's items: ids that stay their own, parents and children in order, texts and
// values by column, ticks that only the user's road reports, hidden items, clearing, and the keys
// that move through the items and tick them.
#include <gtest/gtest.h>

#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace {

class TreeItems : public ::testing::Test {
 protected:
  TreeItems() {
    tree.addColumn("姓名", 120);
    tree.addColumn("部门", 80);
    group = tree.addItem(0, "财务部");
    first = tree.addItem(group, "张伟");
    second = tree.addItem(group, "李娜");
    tree.setItemText(second, 1, "财务部");
    tree.setItemValue(second, 42);
    tree.onItemChecked = [this] { ++ticks; };
    tree.expandAll();
    window.showModeless();
    toolkit::processEvents();
  }
  ~TreeItems() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"TreeWindow", {40, 40, 320, 240}};
  toolkit::TreeView& tree = window.create<toolkit::TreeView>("tree", {10, 10, 280, 200});
  int group = 0;
  int first = 0;
  int second = 0;
  int ticks = 0;
};

TEST_F(TreeItems, HoldItsItemsUnderOneAnother) {
  EXPECT_EQ(tree.columnCount(), 2);
  EXPECT_EQ(tree.columnTitle(1), "部门");
  EXPECT_EQ(tree.childItems(0), std::vector<int>{group});
  EXPECT_EQ(tree.childItems(group), (std::vector<int>{first, second}));
  EXPECT_EQ(tree.parentItem(second), group);
  EXPECT_EQ(tree.parentItem(group), 0);
  EXPECT_EQ(tree.itemText(second, 0), "李娜");
  EXPECT_EQ(tree.itemText(second, 1), "财务部");
  EXPECT_EQ(tree.itemValue(second), 42);
  EXPECT_EQ(tree.addItem(999, "无"), 0) << "an unknown parent";
  tree.setItemHidden(first, true);
  EXPECT_TRUE(tree.isItemHidden(first));
  EXPECT_EQ(tree.childItems(group).size(), 2u) << "a hidden item is still a child";
  tree.clear();
  EXPECT_TRUE(tree.childItems(0).empty());
  EXPECT_EQ(tree.itemText(second, 0), "");
  EXPECT_GT(tree.addItem(0, "新"), second) << "ids are not given twice";
}

TEST_F(TreeItems, OnlyTheUsersTicksAreReported) {
  tree.setItemChecked(first, true);
  EXPECT_FALSE(tree.isItemChecked(first)) << "not tickable yet";
  tree.setItemCheckable(first, true);
  EXPECT_TRUE(tree.isItemCheckable(first));
  tree.setItemChecked(first, true);
  EXPECT_TRUE(tree.isItemChecked(first));
  EXPECT_EQ(ticks, 0);

  tree.userSetChecked(first, false);
  EXPECT_FALSE(tree.isItemChecked(first));
  EXPECT_EQ(ticks, 1);
  tree.userSetChecked(first, false);
  EXPECT_EQ(ticks, 1) << "no change, no report";
  tree.userSetChecked(second, true);
  EXPECT_FALSE(tree.isItemChecked(second)) << "not tickable";
  EXPECT_EQ(ticks, 1);
  tree.setItemCheckable(first, false);
  EXPECT_FALSE(tree.isItemCheckable(first));
  EXPECT_FALSE(tree.isItemChecked(first));
}

// Focused with nothing chosen, the list stands on its first item: the first Down goes to the
// second, and Space ticks the item it stands on.
TEST_F(TreeItems, KeysStartFromTheFirstItem) {
  using toolkit::testing::Key;
  tree.setItemCheckable(first, true);
  tree.setItemCheckable(second, true);
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  tree.setFocus();
  toolkit::testing::pressKey(window, Key::Down);
  toolkit::testing::pressKey(window, Key::Space);
  EXPECT_TRUE(tree.isItemChecked(first));
  EXPECT_FALSE(tree.isItemChecked(second));
  toolkit::testing::pressKey(window, Key::Down);
  toolkit::testing::pressKey(window, Key::Space);
  EXPECT_TRUE(tree.isItemChecked(second));
  EXPECT_EQ(ticks, 2);
}

}  // namespace
