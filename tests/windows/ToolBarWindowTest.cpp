// The Win32 tool bar on its own: a comctl32 tool bar whose buttons carry their captions, with the
// image group's squares as pictures, pressed by mouse through the bar's own WM_COMMAND and by keys.
#include <gtest/gtest.h>
#include <windows.h>
#include <commctrl.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/windows/ParentWindow.h"
#include "toolkit/win32/ToolBarWindow.h"

namespace {

using toolkit::win32::ToolBarWindow;

// Binary mode matters: a PNG signature holds CR LF and 0x1A, which a text mode stream on Windows
// would alter or take for the end of the file.
toolkit::Bytes toolBarGroup() {
  std::ifstream in(std::string(VOTE_SKIN_DIR) + "/toolbar_group.png", std::ios::binary);
  return toolkit::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// A bar of six entries in the shared parent window. A mouse press comes back from comctl32 as
// WM_COMMAND to the parent, whose onCommand hands it to bar.command, and clicked then records the
// index in pressed.
class ToolBarOnWin32 : public vote::testing::ParentWindow {
 protected:
  void SetUp() override {
    ParentWindow::SetUp();
    ASSERT_NE(bar.create(parent, {0, 0, 380, 48}), nullptr);
    // The tests count on these indexes: 2 is the separator, 4 has a style of its own, and the
    // image of 5 lies beyond the group's 232 squares.
    for (const auto& [caption, style, image] : std::vector<std::tuple<std::string, int, int>>{
             {"发起投票", 0, 0}, {"投票", 0, 3}, {"", ToolBarWindow::kSeparator, -1}, {"查看投票", 0, 9},
             {"打印", 8, 228}, {"退出", 0, 999}})
      bar.addButton(caption, style, image);
    bar.clicked = [this](int index) { pressed.push_back(index); };
    // onCommand is static and outlives this fixture, so the captured this is good only until
    // ParentWindow::TearDown resets it.
    onCommand = [this](WPARAM wParam) { bar.command(wParam); };
  }
  // The middle of button index, in the bar's client coordinates.
  POINT middleOf(int index) const {
    RECT r{};
    SendMessageW(bar.handle(), TB_GETITEMRECT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&r));
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  // Sent straight to the bar's window procedure, past the input queue. 0xC0000001 is what a key
  // release carries: repeat count 1, with the previous-state and transition bits set.
  void key(WPARAM code) {
    SendMessageW(bar.handle(), WM_KEYDOWN, code, 1);
    SendMessageW(bar.handle(), WM_KEYUP, code, static_cast<LPARAM>(0xC0000001));
  }

  ToolBarWindow bar;
  std::vector<int> pressed;
};

TEST_F(ToolBarOnWin32, TheWindowHoldsEveryButtonWithItsCaptionInIndexOrder) {
  ASSERT_EQ(SendMessageW(bar.handle(), TB_BUTTONCOUNT, 0, 0), 6);
  // Read as another tool would: the window's own text of each button.
  TBBUTTON entry{};
  // TB_GETBUTTON goes by index but TB_GETBUTTONTEXTW by command id, so the id is fetched first.
  SendMessageW(bar.handle(), TB_GETBUTTON, 3, reinterpret_cast<LPARAM>(&entry));
  wchar_t text[32]{};
  SendMessageW(bar.handle(), TB_GETBUTTONTEXTW, static_cast<WPARAM>(entry.idCommand), reinterpret_cast<LPARAM>(text));
  EXPECT_EQ(std::wstring(text), L"查看投票");
  EXPECT_EQ(bar.buttonCaption(0), "发起投票");
  EXPECT_EQ(bar.buttonCaption(2), "");
  EXPECT_EQ(bar.buttonStyle(2), ToolBarWindow::kSeparator);
  EXPECT_EQ(bar.buttonStyle(4), 8) << "a style of its own is kept";
  // Later buttons move down by one: 投票 goes from 1 to 0 and 退出 from 5 to 4, which leaves index 5
  // empty.
  bar.deleteButton(0);
  EXPECT_EQ(SendMessageW(bar.handle(), TB_BUTTONCOUNT, 0, 0), 5);
  EXPECT_EQ(bar.buttonCaption(0), "投票");
  EXPECT_EQ(bar.buttonCaption(4), "退出");
  EXPECT_EQ(bar.buttonCaption(5), "") << "past the last";
}

TEST_F(ToolBarOnWin32, ButtonsShowTheSquaresOfTheImageGroupThatExist) {
  EXPECT_FALSE(bar.buttonHasPicture(0)) << "no group yet";
  bar.setImageGroup(toolBarGroup());
  EXPECT_EQ(bar.imageCount(), 5568 / 24);
  std::vector<bool> pictures;
  for (int i = 0; i < 6; ++i) pictures.push_back(bar.buttonHasPicture(i));
  // Images 0, 3, 9 and 228 are below 232 and show; the separator's -1 and the last button's 999
  // have no square.
  EXPECT_EQ(pictures, (std::vector<bool>{true, true, false, true, true, false}));
  bar.setImageGroup({'x'});
  EXPECT_EQ(bar.imageCount(), 0);
  EXPECT_FALSE(bar.buttonHasPicture(0)) << "an undecodable group takes the pictures away";
}

TEST_F(ToolBarOnWin32, AMouseClickPressesTheEnabledButtonUnderIt) {
  bar.setButtonEnabled(1, false);
  EXPECT_FALSE(bar.isButtonEnabled(1));
  EXPECT_FALSE(bar.isButtonEnabled(2)) << "a separator";
  // The disabled button 1 is clicked between two enabled ones, so the expected {3, 0} shows both
  // that it stays silent and that the next click still works.
  for (int index : {3, 1, 0}) {
    const POINT p = middleOf(index);
    SendMessageW(bar.handle(), WM_MOUSEMOVE, 0, at(p.x, p.y));
    SendMessageW(bar.handle(), WM_LBUTTONDOWN, MK_LBUTTON, at(p.x, p.y));
    SendMessageW(bar.handle(), WM_LBUTTONUP, 0, at(p.x, p.y));
    pump();
  }
  EXPECT_EQ(pressed, (std::vector<int>{3, 0}));
}

TEST_F(ToolBarOnWin32, ArrowKeysHomeAndEndPassOverSeparatorsAndDisabledButtons) {
  bar.setButtonEnabled(3, false);
  SetFocus(bar.handle());
  key(VK_HOME);
  // With 2 a separator and 3 disabled, the stops are 0, 1, 4 and 5. Five rounds press 0, 1, 4, 5
  // and 5 again, because Right stays on the last button; Left and Return then add the final 4.
  for (int i = 0; i < 5; ++i) {
    key(VK_SPACE);
    key(VK_RIGHT);
  }
  key(VK_LEFT);
  key(VK_RETURN);
  key(VK_END);
  EXPECT_EQ(bar.currentButton(), 5);
  key(VK_LEFT);
  EXPECT_EQ(bar.currentButton(), 4);
  EXPECT_EQ(pressed, (std::vector<int>{0, 1, 4, 5, 5, 4}));
}

TEST_F(ToolBarOnWin32, ADisabledBarPressesNothing) {
  EnableWindow(bar.handle(), FALSE);
  // The bar still answers true for the command, but clicked must not run.
  EXPECT_TRUE(bar.command(MAKEWPARAM(1, BN_CLICKED)));
  // Disabling a window stops only user input, not a sent message, so the bar itself has to ignore
  // this key.
  SendMessageW(bar.handle(), WM_KEYDOWN, VK_SPACE, 1);
  EXPECT_TRUE(pressed.empty());
}

}  // namespace
