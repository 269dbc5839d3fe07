// The Win32 side's pictures and own window classes on their own: skin PNGs decoded through WIC,
// image groups cut and encoded back, the picture button's states and clicks, the splitter's drop.
#include <gtest/gtest.h>
#include <windows.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "tests/windows/ParentWindow.h"
#include "toolkit/ImageGroup.h"
#include "toolkit/win32/PictureButtonWindow.h"
#include "toolkit/win32/Pictures.h"
#include "toolkit/win32/SplitterWindow.h"

namespace {

using toolkit::Bytes;
using toolkit::win32::Picture;

Bytes skinFile(const std::string& name) {
  std::ifstream in(std::string(VOTE_SKIN_DIR) + "/" + name, std::ios::binary);
  return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

struct PixelRow {
  const char* name;
  const char* file;
  int width, height;
  int x, y;
  std::uint32_t argb;  // read from the file with a decoder of the build machine
};
void PrintTo(const PixelRow& row, std::ostream* out) { *out << row.name; }

class DecodedSkin : public ::testing::TestWithParam<PixelRow> {};

TEST_P(DecodedSkin, HasTheFilesSizeAndPixels) {
  const PixelRow& row = GetParam();
  const Bytes file = skinFile(row.file);
  ASSERT_FALSE(file.empty()) << row.file;
  const Picture& picture = toolkit::win32::decodedPicture(file);
  ASSERT_EQ(picture.width, row.width);
  ASSERT_EQ(picture.height, row.height);
  EXPECT_EQ(picture.at(row.x, row.y), row.argb);
}

INSTANTIATE_TEST_SUITE_P(Skin, DecodedSkin,
                         ::testing::Values(PixelRow{"button_picture", "minimize_hot.png", 16, 16, 8, 8, 0xffcce4f7},
                                           PixelRow{"button_corner", "minimize_hot.png", 16, 16, 0, 0, 0xff3c7fb1},
                                           PixelRow{"tool_bar_group", "toolbar_group.png", 5568, 24, 84, 12,
                                                    0xff2e8b3a}),
                         vote::testing::RowName());

struct BadBytesRow {
  const char* name;
  Bytes bytes;
};
void PrintTo(const BadBytesRow& row, std::ostream* out) { *out << row.name; }

class UndecodableBytes : public ::testing::TestWithParam<BadBytesRow> {};

TEST_P(UndecodableBytes, GiveNoPictureAndNoImages) {
  const Bytes& bytes = GetParam().bytes;
  EXPECT_TRUE(toolkit::win32::decodedPicture(bytes).empty());
  EXPECT_EQ(toolkit::imageGroupCount(bytes), 0);
  EXPECT_TRUE(toolkit::imageFromGroup(bytes, 0).empty());
}

Bytes truncatedSkin() {
  Bytes bytes = skinFile("toolbar_group.png");
  bytes.resize(bytes.size() / 3);
  return bytes;
}

INSTANTIATE_TEST_SUITE_P(
    Bytes, UndecodableBytes,
    ::testing::Values(BadBytesRow{"empty", {}}, BadBytesRow{"text", {'n', 'o', ' ', 'p', 'n', 'g'}},
                      BadBytesRow{"png_signature_only", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}},
                      BadBytesRow{"truncated", truncatedSkin()}),
    vote::testing::RowName());

TEST(ImageGroupOnWin32, CutsSquaresAsHighAsTheStripAndEncodesThemAsPng) {
  const Bytes group = skinFile("toolbar_group.png");
  ASSERT_EQ(toolkit::imageGroupCount(group), 5568 / 24);
  const Bytes square = toolkit::imageFromGroup(group, 3);
  ASSERT_GE(square.size(), 8u);
  EXPECT_EQ(std::string(square.begin() + 1, square.begin() + 4), "PNG");
  const Picture& decoded = toolkit::win32::decodedPicture(square);
  ASSERT_EQ(decoded.width, 24);
  ASSERT_EQ(decoded.height, 24);
  EXPECT_EQ(decoded.at(12, 12), 0xff2e8b3au);
  EXPECT_EQ(decoded.at(3, 20), 0xff244a7au);
  EXPECT_EQ(decoded.pixels, toolkit::win32::cropped(toolkit::win32::decodedPicture(group), 72, 0, 24, 24).pixels);
  EXPECT_TRUE(toolkit::imageFromGroup(group, 5568 / 24).empty()) << "one past the last";
  EXPECT_TRUE(toolkit::imageFromGroup(group, -1).empty());
}

using PictureButtonWindow = vote::testing::ParentWindow;
using State = toolkit::win32::PictureButtonWindow::State;

TEST_F(PictureButtonWindow, GoesHotPressedAndBackAndClicksOnAReleaseInside) {
  toolkit::win32::PictureButtonWindow button;
  HWND window = button.create(parent, {120, 8, 16, 16});
  ASSERT_NE(window, nullptr);
  for (const char* file : {"minimize_normal.png", "minimize_hot.png", "minimize_pressed.png", "minimize_disabled.png"})
    ASSERT_FALSE(skinFile(file).empty());
  button.setPicture(State::Normal, skinFile("minimize_normal.png"));
  button.setPicture(State::Hot, skinFile("minimize_hot.png"));
  EXPECT_TRUE(button.hasPicture(State::Hot));
  EXPECT_FALSE(button.hasPicture(State::Pressed));
  int clicks = 0;
  button.clicked = [&] { ++clicks; };
  EXPECT_EQ(button.state(), State::Normal);
  SendMessageW(window, WM_MOUSEMOVE, 0, at(4, 4));
  EXPECT_EQ(button.state(), State::Hot);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  EXPECT_EQ(button.state(), State::Pressed);
  EXPECT_EQ(GetFocus(), window) << "a click gives it the focus";
  SendMessageW(window, WM_LBUTTONUP, 0, at(4, 4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(button.state(), State::Hot);
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  SendMessageW(window, WM_LBUTTONUP, 0, at(30, 4));
  EXPECT_EQ(clicks, 1) << "released outside";
  SendMessageW(window, WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(button.state(), State::Normal);
  EnableWindow(window, FALSE);
  EXPECT_EQ(button.state(), State::Disabled);
}

TEST_F(PictureButtonWindow, SpaceAndEnterPressItOnceAndAThrowingHandlerStaysInside) {
  toolkit::win32::PictureButtonWindow button;
  HWND window = button.create(parent, {120, 8, 16, 16});
  int clicks = 0;
  button.clicked = [&] { ++clicks; };
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1);
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1 | (1 << 30));  // held down: no second press
  SendMessageW(window, WM_KEYDOWN, VK_RETURN, 1);
  SendMessageW(window, WM_KEYDOWN, VK_TAB, 1);
  EXPECT_EQ(clicks, 2);
  button.clicked = [&] {
    ++clicks;
    throw std::runtime_error("handler fault");
  };
  SendMessageW(window, WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_EQ(clicks, 3);
}

TEST_F(PictureButtonWindow, PaintsThePictureOfItsStateOverItsArea) {
  toolkit::win32::PictureButtonWindow button;
  HWND window = button.create(parent, {120, 8, 32, 32});
  button.setPicture(State::Normal, skinFile("minimize_normal.png"));
  button.setPicture(State::Hot, skinFile("minimize_hot.png"));
  SendMessageW(window, WM_MOUSEMOVE, 0, at(4, 4));
  RedrawWindow(window, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
  // The picture is 16 by 16, stretched to 32 by 32: its pixel 8, 8 lands at 16, 16.
  HDC dc = GetDC(window);
  const COLORREF centre = GetPixel(dc, 17, 17);
  ReleaseDC(window, dc);
  EXPECT_EQ(centre, RGB(0xcc, 0xe4, 0xf7));
}

struct DropRow {
  const char* name;
  bool vertical;
  int grabX, grabY;
  int dx, dy;
  int expected;
};
void PrintTo(const DropRow& row, std::ostream* out) { *out << row.name; }

class SplitterWindowDrop : public vote::testing::ParentWindow, public ::testing::WithParamInterface<DropRow> {};

// The bar stands at 100, 50: 5 wide and 150 high, or 150 wide and 5 high.
TEST_P(SplitterWindowDrop, ReportsTheLeadingEdgeAndStaysWhereItIs) {
  const DropRow& row = GetParam();
  toolkit::win32::SplitterWindow bar;
  HWND window = bar.create(parent, row.vertical ? toolkit::Rect{100, 50, 5, 150} : toolkit::Rect{100, 50, 150, 5});
  bar.setVertical(row.vertical);
  std::vector<int> drops;
  bar.dropped = [&](int position) { drops.push_back(position); };
  SendMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at(row.grabX, row.grabY));
  EXPECT_EQ(GetCapture(), window);
  SendMessageW(window, WM_MOUSEMOVE, MK_LBUTTON, at(row.grabX + row.dx / 2, row.grabY + row.dy / 2));
  SendMessageW(window, WM_LBUTTONUP, 0, at(row.grabX + row.dx, row.grabY + row.dy));
  EXPECT_EQ(drops, std::vector<int>{row.expected});
  EXPECT_NE(GetCapture(), window);
  RECT r{};
  GetWindowRect(window, &r);
  MapWindowPoints(HWND_DESKTOP, parent, reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 100);
  EXPECT_EQ(r.top, 50);
  SendMessageW(window, WM_LBUTTONUP, 0, at(0, 0));
  EXPECT_EQ(drops.size(), 1u) << "a release without a press drops nothing";
}

INSTANTIATE_TEST_SUITE_P(Drops, SplitterWindowDrop,
                         ::testing::Values(DropRow{"vertical_right", true, 2, 70, 56, 9, 156},
                                           DropRow{"vertical_left_grabbed_at_its_edge", true, 4, 10, -40, 0, 60},
                                           DropRow{"vertical_past_the_left_edge", true, 1, 10, -130, 0, -30},
                                           DropRow{"horizontal_down", false, 70, 3, -20, 33, 83},
                                           DropRow{"horizontal_up", false, 10, 0, 0, -25, 25}),
                         vote::testing::RowName());

}  // namespace
