// What holds on the Win32 backend only: controls are real child windows that carry their names
// in the ControlName property, a host that moves one with MoveWindow is what the control then
// reports, and the system controls come from comctl32 version 6.
#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <climits>
#include <cstdlib>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "text/DateTime.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/TestingInput.h"
#include "toolkit/win32/ControlImpl.h"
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

// How many pixels of a window's client area are dark (text), as painted now: read without
// asking the window to paint again, which the toolkit's picture() does first.
int darkPixels(HWND hwnd, const toolkit::Rect& area) {
  HDC dc = GetDC(hwnd);
  int dark = 0;
  for (int y = area.top; y < area.bottom(); ++y) {
    for (int x = area.left; x < area.right(); ++x) {
      const COLORREF c = GetPixel(dc, x, y);
      if (c != CLR_INVALID && GetRValue(c) < 0x80 && GetGValue(c) < 0x80 && GetBValue(c) < 0x80) ++dark;
    }
  }
  ReleaseDC(hwnd, dc);
  return dark;
}

// The manager's detail rows after a change of height: the list above them shrinks and they
// move up into the room it leaves; their captions are painted where they land.
TEST_F(Win32Controls, ATransparentLabelMovedIsPaintedWhereItLands) {
  auto& list = window.create<toolkit::EditBox>("超级列表框_标题", {220, 10, 90, 160});
  auto& caption = window.create<toolkit::TransparentLabel>("透明标签5", {220, 172, 56, 20});
  caption.setCaption("是否记名：");
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  toolkit::processEvents();
  ASSERT_GT(darkPixels(hwndOf(window.handle()), caption.rect()), 0) << "painted where it was made";
  list.move(220, 10, 90, 40);
  caption.move(220, 60, 56, 20);
  toolkit::processEvents();
  EXPECT_GT(darkPixels(hwndOf(window.handle()), caption.rect()), 0);
}

struct RectRow {
  const char* name;
  toolkit::Rect rect;
};
void PrintTo(const RectRow& row, std::ostream* out) { *out << row.name; }

class FarRects : public Win32Controls, public ::testing::WithParamInterface<RectRow> {};

// Rectangles far beyond any screen: kept as set, and the windows get ones that Win32 holds.
TEST_P(FarRects, AreKeptAsSetAndTheWindowsStayWithinBounds) {
  const toolkit::Rect r = GetParam().rect;
  window.move(r.left, r.top, r.width, r.height);
  box.move(r.left, r.top, r.width, r.height);
  bar.move(r.left, r.top, r.width, r.height);
  window.showModeless();
  toolkit::processEvents();
  EXPECT_EQ(box.rect(), r);
  for (HWND hwnd : {hwndOf(window.handle()), hwndOf(box.handle()), hwndOf(bar.handle())}) {
    RECT shown{};
    ASSERT_TRUE(GetWindowRect(hwnd, &shown));
    EXPECT_GE(shown.right - shown.left, 0);
    EXPECT_GE(shown.bottom - shown.top, 0);
  }
  EXPECT_GE(window.clientWidth(), 0);
  EXPECT_EQ(bar.rect().width, window.clientWidth()) << "the bar still docks";
}

INSTANTIATE_TEST_SUITE_P(Rects, FarRects,
                         ::testing::Values(RectRow{"configured_width", {8, 8, 2147483647, 20}},
                                           RectRow{"huge_height", {8, 8, 20, INT_MAX}},
                                           RectRow{"far_right", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
                                           RectRow{"far_left", {INT_MIN, INT_MIN, 30, 30}},
                                           RectRow{"negative_size", {8, 8, INT_MIN, -5}}),
                         vote::testing::RowName());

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

TEST_F(Win32Controls, F4OpensTheDateBoxsCalendarAndEscClosesItAlone) {
  date.setValue(text::makeDateTime(2026, 12, 23));
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  date.setFocus();
  toolkit::testing::pressKey(window, toolkit::testing::Key::F4);
  auto calendar = reinterpret_cast<HWND>(SendMessageW(hwndOf(date.handle()), DTM_GETMONTHCAL, 0, 0));
  ASSERT_NE(calendar, nullptr);
  EXPECT_TRUE(IsWindowVisible(calendar));
  toolkit::testing::pressKey(window, toolkit::testing::Key::Escape);
  EXPECT_TRUE(window.isOpen()) << "Esc was the calendar's";
  calendar = reinterpret_cast<HWND>(SendMessageW(hwndOf(date.handle()), DTM_GETMONTHCAL, 0, 0));
  EXPECT_TRUE(calendar == nullptr || !IsWindowVisible(calendar));
  EXPECT_EQ(date.value(), text::makeDateTime(2026, 12, 23));
  toolkit::testing::pressKey(window, toolkit::testing::Key::Escape);
  EXPECT_FALSE(window.isOpen());
}

TEST_F(Win32Controls, SystemControlsAreComctl32Version6) {
  // Messages that only version 6's BUTTON and EDIT classes answer; without the activation
  // context the controls would be user32's, which answer 0.
  SIZE ideal{};
  EXPECT_NE(SendMessageW(hwndOf(radio.handle()), BCM_GETIDEALSIZE, 0, reinterpret_cast<LPARAM>(&ideal)), 0);
  EXPECT_NE(SendMessageW(hwndOf(box.handle()), EM_SETCUEBANNER, FALSE, reinterpret_cast<LPARAM>(L"主题")), 0);
}

// What the message box looked like once it was shown, read from inside its own loop.
struct ShownBox {
  RECT frame{};
  int titleWidth = 0;
  std::vector<std::string> buttons;
};
ShownBox shownBox;

BOOL CALLBACK findBox(HWND hwnd, LPARAM found) {
  wchar_t kind[16] = {};
  GetClassNameW(hwnd, kind, 16);
  if (std::wstring(kind) != L"#32770" || !IsWindowVisible(hwnd)) return TRUE;
  *reinterpret_cast<HWND*>(found) = hwnd;
  return FALSE;
}

BOOL CALLBACK readButton(HWND hwnd, LPARAM) {
  wchar_t kind[16] = {};
  GetClassNameW(hwnd, kind, 16);
  if (std::wstring(kind) == L"Button") shownBox.buttons.push_back(toolkit::win32::textOf(hwnd));
  return TRUE;
}

void CALLBACK answerBox(HWND, UINT, UINT_PTR timer, DWORD) {
  HWND box = nullptr;
  EnumThreadWindows(GetCurrentThreadId(), findBox, reinterpret_cast<LPARAM>(&box));
  if (box == nullptr) return;
  KillTimer(nullptr, timer);
  GetWindowRect(box, &shownBox.frame);
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  const std::wstring title = toolkit::win32::toUtf16(toolkit::win32::textOf(box));
  SIZE extent{};
  GetTextExtentPoint32W(screen, title.c_str(), static_cast<int>(title.size()), &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  shownBox.titleWidth = extent.cx;
  EnumChildWindows(box, readButton, 0);
  PostMessageW(box, WM_COMMAND, IDNO, 0);
}

TEST_F(Win32Controls, MessageBoxIsCentredOnTheActiveWindowWithItsWholeTitle) {
  // Far enough inside the screen, where a box is kept, for the box to be centred on it.
  window.move(200, 200, 520, 360);
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  shownBox = ShownBox{};
  SetTimer(nullptr, 0, 10, answerBox);
  const int answer = toolkit::messageBox("短", "办公自动化系统 — 投票管理 — 一个很长很长的窗口标题，不能被截断",
                                         toolkit::mb::kYesNo | toolkit::mb::kIconQuestion);
  EXPECT_EQ(answer, toolkit::mb::kIdNo);
  RECT raiser{};
  GetWindowRect(hwndOf(window.handle()), &raiser);
  const RECT& box = shownBox.frame;
  ASSERT_GT(box.right, box.left);
  EXPECT_LE(std::abs((box.left + box.right) / 2 - (raiser.left + raiser.right) / 2), 2) << box.left;
  EXPECT_LE(std::abs((box.top + box.bottom) / 2 - (raiser.top + raiser.bottom) / 2), 2) << box.top;
  EXPECT_GT(box.right - box.left, shownBox.titleWidth + 60);
  EXPECT_EQ(shownBox.buttons.size(), 2u);
}

}  // namespace
