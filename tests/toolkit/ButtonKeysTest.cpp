// Keys as a person presses them: Enter and Space press the focused image or picture button, and
// Enter elsewhere presses the window's default button.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"

namespace {

using toolkit::testing::Key;
using toolkit::testing::pressKey;

class ButtonKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    imageButton.onClicked = [this] { ++imageClicks; };
    pictureButton.onClicked = [this] { ++pictureClicks; };
    defaultButton.onClicked = [this] { ++defaultClicks; };
    window.showModeless();
    ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  }
  void TearDown() override { window.destroy(); }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 400, 300}};
  toolkit::EditBox& box = window.create<toolkit::EditBox>("box", {8, 8, 100, 20});
  toolkit::PictureButton& pictureButton = window.create<toolkit::PictureButton>("picture", {120, 8, 16, 16});
  toolkit::ImageButton& imageButton = window.create<toolkit::ImageButton>("image", {8, 40, 80, 24});
  toolkit::ImageButton& defaultButton = window.create<toolkit::ImageButton>("default", {100, 40, 80, 24});
  int imageClicks = 0;
  int pictureClicks = 0;
  int defaultClicks = 0;
};

struct PressRow {
  const char* name;
  Key key;
};
void PrintTo(const PressRow& row, std::ostream* out) { *out << row.name; }

class ButtonPress : public ButtonKeys, public ::testing::WithParamInterface<PressRow> {};

TEST_P(ButtonPress, PressesTheFocusedButtonOnce) {
  window.setDefaultButton(&defaultButton);
  imageButton.setFocus();
  pressKey(window, GetParam().key);
  EXPECT_EQ(imageClicks, 1);
  pictureButton.setFocus();
  ASSERT_TRUE(pictureButton.hasFocus());
  pressKey(window, GetParam().key);
  EXPECT_EQ(pictureClicks, 1);
  EXPECT_EQ(defaultClicks, 0) << "the focused button took the key";
}

INSTANTIATE_TEST_SUITE_P(Keys, ButtonPress,
                         ::testing::Values(PressRow{"Enter", Key::Enter}, PressRow{"Space", Key::Space}),
                         vote::testing::RowName());

TEST_F(ButtonKeys, EnterInABoxPressesTheDefaultButtonWhenThereIsOne) {
  box.setFocus();
  pressKey(window, Key::Enter);
  EXPECT_EQ(defaultClicks, 0) << "a window without a default button";
  window.setDefaultButton(&defaultButton);
  pressKey(window, Key::Enter);
  EXPECT_EQ(defaultClicks, 1);
  defaultButton.setEnabled(false);
  pressKey(window, Key::Enter);
  EXPECT_EQ(defaultClicks, 1) << "a disabled default button";
  EXPECT_EQ(imageClicks, 0);
}

// A picture button is pressed by the mouse or, once it has the focus, by a key; Tab passes it
// by, so that the windows' Tab order stays with their working controls.
TEST_F(ButtonKeys, TabPassesThePictureButtonBy) {
  box.setFocus();
  pressKey(window, Key::Tab);
  EXPECT_TRUE(imageButton.hasFocus());
  EXPECT_FALSE(pictureButton.isTabStop());
}

}  // namespace
