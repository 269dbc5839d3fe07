// Date-times as OLE automation dates: days since 1899-12-30 as a double, time of day as the
// fraction. This is the 8-byte value of the host boundary, of the date boxes and of the clock.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace text {

using OleDate = double;

// What a text that cannot be read as a date-time converts to: earlier than every real date,
// so a ballot whose closing date cannot be read counts as closed.
inline constexpr OleDate kNoDate = -657434.0;  // 0100-01-01, the OLE minimum

// Builds a date-time from calendar fields; month 1-12, day 1-31. Out-of-range fields give kNoDate.
OleDate makeDateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0, int millisecond = 0);

// Accepts "YYYY-MM-DD HH:MM:SS.mmm" (the host's format 12), "YYYY-MM-DD HH:MM:SS" (the
// server's NOW()), "YYYY-MM-DD" alone, with "/" as date separator too and optional blanks
// around; anything else is kNoDate.
OleDate toDateTime(std::string_view s);

// The date part: time of day 00:00:00 (floor for negative values is handled as OLE does:
// the date part of -1.25 is -1.0).
OleDate datePart(OleDate d);

// Later minus earlier, in days.
double daysBetween(OleDate earlier, OleDate later);

// "YYYY-MM-DD HH:MM:SS.mmm", the host's format code 12.
std::string formatDateTime(OleDate d);

struct CalendarDate {
  int year, month, day, hour, minute, second, millisecond;
};
CalendarDate toCalendar(OleDate d);

// Days from 1970-01-01 to the given proleptic Gregorian date, and back.
constexpr std::int64_t daysFromCivil(std::int64_t y, int m, int d) {
  y -= m <= 2 ? 1 : 0;
  const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
  const std::int64_t yoe = y - era * 400;
  const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}
struct Civil {
  std::int64_t year;
  int month, day;
};
Civil civilFromDays(std::int64_t z);

// The computer's local clock.
OleDate localNow();

}  // namespace text
