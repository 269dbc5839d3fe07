// What only the Win32 side shows: the tool bar's buttons read from its window as another tool
// reads them and clicked where the bar draws them, the picture button going hot and pressed
// under the mouse, and the real HWNDs with their ControlName.
#include <gtest/gtest.h>
#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/toolkit/SkinFiles.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"

namespace {

using vote::testing::skinFile;

HWND hwndOf(const toolkit::Control& control) { return reinterpret_cast<HWND>(control.handle()); }

LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

class BarAndButtons : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* caption : {"发起投票", "投票", "", "查看投票"})
      bar.addButton(caption, *caption == '\0' ? toolkit::ToolBar::kSeparator : toolkit::ToolBar::kButton, 0);
    bar.setImageGroup(skinFile("toolbar_group.png"));
    window.showModeless();
    toolkit::processEvents();
  }
  void TearDown() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
  std::uint32_t shownAt(int x, int y) {
    RedrawWindow(reinterpret_cast<HWND>(window.handle()), nullptr, nullptr,
                 RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
    return toolkit::testing::picture(window).at(x, y);
  }

  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 400, 200}};
  toolkit::ToolBar& bar = window.create<toolkit::ToolBar>("工具条_选项", {0, 0, 380, 48});
  toolkit::PictureButton& button = window.create<toolkit::PictureButton>("图形按钮_最小化1", {200, 100, 16, 16});
};

TEST_F(BarAndButtons, TheToolBarIsAComctl32ToolBarWhoseButtonsCarryTheirCaptions) {
  wchar_t className[64]{};
  GetClassNameW(hwndOf(bar), className, 64);
  EXPECT_EQ(std::wstring(className), TOOLBARCLASSNAMEW);
  EXPECT_EQ(std::wstring(static_cast<const wchar_t*>(GetPropW(hwndOf(bar), L"ControlName"))), L"工具条_选项");
  // The bar's own overflow button comes last, hidden while every button fits.
  ASSERT_EQ(SendMessageW(hwndOf(bar), TB_BUTTONCOUNT, 0, 0), 5);
  std::vector<std::wstring> captions;
  for (int i = 0; i < 5; ++i) {
    TBBUTTON entry{};
    SendMessageW(hwndOf(bar), TB_GETBUTTON, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(&entry));
    if ((entry.fsStyle & BTNS_SEP) != 0) {
      captions.emplace_back(L"|");
      continue;
    }
    wchar_t text[32]{};
    SendMessageW(hwndOf(bar), TB_GETBUTTONTEXTW, static_cast<WPARAM>(entry.idCommand), reinterpret_cast<LPARAM>(text));
    captions.emplace_back(std::wstring(text) + ((entry.fsState & TBSTATE_HIDDEN) != 0 ? L" hidden" : L""));
  }
  EXPECT_EQ(captions, (std::vector<std::wstring>{L"发起投票", L"投票", L"|", L"查看投票", L"\u00BB hidden"}));
}

TEST_F(BarAndButtons, AMouseClickOnAToolBarButtonRaisesItsIndex) {
  std::vector<int> pressed;
  bar.onClicked = [&](int index) { pressed.push_back(index); };
  bar.setButtonEnabled(1, false);
  for (int index : {3, 1, 0}) {
    RECT r{};
    SendMessageW(hwndOf(bar), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    const LPARAM middle = at((r.left + r.right) / 2, (r.top + r.bottom) / 2);
    SendMessageW(hwndOf(bar), WM_MOUSEMOVE, 0, middle);
    SendMessageW(hwndOf(bar), WM_LBUTTONDOWN, MK_LBUTTON, middle);
    SendMessageW(hwndOf(bar), WM_LBUTTONUP, 0, middle);
    toolkit::processEvents();
  }
  EXPECT_EQ(pressed, (std::vector<int>{3, 0}));
}

// The overflow button is a narrow one, as Qt's is, and shows its mark though comctl32 keeps no
// room for a caption beside its missing picture in a list-style bar.
TEST_F(BarAndButtons, ANarrowBarShowsItsNarrowOverflowButtonWithItsMark) {
  bar.setListStyle(true);
  bar.move(0, 0, 200, 48);
  toolkit::processEvents();
  const int more = bar.buttonCount();
  TBBUTTON entry{};
  SendMessageW(hwndOf(bar), TB_GETBUTTON, static_cast<WPARAM>(more), reinterpret_cast<LPARAM>(&entry));
  ASSERT_EQ(entry.fsState & TBSTATE_HIDDEN, 0) << "the overflow button is shown";
  RECT r{};
  SendMessageW(hwndOf(bar), TB_GETITEMRECT, static_cast<WPARAM>(more), reinterpret_cast<LPARAM>(&r));
  EXPECT_GT(r.right - r.left, 0);
  EXPECT_LE(r.right - r.left, 16);
  EXPECT_LE(r.right, 200);
  shownAt(0, 0);
  const toolkit::testing::Picture shown = toolkit::testing::picture(window);
  // The mark's pixels are darker than the bar around it.
  const auto brightness = [](std::uint32_t p) { return ((p >> 16) & 0xFF) + ((p >> 8) & 0xFF) + (p & 0xFF); };
  const std::uint32_t around = brightness(shown.at(r.left, r.top));
  int marked = 0;
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (brightness(shown.at(x, y)) + 150 < around) ++marked;
  EXPECT_GE(marked, 6) << "the mark is drawn in the button";
}

// The pictures are one colour at 8, 8: normal e4e8ee, hot cce4f7, pressed 98c4e8.
TEST_F(BarAndButtons, APictureButtonGoesHotAndPressedUnderTheMouseAndClicksOnAReleaseInside) {
  button.setPicture(toolkit::PictureButton::State::Normal, skinFile("minimize_normal.png"));
  button.setPicture(toolkit::PictureButton::State::Hot, skinFile("minimize_hot.png"));
  button.setPicture(toolkit::PictureButton::State::Pressed, skinFile("minimize_pressed.png"));
  int clicks = 0;
  button.onClicked = [&] { ++clicks; };
  EXPECT_EQ(shownAt(208, 108), 0xe4e8eeu);
  SendMessageW(hwndOf(button), WM_MOUSEMOVE, 0, at(4, 4));
  EXPECT_EQ(shownAt(208, 108), 0xcce4f7u) << "hot";
  SendMessageW(hwndOf(button), WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  EXPECT_EQ(shownAt(208, 108), 0x98c4e8u) << "pressed";
  EXPECT_EQ(GetFocus(), hwndOf(button)) << "a click gives it the focus";
  SendMessageW(hwndOf(button), WM_LBUTTONUP, 0, at(4, 4));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(shownAt(208, 108), 0xcce4f7u) << "hot again";
  SendMessageW(hwndOf(button), WM_LBUTTONDOWN, MK_LBUTTON, at(4, 4));
  SendMessageW(hwndOf(button), WM_LBUTTONUP, 0, at(30, 4));
  EXPECT_EQ(clicks, 1) << "released outside";
  SendMessageW(hwndOf(button), WM_MOUSELEAVE, 0, 0);
  EXPECT_EQ(shownAt(208, 108), 0xe4e8eeu) << "normal after the mouse left";
}

// A host's layout adjuster moves the real windows; the controls read their rectangles back.
TEST_F(BarAndButtons, ControlsMovedFromOutsideReportWhereTheirWindowsAre) {
  auto& splitter = window.create<toolkit::Splitter>("分隔条_纵向", {100, 60, 5, 100});
  auto& box = window.create<toolkit::PictureBox>("图片框1", {150, 60, 48, 48});
  for (toolkit::Control* control : std::vector<toolkit::Control*>{&bar, &button, &splitter, &box}) {
    MoveWindow(hwndOf(*control), 11, 22, 33, 44, TRUE);
    EXPECT_EQ(control->rect(), (toolkit::Rect{11, 22, 33, 44})) << control->name();
  }
}

}  // namespace
