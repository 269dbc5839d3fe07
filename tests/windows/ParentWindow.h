// A plain top-level window for the Win32 toolkit's child windows under test, made once per
// suite (Wine takes a while to put a top-level window on screen); each test's children go with
// the test. What the children tell their parent with WM_COMMAND goes to onCommand.
#pragma once

#include <gtest/gtest.h>
#include <windows.h>

#include <functional>

namespace vote::testing {

class ParentWindow : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    WNDCLASSW type{};
    type.lpfnWndProc = &ParentWindow::procedure;
    type.hInstance = GetModuleHandleW(nullptr);
    type.hbrBackground = reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1);
    type.lpszClassName = L"ParentWindowOfTests";
    RegisterClassW(&type);
    parent = CreateWindowExW(0, L"ParentWindowOfTests", L"", WS_OVERLAPPEDWINDOW | WS_VISIBLE, 40, 40, 400, 300,
                             nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
  }
  static void TearDownTestSuite() {
    DestroyWindow(parent);
    parent = nullptr;
    pump();
  }
  void SetUp() override { ASSERT_NE(parent, nullptr); }
  void TearDown() override {
    onCommand = nullptr;
    while (HWND child = GetWindow(parent, GW_CHILD)) DestroyWindow(child);
    pump();
  }
  static void pump() {
    MSG message;
    while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&message);
  }
  static LPARAM at(int x, int y) { return MAKELPARAM(static_cast<WORD>(x), static_cast<WORD>(y)); }

  static inline HWND parent = nullptr;
  static inline std::function<void(WPARAM)> onCommand;

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_COMMAND && onCommand) {
      onCommand(wParam);
      return 0;
    }
    return DefWindowProcW(window, message, wParam, lParam);
  }
};

}  // namespace vote::testing
