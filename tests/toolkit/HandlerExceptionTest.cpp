// A handler that Qt calls (a tick, a selection) and that throws while a modal window runs: the
// user's action returns, the modal loop ends, and showModal() throws the exception on.
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Testing.h"

namespace {

// Throws from a control's handler while a modal window is running. Each row's prepare function
// builds one control in the test's window, installs the thrower as its handler and gives back a
// closure that plays the user's part. The test runs that closure from the window-shown hook, so
// the throw happens inside showModal(), and then checks that the closure came back normally and
// that showModal() threw.
struct ThrowingAction {
  const char* name;
  // Sets a throwing handler on a control of window and returns the user's action on it.
  std::function<std::function<void()>(toolkit::Window& window, const std::function<void()>& thrower)> prepare;
};

class HandlerException : public ::testing::TestWithParam<ThrowingAction> {
 protected:
  toolkit::ApplicationScope application;
};

TEST_P(HandlerException, EndsTheModalLoopAndReachesTheOpener) {
  toolkit::Window window{"Window", {0, 0, 300, 200}};
  const std::function<void()> thrower = [] { throw std::runtime_error("from the handler"); };
  const std::function<void()> action = GetParam().prepare(window, thrower);
  // Set only once action() has come back, so it stays false if the exception unwinds through the
  // hook.
  bool actionReturned = false;
  toolkit::testing::setWindowShownHook([&](toolkit::Window&) {
    action();
    actionReturned = true;
  });
  // EXPECT_THROW checks only the type, so the inner try compares the message and rethrows for the
  // outer check.
  EXPECT_THROW(
      {
        try {
          window.showModal();
        } catch (const std::runtime_error& error) {
          EXPECT_STREQ(error.what(), "from the handler");
          throw;
        }
      },
      std::runtime_error);
  // The hook refers to locals of this test, so it must be gone before they are.
  toolkit::testing::setWindowShownHook(nullptr);
  EXPECT_TRUE(actionReturned);
  window.destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Controls, HandlerException,
    ::testing::Values(
        ThrowingAction{"tree_tick",
                       [](toolkit::Window& window, const std::function<void()>& thrower) -> std::function<void()> {
                         auto& tree = window.create<toolkit::TreeView>("tree", {10, 10, 200, 150});
                         const int item = tree.addItem(0, "技术部");
                         tree.setItemCheckable(item, true);
                         tree.onItemChecked = thrower;
                         // The item number is copied because prepare has returned by the time the
                         // closure runs; the tree itself lives on in the window.
                         return [&tree, item] { tree.userSetChecked(item, true); };
                       }},
        ThrowingAction{"grid_tick",
                       [](toolkit::Window& window, const std::function<void()>& thrower) -> std::function<void()> {
                         auto& grid = window.create<toolkit::Grid>("grid", {10, 10, 200, 150});
                         grid.setRowCount(2);
                         grid.setColumnCount(2);
                         grid.setColumnKind(0, toolkit::Grid::CellKind::Check);
                         grid.setEditable(true);
                         grid.onCellChanged = thrower;
                         // Column 0 is the one made a check column above, and row 1 is the last of
                         // the two rows.
                         return [&grid] { grid.userSetChecked(1, 0, true); };
                       }},
        ThrowingAction{"list_selection",
                       [](toolkit::Window& window, const std::function<void()>& thrower) -> std::function<void()> {
                         auto& list = window.create<toolkit::ListView>("list", {10, 10, 200, 150});
                         list.addEntry("周五团建活动");
                         list.onSelectionChanged = thrower;
                         return [&list] { list.select(0); };
                       }}),
    vote::testing::RowName());

}  // namespace
