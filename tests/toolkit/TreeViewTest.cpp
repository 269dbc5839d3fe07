// The tree view's item view is made when the tree is first used or shown: until then nothing
// stands for it but its place, and once made it is where the control is, in the control's Tab
// place, with the control's state.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTreeWidget>
#include <QWidget>
#include <ostream>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

enum class Use { HiddenAndUnused, ShownWithTheWindow, FilledBeforeShowing, ShownLater };

struct TreeRow {
  const char* name;
  Use use;
  bool treeMade;  // whether a tree widget is there once the window shows and the use is over
};
void PrintTo(const TreeRow& row, std::ostream* out) { *out << row.name; }

class LazyTree : public ::testing::TestWithParam<TreeRow> {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"TreeWindow", {0, 0, 400, 300}};
  toolkit::EditBox& before = window.create<toolkit::EditBox>("before", {10, 10, 100, 20});
  toolkit::TreeView& tree = window.create<toolkit::TreeView>("tree", {10, 40, 200, 150});
  toolkit::EditBox& after = window.create<toolkit::EditBox>("after", {10, 200, 100, 20});

  QWidget* windowWidget() const {
    for (QWidget* top : QApplication::topLevelWidgets())
      if (top->objectName() == "TreeWindow") return top;
    return nullptr;
  }
  QTreeWidget* treeWidget() const { return windowWidget()->findChild<QTreeWidget*>("tree"); }
};

TEST_P(LazyTree, IsMadeWhereAndAsTheControlIs) {
  const TreeRow& row = GetParam();
  if (row.use != Use::ShownWithTheWindow && row.use != Use::FilledBeforeShowing) tree.setVisible(false);
  if (row.use == Use::ShownLater) tree.setEnabled(false);
  if (row.use == Use::FilledBeforeShowing) {
    tree.addColumn("姓名", 120);
    tree.setItemText(tree.addItem(0, "张伟"), 0, "张伟");
  }
  window.showModeless();
  toolkit::processEvents();
  if (row.use == Use::ShownLater) {
    EXPECT_EQ(treeWidget(), nullptr);
    tree.setVisible(true);
    toolkit::processEvents();
  }
  QTreeWidget* made = treeWidget();
  ASSERT_EQ(made != nullptr, row.treeMade);
  if (made != nullptr) {
    EXPECT_TRUE(made->isVisible());
    EXPECT_EQ(made->geometry(), QRect(10, 40, 200, 150));
    EXPECT_EQ(made->isEnabled(), row.use != Use::ShownLater);
    EXPECT_EQ(made->topLevelItemCount(), row.use == Use::FilledBeforeShowing ? 1 : 0);
    // Tab goes from the box before to the tree, and on to the box after.
    QWidget* first = windowWidget()->findChild<QWidget*>("before");
    QWidget* next = first->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus || !next->isVisible()) next = next->nextInFocusChain();
    EXPECT_EQ(next, made);
    next = next->nextInFocusChain();
    while (next->focusPolicy() == Qt::NoFocus || !next->isVisible()) next = next->nextInFocusChain();
    EXPECT_EQ(next->objectName(), "after");
  }
  EXPECT_EQ(tree.rect(), (toolkit::Rect{10, 40, 200, 150}));
  EXPECT_EQ(tree.childItems(0).size(), row.use == Use::FilledBeforeShowing ? 1u : 0u);
  window.destroy();
}

INSTANTIATE_TEST_SUITE_P(Uses, LazyTree,
                         ::testing::Values(TreeRow{"hidden_and_unused", Use::HiddenAndUnused, false},
                                           TreeRow{"shown_with_the_window", Use::ShownWithTheWindow, true},
                                           TreeRow{"filled_before_showing", Use::FilledBeforeShowing, true},
                                           TreeRow{"shown_later", Use::ShownLater, true}),
                         vote::testing::RowName());

}  // namespace
