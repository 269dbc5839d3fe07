// Pictures handed over as file bytes: the picture box, the picture button's state pictures, the
// image button's images and the squares of an image group, shown as the files hold them.
#include <gtest/gtest.h>

#include <cstdint>
#include <ostream>
#include <string>

#include "tests/support/RowName.h"
#include "tests/toolkit/SkinFiles.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/ImageGroup.h"
#include "toolkit/TestingInput.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"

namespace {

using toolkit::Bytes;
using vote::testing::skinFile;

// Feeds image files as bytes to the picture controls and compares pixels of the drawn window with
// known colours. The fixture owns the application and a window; tests add controls, set pictures,
// open the window and read colours through shownAt(), whose coordinates are the window's and not
// the control's. Separate rows of broken bytes check that each control and the group functions end
// up with no picture. Clicks are tried both as input and from code.
class Pictures : public ::testing::Test {
 protected:
  // Closes the window and handles the events left over while the application still exists.
  void TearDown() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
  // The colour at x, y of the window's client area as drawn now.
  std::uint32_t shownAt(int x, int y) {
    // Repaints and handles pending events first, so that a change made just before, such as
    // disabling a button, is in the shot.
    window.repaint();
    toolkit::processEvents();
    const toolkit::testing::Picture shot = toolkit::testing::picture(window);
    // Outside the shot the result has its top byte set, so it equals none of the six-digit colours
    // the tests expect.
    if (x >= shot.width || y >= shot.height) return 0xFFFFFFFFu;
    return shot.at(x, y);
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 300, 200}};
};

struct BytesRow {
  const char* name;
  Bytes bytes;
};
// Makes gtest print a row by its name and not as a dump of its bytes.
void PrintTo(const BytesRow& row, std::ostream* out) { *out << row.name; }

// Keeps the first third, so 300 bytes become 100: the file begins properly but breaks off. The
// parameter is a copy, so the caller's bytes stay whole.
Bytes truncated(Bytes bytes) {
  bytes.resize(bytes.size() / 3);
  return bytes;
}

class UndecodableBytes : public Pictures, public ::testing::WithParamInterface<BytesRow> {};

TEST_P(UndecodableBytes, LeaveEveryKindWithoutAPicture) {
  const Bytes& bytes = GetParam().bytes;
  auto& box = window.create<toolkit::PictureBox>("图片框", {8, 8, 48, 48});
  auto& pictureButton = window.create<toolkit::PictureButton>("图形按钮", {60, 8, 16, 16});
  auto& imageButton = window.create<toolkit::ImageButton>("超级按钮", {80, 8, 80, 24});
  // A good picture goes in first, so that hasPicture() turning false proves the bad bytes removed
  // it.
  box.setPicture(skinFile("banner.png"));
  ASSERT_TRUE(box.hasPicture());
  box.setPicture(bytes);
  EXPECT_FALSE(box.hasPicture()) << "the earlier picture goes too";
  pictureButton.setPicture(toolkit::PictureButton::State::Hot, bytes);
  EXPECT_FALSE(pictureButton.hasPicture(toolkit::PictureButton::State::Hot));
  imageButton.setImage(toolkit::ImageButton::State::Pressed, bytes);
  EXPECT_FALSE(imageButton.hasImage(toolkit::ImageButton::State::Pressed));
  // Bytes that cannot be decoded count as a group of no squares, so even square 0 comes back
  // empty.
  EXPECT_EQ(toolkit::imageGroupCount(bytes), 0);
  EXPECT_TRUE(toolkit::imageFromGroup(bytes, 0).empty());
}

// gtest builds these rows while registering the tests, before a fixture exists, so skinFile() runs
// here without the ApplicationScope.
INSTANTIATE_TEST_SUITE_P(Bytes, UndecodableBytes,
                         ::testing::Values(BytesRow{"empty", {}}, BytesRow{"text", {'n', 'o', ' ', 'p', 'n', 'g'}},
                                           BytesRow{"png_signature_only",
                                                    {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
                                           BytesRow{"truncated", truncated(skinFile("toolbar_group.png"))}),
                         vote::testing::RowName());

// Square i of a group is the square at x = i * height: square 3 of the skin's tool-bar group,
// shown at its own size, has the strip's pixel 84, 12 at its 12, 12.
TEST_F(Pictures, AnImageGroupsSquareIsShownAsTheStripHoldsIt) {
  const Bytes group = skinFile("toolbar_group.png");
  // The strip is 5568 wide and 24 high, which makes 232 squares with indexes 0 to 231.
  ASSERT_EQ(toolkit::imageGroupCount(group), 5568 / 24);
  const Bytes square = toolkit::imageFromGroup(group, 3);
  ASSERT_FALSE(square.empty());
  EXPECT_TRUE(toolkit::imageFromGroup(group, 5568 / 24).empty()) << "one past the last";
  EXPECT_TRUE(toolkit::imageFromGroup(group, -1).empty());
  EXPECT_EQ(toolkit::imageGroupCount(square), 1) << "a square is a group of one";
  auto& box = window.create<toolkit::PictureBox>("图片框", {10, 20, 24, 24});
  box.setPicture(square);
  EXPECT_TRUE(box.hasPicture());
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  // The box starts at 10, 20, so window position 22, 32 shows the square's pixel 12, 12.
  EXPECT_EQ(shownAt(10 + 12, 20 + 12), 0x2e8b3au);
  // The diagonal neighbour has another colour, so a picture drawn one pixel off in both directions
  // would be noticed.
  EXPECT_EQ(shownAt(10 + 11, 20 + 11), 0xffffffu);
}

TEST_F(Pictures, APictureButtonShowsItsStatesPictureAndIsClickedOnlyWhenEnabled) {
  auto& button = window.create<toolkit::PictureButton>("图形按钮", {120, 8, 16, 16});
  for (const auto& [state, file] : {std::pair{toolkit::PictureButton::State::Normal, "minimize_normal.png"},
                                    std::pair{toolkit::PictureButton::State::Hot, "minimize_hot.png"},
                                    std::pair{toolkit::PictureButton::State::Pressed, "minimize_pressed.png"},
                                    std::pair{toolkit::PictureButton::State::Disabled, "minimize_disabled.png"}}) {
    button.setPicture(state, skinFile(file));
    EXPECT_TRUE(button.hasPicture(state)) << file;
  }
  int clicks = 0;
  button.onClicked = [&] { ++clicks; };
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  // The button starts at 120, 8, so this reads its pixel 8, 8.
  EXPECT_EQ(shownAt(128, 16), 0xe4e8eeu) << "normal";
  // One click as input and one from code make two; after setEnabled(false) the same pair must
  // leave the count at 2.
  toolkit::testing::click(button, 8, 8);
  button.click();
  EXPECT_EQ(clicks, 2);
  button.setEnabled(false);
  EXPECT_EQ(shownAt(128, 16), 0xeeeeeeu) << "disabled";
  toolkit::testing::click(button, 8, 8);
  button.click();
  EXPECT_EQ(clicks, 2);
}

TEST_F(Pictures, AnImageButtonKeepsItsCaptionAndImagesAndIsClickedOnlyWhenEnabled) {
  auto& button = window.create<toolkit::ImageButton>("超级按钮", {8, 40, 100, 24});
  button.setCaption("发表");
  EXPECT_EQ(button.caption(), "发表");
  const Bytes buttons = skinFile("button_group.png");
  // Only the Normal image is set, and the Hot state must go on reporting none.
  button.setImage(toolkit::ImageButton::State::Normal, toolkit::imageFromGroup(buttons, 0));
  EXPECT_TRUE(button.hasImage(toolkit::ImageButton::State::Normal));
  EXPECT_FALSE(button.hasImage(toolkit::ImageButton::State::Hot));
  int clicks = 0;
  button.onClicked = [&] { ++clicks; };
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  // The middle of the 100 by 24 button.
  toolkit::testing::click(button, 50, 12);
  button.click();
  EXPECT_EQ(clicks, 2);
  button.setEnabled(false);
  toolkit::testing::click(button, 50, 12);
  button.click();
  EXPECT_EQ(clicks, 2);
}

// A control made later lies over one made earlier where they overlap, as the title-bar buttons
// lie on the banner.
TEST_F(Pictures, AControlMadeLaterLiesOverAnEarlierOne) {
  // Must be created before the button, since the order of creation decides which one is on top.
  auto& banner = window.create<toolkit::PictureBox>("图片框", {0, 0, 300, 60});
  banner.setPicture(skinFile("banner.png"));
  auto& button = window.create<toolkit::PictureButton>("图形按钮", {250, 8, 16, 16});
  button.setPicture(toolkit::PictureButton::State::Normal, skinFile("minimize_normal.png"));
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  // The button covers x from 250 to 265, so 258, 16 is on it, while 240, 16 is to its left, where
  // only the banner lies.
  EXPECT_EQ(shownAt(258, 16), 0xe4e8eeu) << "the button";
  EXPECT_NE(shownAt(240, 16), 0xe4e8eeu) << "the banner beside it";
}

}  // namespace
