// Input focus set from code, and radio pairs that code can set and clear.
#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

// A shared window holding a group with two radio buttons is built for each test, and the tests
// change focus and checks through code alone. One moves focus between two edit boxes before and
// after the window is shown, expecting one holder at a time. The other clears a checked button,
// then makes the pair compete.
class ToolkitControls : public ::testing::Test {
 protected:
  // Members initialise in declaration order, so this exists before the window and outlives it.
  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 300, 200}};
  toolkit::GroupBox& group = window.create<toolkit::GroupBox>("group", {10, 10, 200, 60});
  toolkit::RadioButton& first = window.create<toolkit::RadioButton>("first", {8, 16, 60, 20}, &group);
  toolkit::RadioButton& second = window.create<toolkit::RadioButton>("second", {70, 16, 60, 20}, &group);
};

TEST_F(ToolkitControls, FocusGoesToTheLastControlAskedForItBeforeAndAfterShowing) {
  auto& title = window.create<toolkit::EditBox>("title", {10, 80, 100, 20});
  auto& content = window.create<toolkit::EditBox>("content", {10, 110, 100, 60});
  content.setFocus();
  EXPECT_TRUE(content.hasFocus());
  EXPECT_FALSE(title.hasFocus());
  title.setFocus();
  EXPECT_TRUE(title.hasFocus());
  EXPECT_FALSE(content.hasFocus());
  // Showing the window must not move the focus chosen beforehand.
  window.showModeless();
  EXPECT_TRUE(title.hasFocus());
  content.setFocus();
  EXPECT_TRUE(content.hasFocus());
  EXPECT_FALSE(title.hasFocus());
  window.destroy();
}

TEST_F(ToolkitControls, CheckedRadioButtonCanBeClearedAndThePairStaysExclusive) {
  first.setChecked(true);
  EXPECT_TRUE(first.isChecked());
  first.setChecked(false);
  EXPECT_FALSE(first.isChecked());
  EXPECT_FALSE(second.isChecked());
  // Checking second beforehand means first has to displace it.
  second.setChecked(true);
  first.setChecked(true);
  EXPECT_TRUE(first.isChecked());
  EXPECT_FALSE(second.isChecked());
  // Clearing the button that is not checked changes nothing.
  second.setChecked(false);
  EXPECT_TRUE(first.isChecked());
}

}  // namespace
