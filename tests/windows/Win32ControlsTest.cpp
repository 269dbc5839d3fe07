// What holds on the Win32 backend only: controls are real child windows that carry their names
// in the ControlName property, a host that moves one with MoveWindow is what the control then
// reports, and the system controls come from comctl32 version 6.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/win32/Utf16.h"

namespace {

HWND hwndOf(toolkit::Handle handle) { return reinterpret_cast<HWND>(handle); }

std::string nameProperty(HWND hwnd) {
  const auto* name = static_cast<const wchar_t*>(GetPropW(hwnd, L"ControlName"));
  return name != nullptr ? toolkit::win32::toUtf8(name) : "(none)";
}

class Win32Controls : public ::testing::Test {
 protected:
  ~Win32Controls() override {
    window.destroy();
    toolkit::processEvents();
  }
  toolkit::ApplicationScope application;
  toolkit::Window window{"VoteManagerWindow", {20, 20, 320, 200}, "投票管理"};
  toolkit::GroupBox& group = window.create<toolkit::GroupBox>("投票方式框", {8, 8, 200, 60});
  toolkit::RadioButton& radio = window.create<toolkit::RadioButton>("单选按钮", {8, 20, 80, 24}, &group);
  toolkit::EditBox& box = window.create<toolkit::EditBox>("主题编辑框", {8, 80, 200, 22});
  toolkit::DateBox& date = window.create<toolkit::DateBox>("起始日期框", {8, 110, 120, 22});
  toolkit::StatusBar& bar = window.create<toolkit::StatusBar>("状态条", {0, 178, 320, 22});
};

TEST_F(Win32Controls, EveryWindowAndControlIsAWindowCarryingItsName) {
  EXPECT_EQ(nameProperty(hwndOf(window.handle())), "VoteManagerWindow");
  for (const auto& control : window.controls()) {
    HWND hwnd = hwndOf(control->handle());
    ASSERT_TRUE(IsWindow(hwnd)) << control->name();
    EXPECT_EQ(nameProperty(hwnd), control->name());
    EXPECT_EQ(GetAncestor(hwnd, GA_ROOT), hwndOf(window.handle())) << control->name();
  }
  EXPECT_EQ(GetParent(hwndOf(radio.handle())), hwndOf(group.handle())) << "inside its group box";
  // A box made multi-line is a new window, under the same name, and the handle follows it.
  box.setMultiLine(true);
  ASSERT_TRUE(IsWindow(hwndOf(box.handle())));
  EXPECT_NE(GetWindowLongW(hwndOf(box.handle()), GWL_STYLE) & ES_MULTILINE, 0);
  EXPECT_EQ(nameProperty(hwndOf(box.handle())), "主题编辑框");
  const toolkit::Handle gone = window.handle();
  window.destroy();
  EXPECT_FALSE(IsWindow(hwndOf(gone)));
}

TEST_F(Win32Controls, ClientAreaHasTheDesignSize) {
  RECT client{};
  GetClientRect(hwndOf(window.handle()), &client);
  EXPECT_EQ(client.right, 320);
  EXPECT_EQ(client.bottom, 200);
  EXPECT_EQ(window.clientWidth(), 320);
}

TEST_F(Win32Controls, AControlMovedFromOutsideReportsWhereItIs) {
  window.showModeless();
  MoveWindow(hwndOf(box.handle()), 30, 90, 150, 24, TRUE);
  EXPECT_EQ(box.rect(), (toolkit::Rect{30, 90, 150, 24}));
  box.move(8, 80, 200, 22);
  RECT r{};
  GetWindowRect(hwndOf(box.handle()), &r);
  MapWindowPoints(HWND_DESKTOP, hwndOf(window.handle()), reinterpret_cast<POINT*>(&r), 2);
  EXPECT_EQ(r.left, 8);
  EXPECT_EQ(r.top, 80);
  EXPECT_EQ(r.right - r.left, 200);
  // A rectangle the window cannot take is still reported as set.
  box.move(8, 80, -5, 22);
  EXPECT_EQ(box.rect(), (toolkit::Rect{8, 80, -5, 22}));
}

// Characters as the keyboard's translation posts them to the focused window.
void type(HWND hwnd, const std::wstring& text) {
  for (wchar_t c : text) PostMessageW(hwnd, WM_CHAR, c, 1);
  toolkit::processEvents();
}

TEST_F(Win32Controls, TypingIntoAMultiLineBoxBreaksLinesOnEnterAndTabMovesOn) {
  std::vector<std::string> changes;
  box.onTextChanged = [&] { changes.push_back(box.text()); };
  box.setMultiLine(true);
  box.setText("第一行");
  changes.clear();
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  box.setFocus();
  SendMessageW(hwndOf(box.handle()), EM_SETSEL, 3, 3);
  toolkit::testing::pressKey(window, toolkit::testing::Key::Enter);
  type(hwndOf(box.handle()), L"第二行\u00A0");
  EXPECT_EQ(box.text(), "第一行\r\n第二行\xC2\xA0");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), box.text()) << "the person's typing raises the event";
  toolkit::testing::pressKey(window, toolkit::testing::Key::Tab);
  EXPECT_EQ(box.text(), "第一行\r\n第二行\xC2\xA0") << "Tab typed nothing";
  EXPECT_EQ(toolkit::testing::focusedControl(window), &date);
}

TEST_F(Win32Controls, SystemControlsAreComctl32Version6) {
  // Messages that only version 6's BUTTON and EDIT classes answer; without the activation
  // context the controls would be user32's, which answer 0.
  SIZE ideal{};
  EXPECT_NE(SendMessageW(hwndOf(radio.handle()), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)), 0);
  EXPECT_NE(SendMessageW(hwndOf(box.handle()), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"主题")), 0);
}

}  // namespace
