// The date box is comctl32's date picker (SysDateTimePick32) with its calendar; values are OLE
// automation dates, days counted from 1899-12-30.
#include "toolkit/DateBox.h"

#include <windows.h>

#include <commctrl.h>

#include <cmath>

#include "toolkit/win32/ControlImpl.h"

namespace toolkit {

namespace {

// Days from 1899-12-30 to 1970-01-01.
constexpr long long kOleToUnixDays = 25569;

// The proleptic Gregorian calendar, from days since 1970-01-01 and back.
SYSTEMTIME fromDays(long long days) {
  // The count is shifted to start at 0000-03-01, so that a leap day falls at the end of its year.
  // Day 0 becomes 719468: era 4, day 135080 of the era, year 369 of it, day 306 of that year,
  // which comes out as 1970-01-01.
  days += 719468;
  // The era has to round down; integer division rounds towards zero, so a negative count is
  // lowered by 146096 first.
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra = (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  // Months count from March here, 0 to 11: day 306 gives (5 * 306 + 2) / 153 = 10, January, and
  // January and February belong to the next calendar year.
  const long long shifted = (5 * dayOfYear + 2) / 153;
  const long long day = dayOfYear - (153 * shifted + 2) / 5 + 1;
  const long long month = shifted < 10 ? shifted + 3 : shifted - 9;
  const long long year = yearOfEra + era * 400 + (month <= 2 ? 1 : 0);
  SYSTEMTIME t{};
  t.wYear = static_cast<WORD>(year);
  t.wMonth = static_cast<WORD>(month);
  t.wDay = static_cast<WORD>(day);
  return t;
}

// The inverse of fromDays on the same years from March. It reads only year, month and day, so a
// time of day in t has no effect.
long long toDays(const SYSTEMTIME& t) {
  const long long year = t.wMonth <= 2 ? t.wYear - 1 : t.wYear;
  const long long era = (year >= 0 ? year : year - 399) / 400;
  const long long yearOfEra = year - era * 400;
  const long long dayOfYear = (153 * (t.wMonth > 2 ? t.wMonth - 3 : t.wMonth + 9) + 2) / 5 + t.wDay - 1;
  const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
  return era * 146097 + dayOfEra - 719468;
}

// Esc in the open calendar closes it and leaves the focus in the box, whatever comctl32 does
// with the key (Wine's keeps the calendar open).
LRESULT CALLBACK calendarProc(HWND calendar, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR box) {
  // Returning 0 keeps the key from comctl32. The calendar is asked to close first and is hidden
  // only if it is still visible after that.
  if (message == WM_KEYDOWN && wParam == VK_ESCAPE) {
    SendMessageW(reinterpret_cast<HWND>(box), DTM_CLOSEMONTHCAL, 0, 0);
    if (IsWindowVisible(calendar)) ShowWindow(calendar, SW_HIDE);
    SetFocus(reinterpret_cast<HWND>(box));
    return 0;
  }
  // The same key press also arrives as the character 0x1B, which is swallowed too.
  if (message == WM_CHAR && wParam == 0x1B) return 0;
  if (message == WM_NCDESTROY) RemoveWindowSubclass(calendar, calendarProc, 1);
  return DefSubclassProc(calendar, message, wParam, lParam);
}

struct DateBoxImpl : Control::Impl {
  DateBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, DATETIMEPICK_CLASSW, DTS_SHORTDATEFORMAT | WS_TABSTOP) {
    // A fixed pattern replaces the short date format of the user's locale.
    if (hwnd != nullptr) SendMessageW(hwnd, DTM_SETFORMATW, 0, reinterpret_cast<LPARAM>(L"yyyy'-'MM'-'dd"));
  }
  // F4 and Alt+Down open the calendar, as a press on the arrow does.
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // Alt+Down arrives as WM_SYSKEYDOWN. So does Alt+F4, which is therefore not mistaken for a
    // plain F4.
    const bool opens = (message == WM_KEYDOWN && wParam == VK_F4) ||
                       (message == WM_SYSKEYDOWN && wParam == VK_DOWN && (GetKeyState(VK_MENU) & 0x8000) != 0);
    if (!opens || hwnd == nullptr || calendarOpen()) return Impl::onMessage(message, wParam, lParam, result);
    RECT r{};
    GetClientRect(hwnd, &r);
    // A point 8 pixels in from the right edge at half height is taken as the arrow: (112, 12) in a
    // client area of 120 by 24.
    const LPARAM arrow = MAKELPARAM(r.right - 8, r.bottom / 2);
    SendMessageW(hwnd, WM_LBUTTONDOWN, MK_LBUTTON, arrow);
    SendMessageW(hwnd, WM_LBUTTONUP, 0, arrow);
    result = 0;
    return true;
  }
  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == DTN_DROPDOWN) {
      // Setting the same procedure and id again only updates the data, so a calendar window kept
      // between openings is not subclassed twice.
      if (auto calendar = reinterpret_cast<HWND>(SendMessageW(hwnd, DTM_GETMONTHCAL, 0, 0)))
        SetWindowSubclass(calendar, calendarProc, 1, reinterpret_cast<DWORD_PTR>(hwnd));
      result = 0;
      return true;
    }
    return Impl::onReflected(message, wParam, lParam, result);
  }
  // An open calendar closes on Esc and takes Enter.
  bool wantsKey(UINT key) const override { return (key == VK_ESCAPE || key == VK_RETURN) && calendarOpen(); }
  // The calendar window may exist while closed.
  bool calendarOpen() const {
    if (hwnd == nullptr) return false;
    HWND calendar = reinterpret_cast<HWND>(SendMessageW(hwnd, DTM_GETMONTHCAL, 0, 0));
    return calendar != nullptr && IsWindowVisible(calendar);
  }
};

}  // namespace

DateBox::DateBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<DateBoxImpl>(window, std::move(name), geometry, parent)) {}

void DateBox::setValue(double oleDate) {
  if (impl().hwnd == nullptr || !std::isfinite(oleDate)) return;
  // Rounding down drops the time of day: 2.75 becomes day 2, which is 1900-01-01.
  SYSTEMTIME t = fromDays(static_cast<long long>(std::floor(oleDate)) - kOleToUnixDays);
  SendMessageW(impl().hwnd, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&t));
}

double DateBox::value() const {
  SYSTEMTIME t{};
  // 0 is returned when there is no window or no valid date, and is also the value of 1899-12-30
  // itself.
  if (impl().hwnd == nullptr ||
      SendMessageW(impl().hwnd, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&t)) != GDT_VALID)
    return 0;
  return static_cast<double>(toDays(t) + kOleToUnixDays);
}

}  // namespace toolkit
