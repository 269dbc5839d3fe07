// The Win32 side's pictures: skin PNGs decoded through WIC to the pixels the files hold, image
// groups cut into squares and encoded back as PNG without a pixel changed.
#include <gtest/gtest.h>
#include <windows.h>

#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "tests/toolkit/SkinFiles.h"
#include "toolkit/ImageGroup.h"
#include "toolkit/win32/Pictures.h"

namespace {

using toolkit::Bytes;
using toolkit::win32::Picture;
using vote::testing::skinFile;

// One skin file with the size it must decode to and one pixel to look at, alpha in the top byte of
// argb.
struct PixelRow {
  const char* name;
  const char* file;
  int width, height;
  int x, y;
  std::uint32_t argb;  // read from the file with a decoder of the build machine
};
// gtest finds this by argument-dependent lookup; without it a failing row would be printed as the
// raw bytes of the struct.
void PrintTo(const PixelRow& row, std::ostream* out) { *out << row.name; }

class DecodedSkin : public ::testing::TestWithParam<PixelRow> {};

TEST_P(DecodedSkin, HasTheFilesSizeAndPixels) {
  const PixelRow& row = GetParam();
  const Bytes file = skinFile(row.file);
  ASSERT_FALSE(file.empty()) << row.file;
  const Picture& picture = toolkit::win32::decodedPicture(file);
  // The size is settled before the pixel is read, so a picture of another size ends the test
  // instead of being read at a point it may not have.
  ASSERT_EQ(picture.width, row.width);
  ASSERT_EQ(picture.height, row.height);
  EXPECT_EQ(picture.at(row.x, row.y), row.argb);
}

// The strip's point (84, 12) is the middle of square 3, since 84 = 3 * 24 + 12; the image group
// test expects the same colour at (12, 12) of the square it cuts.
INSTANTIATE_TEST_SUITE_P(Skin, DecodedSkin,
                         ::testing::Values(PixelRow{"button_picture", "minimize_hot.png", 16, 16, 8, 8, 0xffcce4f7},
                                           PixelRow{"button_corner", "minimize_hot.png", 16, 16, 0, 0, 0xff3c7fb1},
                                           PixelRow{"tool_bar_group", "toolbar_group.png", 5568, 24, 84, 12,
                                                    0xff2e8b3a}),
                         vote::testing::RowName());

TEST(ImageGroupOnWin32, CutsSquaresAsHighAsTheStripAndEncodesThemAsPng) {
  const Bytes group = skinFile("toolbar_group.png");
  ASSERT_EQ(toolkit::imageGroupCount(group), 5568 / 24);
  const Bytes square = toolkit::imageFromGroup(group, 3);
  ASSERT_GE(square.size(), 8u);
  // A PNG signature has the letters PNG in its bytes 1 to 3; the size check above keeps these
  // iterators inside the data.
  EXPECT_EQ(std::string(square.begin() + 1, square.begin() + 4), "PNG");
  const Picture& decoded = toolkit::win32::decodedPicture(square);
  ASSERT_EQ(decoded.width, 24);
  ASSERT_EQ(decoded.height, 24);
  EXPECT_EQ(decoded.at(12, 12), 0xff2e8b3au);
  EXPECT_EQ(decoded.at(3, 20), 0xff244a7au);
  // Square 3 starts at x = 3 * 24 = 72, so every pixel of the re-encoded square is compared with
  // that part of the strip.
  EXPECT_EQ(decoded.pixels, toolkit::win32::cropped(toolkit::win32::decodedPicture(group), 72, 0, 24, 24).pixels);
  // 5568 / 24 gives 232 squares with indexes 0 to 231, so 232 is the first that must come back
  // empty.
  EXPECT_TRUE(toolkit::imageFromGroup(group, 5568 / 24).empty()) << "one past the last";
  EXPECT_TRUE(toolkit::imageFromGroup(group, -1).empty());
}

}  // namespace
