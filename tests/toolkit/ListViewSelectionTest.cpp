// The list view as a person drives it with the keys: they move the selection from entry to entry
// (Home and End to the ends, the side arrows leave it where it is), and Tab leaves the list. A
// list that nothing was selected in stands on its first entry: Space selects it.
#include <gtest/gtest.h>

#include <ostream>

#include "tests/support/RowName.h"
#include "tests/toolkit/ListWindow.h"

namespace {

using toolkit::testing::Key;
using vote::testing::kEntries;
using vote::testing::ListWindow;

struct KeyRow {
  const char* name;
  int from;  // the entry selected before the key; -1 for none
  Key key;
  int selected;  // the entry selected after the key
};
void PrintTo(const KeyRow& row, std::ostream* out) { *out << row.name; }

class ListKeys : public ListWindow, public ::testing::WithParamInterface<KeyRow> {};

TEST_P(ListKeys, MoveTheSelectionAsInAList) {
  const KeyRow& row = GetParam();
  if (row.from >= 0) list.select(row.from);
  list.setFocus();
  int raised = 0;
  list.onSelectionChanged = [&] { ++raised; };
  toolkit::testing::pressKey(window, row.key);
  EXPECT_EQ(list.selectedIndex(), row.selected);
  EXPECT_EQ(raised, row.selected == row.from ? 0 : 1);
  // Another test program on the display may have taken the activation meanwhile; active again,
  // the window gives the focus back to the control that held it.
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  EXPECT_EQ(toolkit::testing::focusedControl(window), &list);
}

INSTANTIATE_TEST_SUITE_P(Keys, ListKeys,
                         ::testing::Values(KeyRow{"down", 3, Key::Down, 4}, KeyRow{"up", 3, Key::Up, 2},
                                           KeyRow{"up_at_the_top", 0, Key::Up, 0},
                                           KeyRow{"down_at_the_bottom", kEntries - 1, Key::Down, kEntries - 1},
                                           KeyRow{"home", 17, Key::Home, 0}, KeyRow{"end", 3, Key::End, kEntries - 1},
                                           KeyRow{"left", 5, Key::Left, 5}, KeyRow{"right", 5, Key::Right, 5},
                                           KeyRow{"space", 3, Key::Space, 3},
                                           KeyRow{"space_with_nothing_selected", -1, Key::Space, 0},
                                           KeyRow{"down_with_nothing_selected", -1, Key::Down, 1}),
                         vote::testing::RowName());

TEST_F(ListWindow, TabLeavesTheList) {
  list.select(1);
  list.setFocus();
  toolkit::testing::pressKey(window, Key::Tab);
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  EXPECT_EQ(toolkit::testing::focusedControl(window), &after);
  EXPECT_EQ(list.selectedIndex(), 1);
}

}  // namespace
