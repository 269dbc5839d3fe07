// Input through SendInput, the road a person's mouse and keyboard take: the window system puts
// it in the queue of the foreground window's thread, finds the window under the pointer and
// the window with the keyboard focus, and the toolkit's controls answer it as any input.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <string>
#include <vector>

#include "tests/toolkit/ListWindow.h"
#include "tests/windows/SystemInput.h"

namespace {

using vote::testing::deliveredUntil;
using vote::testing::inFront;
using vote::testing::pressAndRelease;
using vote::testing::send;

// The list window of the list tests, its keys and clicks sent through the system.
class RealInput : public vote::testing::ListWindow {};

HWND hwndOf(const toolkit::Control& control) { return reinterpret_cast<HWND>(control.handle()); }

// A left click at point (in the control's client coordinates), the pointer moved there first.
void clickAt(const toolkit::Control& control, POINT point) {
  ClientToScreen(hwndOf(control), &point);
  const int width = GetSystemMetrics(SM_CXSCREEN), height = GetSystemMetrics(SM_CYSCREEN);
  std::vector<INPUT> inputs(3);
  for (INPUT& input : inputs) input.type = INPUT_MOUSE;
  inputs[0].mi.dx = MulDiv(point.x, 65535, width - 1);
  inputs[0].mi.dy = MulDiv(point.y, 65535, height - 1);
  inputs[0].mi.dwFlags = MOUSEEVENTF_MOVE | MOUSEEVENTF_ABSOLUTE;
  inputs[1].mi.dwFlags = MOUSEEVENTF_LEFTDOWN;
  inputs[2].mi.dwFlags = MOUSEEVENTF_LEFTUP;
  send(std::move(inputs));
}

// Characters typed as an input method hands them over: one Unicode key press each.
void typeText(const std::wstring& text) {
  std::vector<INPUT> inputs;
  for (wchar_t c : text)
    for (DWORD up : {DWORD{0}, DWORD{KEYEVENTF_KEYUP}}) {
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wScan = c;
      input.ki.dwFlags = KEYEVENTF_UNICODE | up;
      inputs.push_back(input);
    }
  send(std::move(inputs));
}

// A point on an entry's row as the list shows it, a little in from its left.
POINT pointOnEntry(const toolkit::ListView& list, int entry) {
  RECT r{};
  r.left = LVIR_BOUNDS;
  SendMessageW(hwndOf(list), LVM_GETITEMRECT, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(&r));
  return POINT{r.left + 20, (r.top + r.bottom) / 2};
}

TEST_F(RealInput, AClickThroughTheSystemSelectsTheEntryUnderThePointer) {
  ASSERT_TRUE(inFront(window));
  int raised = 0;
  list.onSelectionChanged = [&] { ++raised; };
  const POINT onThird = pointOnEntry(list, 2);
  ASSERT_GT(onThird.y, 0);
  clickAt(list, onThird);
  EXPECT_TRUE(deliveredUntil([&] { return list.selectedIndex() == 2 && raised > 0; }));
  EXPECT_EQ(list.selectedIndex(), 2);
  EXPECT_EQ(list.entryValue(list.selectedIndex()), 102);
  EXPECT_EQ(raised, 1);
  EXPECT_EQ(toolkit::testing::focusedControl(window), &list) << "the click gave the list the focus";
}

TEST_F(RealInput, ADownKeyThroughTheSystemWalksTheList) {
  list.select(5);
  list.setFocus();
  ASSERT_TRUE(inFront(window));
  ASSERT_EQ(GetFocus(), hwndOf(list));
  pressAndRelease(VK_DOWN);
  EXPECT_TRUE(deliveredUntil([&] { return list.selectedIndex() == 6; }));
  pressAndRelease(VK_DOWN);
  EXPECT_TRUE(deliveredUntil([&] { return list.selectedIndex() == 7; }));
  EXPECT_EQ(list.entryValue(list.selectedIndex()), 107);
}

TEST_F(RealInput, ChineseTypedThroughTheSystemIsWhatTheBoxThenHolds) {
  ASSERT_TRUE(inFront(window));
  std::vector<std::string> changes;
  after.onTextChanged = [&] { changes.push_back(after.text()); };
  clickAt(after, POINT{10, 10});
  ASSERT_TRUE(deliveredUntil([&] { return GetFocus() == hwndOf(after); })) << "the click focuses the box";
  typeText(L"投票管理\u00B7\U00020BB7");
  EXPECT_TRUE(deliveredUntil([&] { return after.text() == "投票管理·𠮷"; }));
  EXPECT_EQ(after.text(), "投票管理·𠮷");
  ASSERT_FALSE(changes.empty());
  EXPECT_EQ(changes.back(), "投票管理·𠮷") << "the typing raises the event";
  EXPECT_EQ(list.selectedIndex(), -1) << "nothing of it reached the list";
}

}  // namespace
