// Background colours as painted: the window's fills its client area, a label's fills the label,
// and a transparent label shows the window's colour through; -1 gives the default back.
#include <gtest/gtest.h>

#include <cstdint>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/TestingPicture.h"

namespace {

// Windows RGB (red in the lowest byte) as the picture's 0xRRGGBB.
std::uint32_t painted(toolkit::Colour colour) {
  const auto c = static_cast<std::uint32_t>(colour);
  return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF);
}

TEST(BackgroundColours, AreWhatThePictureShows) {
  toolkit::ApplicationScope application;
  toolkit::Window window{"ColourWindow", {20, 20, 240, 120}};
  auto& label = window.create<toolkit::Label>("label", {10, 10, 100, 30});
  auto& transparent = window.create<toolkit::TransparentLabel>("transparent", {10, 60, 100, 30});
  label.setCaption("标签");
  transparent.setCaption("透明");
  constexpr toolkit::Colour kWindow = 0x3060C0;
  constexpr toolkit::Colour kLabel = 0x204080;
  window.setBackgroundColour(kWindow);
  label.setBackgroundColour(kLabel);
  transparent.setBackgroundColour(kLabel);
  EXPECT_EQ(window.backgroundColour(), kWindow);
  EXPECT_EQ(label.backgroundColour(), kLabel);
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  toolkit::testing::Picture shot = toolkit::testing::picture(window);
  ASSERT_EQ(shot.width, 240);
  ASSERT_EQ(shot.height, 120);
  EXPECT_EQ(shot.at(200, 100), painted(kWindow)) << "beside the controls";
  EXPECT_EQ(shot.at(105, 12), painted(kLabel)) << "the label's far corner, clear of its text";
  EXPECT_EQ(shot.at(105, 62), painted(kWindow)) << "through the transparent label";
  label.setBackgroundColour(-1);
  window.setBackgroundColour(-1);
  EXPECT_EQ(label.backgroundColour(), -1);
  shot = toolkit::testing::picture(window);
  EXPECT_NE(shot.at(200, 100), painted(kWindow));
  EXPECT_EQ(shot.at(105, 12), shot.at(200, 100)) << "the label has the window's colour again";
  window.destroy();
}

}  // namespace
