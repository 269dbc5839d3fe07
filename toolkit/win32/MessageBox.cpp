// The message box on Win32: the system's own, in UTF-16 so that no character is lost to the
// code page; modal to the active window of the calling thread, as the host's windows are. As
// on Qt it opens centred on that window and wide enough for its whole title.
#include "toolkit/MessageBox.h"

#include <windows.h>

#include <algorithm>
#include <string>

#include "toolkit/win32/MessageBoxHandler.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

// Room beside the title for the title bar's icon and buttons.
constexpr int kTitleBarRoom = 120;

struct Placing {
  HWND raiser = nullptr;
  std::wstring title;
  HHOOK hook = nullptr;
};

Placing*& placing() {
  static Placing* current = nullptr;
  return current;
}

int titleWidth(const std::wstring& title) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof(metrics);
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
  HFONT font = CreateFontIndirectW(&metrics.lfCaptionFont);
  HDC screen = GetDC(nullptr);
  HGDIOBJ old = SelectObject(screen, font);
  SIZE extent{};
  GetTextExtentPoint32W(screen, title.c_str(), static_cast<int>(title.size()), &extent);
  SelectObject(screen, old);
  ReleaseDC(nullptr, screen);
  DeleteObject(font);
  return extent.cx;
}

BOOL CALLBACK shiftChild(HWND child, LPARAM by) {
  RECT r{};
  GetWindowRect(child, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  SetWindowPos(child, nullptr, r.left + static_cast<int>(by), r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

// Widens the box for its title, its contents staying in the middle, and centres it on the raiser.
void place(HWND box, const Placing& p) {
  RECT frame{};
  GetWindowRect(box, &frame);
  int width = frame.right - frame.left;
  const int height = frame.bottom - frame.top;
  const int wanted = titleWidth(p.title) + kTitleBarRoom;
  if (width < wanted) {
    EnumChildWindows(box, shiftChild, (wanted - width) / 2);
    width = wanted;
  }
  RECT around{0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)};
  if (p.raiser != nullptr) GetWindowRect(p.raiser, &around);
  const int left = (around.left + around.right) / 2 - width / 2;
  const int top = (around.top + around.bottom) / 2 - height / 2;
  SetWindowPos(box, nullptr, std::max(0, left), std::max(0, top), width, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// Once the box has laid itself out (its WM_INITDIALOG is done), before it is shown.
LRESULT CALLBACK afterMessage(int code, WPARAM wParam, LPARAM lParam) {
  Placing* p = placing();
  const auto* message = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
  const LRESULT next = CallNextHookEx(nullptr, code, wParam, lParam);
  if (code == HC_ACTION && message->message == WM_INITDIALOG && p != nullptr && p->hook != nullptr) {
    UnhookWindowsHookEx(p->hook);
    p->hook = nullptr;
    place(message->hwnd, *p);
  }
  return next;
}

}  // namespace

int messageBox(const std::string& text, const std::string& title, int style) {
  if (const auto& handler = win32::messageBoxHandler()) return handler(testing::MessageBoxRequest{text, title, style});
  win32::ActivationScope context;
  Placing p{GetActiveWindow(), win32::toUtf16(title), nullptr};
  Placing* outer = placing();
  placing() = &p;
  p.hook = SetWindowsHookExW(WH_CALLWNDPROCRET, afterMessage, nullptr, GetCurrentThreadId());
  const int answer =
      MessageBoxW(p.raiser, win32::toUtf16(text).c_str(), p.title.c_str(), static_cast<UINT>(style) | MB_SETFOREGROUND);
  if (p.hook != nullptr) UnhookWindowsHookEx(p.hook);
  placing() = outer;
  return answer;
}

}  // namespace toolkit
