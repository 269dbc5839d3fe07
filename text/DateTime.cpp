// OLE automation dates. A value's integer part counts days from 1899-12-30 and the size of its
// fraction is the time of day, also for negative values: -1.25 is 1899-12-29 06:00, not
// 1899-12-28 18:00. Arithmetic therefore goes through the "linear" day count, in which time
// always runs forward.
#include "text/DateTime.h"

#include "text/Text.h"

#include <cmath>
#include <cstdint>
#include <cstdio>

namespace text {
namespace {

constexpr std::int64_t kMsPerDay = 86'400'000;
constexpr int kMinYear = 100;
constexpr int kMaxYear = 9999;
// 9999-12-31 23:59:59.999, the last millisecond an OLE date can hold.
constexpr OleDate kMaxDate = 2958465.0 + 86'399'999.0 / kMsPerDay;

constexpr std::int64_t kOleEpoch = daysFromCivil(1899, 12, 30);

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int daysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && isLeap(y) ? 29 : kDays[m - 1];
}

// Days and fraction as one forward-running number: -1.25 becomes -0.75.
double linear(OleDate d) {
  const double day = std::trunc(d);
  const double fraction = std::fabs(d - day);
  return day + fraction;
}

// A date-time as whole days in linear count plus milliseconds of the day, rounded to the
// nearest millisecond; a time that rounds up to midnight belongs to the next day.
struct DayAndMs {
  std::int64_t day;
  std::int64_t ms;
};

DayAndMs roundToMs(OleDate d) {
  // Outside the OLE range (0100-01-01 to 9999-12-31) a value is held at the nearer end.
  if (std::isnan(d) || d <= kNoDate - 1.0) d = kNoDate;
  if (d > kMaxDate) d = kMaxDate;
  const double day = std::trunc(d);
  const double fraction = std::fabs(d - day);
  DayAndMs result{static_cast<std::int64_t>(day), std::llround(fraction * kMsPerDay)};
  if (result.ms >= kMsPerDay) {
    result.ms -= kMsPerDay;
    ++result.day;
  }
  return result;
}

bool readDigits(std::string_view s, std::size_t& at, std::size_t count, int& value) {
  if (at + count > s.size()) return false;
  value = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const char c = s[at + i];
    if (c < '0' || c > '9') return false;
    value = value * 10 + (c - '0');
  }
  at += count;
  return true;
}

bool readChar(std::string_view s, std::size_t& at, char expected) {
  if (at >= s.size() || s[at] != expected) return false;
  ++at;
  return true;
}

// The form the server gives a date-time column, "YYYY-MM-DD hh:mm:ss" with ".fff" or without,
// read by place: a list reads one per row. Any other form (or a non-digit where a digit
// belongs) is left to the general reading, which gives the same value for this form.
bool readServerForm(std::string_view s, OleDate& value) {
  if (s.size() != 19 && s.size() != 23) return false;
  if (s[4] != '-' || s[7] != '-' || s[10] != ' ' || s[13] != ':' || s[16] != ':') return false;
  // A byte below '0' wraps round to a large number: one test at the end finds any non-digit.
  unsigned wrong = 0;
  auto digit = [&](std::size_t at) {
    const unsigned d = static_cast<unsigned>(static_cast<unsigned char>(s[at])) - '0';
    wrong |= d > 9 ? 1U : 0U;
    return static_cast<int>(d);
  };
  auto two = [&](std::size_t at) { return digit(at) * 10 + digit(at + 1); };
  const int year = two(0) * 100 + two(2), month = two(5), day = two(8), hour = two(11), minute = two(14),
            second = two(17);
  int ms = 0;
  if (s.size() == 23) {
    if (s[19] != '.') return false;
    ms = two(20) * 10 + digit(22);
  }
  if (wrong != 0) return false;
  value = makeDateTime(year, month, day, hour, minute, second, ms);
  return true;
}

}  // namespace

Civil civilFromDays(std::int64_t z) {
  z += 719468;
  const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const std::int64_t doe = z - era * 146097;
  const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const std::int64_t mp = (5 * doy + 2) / 153;
  const int day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  return {yoe + era * 400 + (month <= 2 ? 1 : 0), month, day};
}

OleDate makeDateTime(int year, int month, int day, int hour, int minute, int second, int millisecond) {
  if (year < kMinYear || year > kMaxYear || month < 1 || month > 12 || day < 1 || day > daysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return kNoDate;
  }
  const double days = static_cast<double>(daysFromCivil(year, month, day) - kOleEpoch);
  const std::int64_t ms = ((hour * 60LL + minute) * 60 + second) * 1000 + millisecond;
  const double fraction = static_cast<double>(ms) / kMsPerDay;
  return days < 0 ? days - fraction : days + fraction;
}

OleDate toDateTime(std::string_view input) {
  if (OleDate value = kNoDate; readServerForm(input, value)) return value;
  const std::string_view s = trimmedView(input);
  std::size_t at = 0;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  if (!readDigits(s, at, 4, year) || at >= s.size()) return kNoDate;
  const char separator = s[at];
  if (separator != '-' && separator != '/') return kNoDate;
  ++at;
  if (!readDigits(s, at, 2, month) || !readChar(s, at, separator) || !readDigits(s, at, 2, day)) {
    return kNoDate;
  }
  if (at < s.size()) {
    if (!readChar(s, at, ' ') || !readDigits(s, at, 2, hour) || !readChar(s, at, ':') ||
        !readDigits(s, at, 2, minute) || !readChar(s, at, ':') || !readDigits(s, at, 2, second)) {
      return kNoDate;
    }
    if (at < s.size() && (!readChar(s, at, '.') || !readDigits(s, at, 3, ms))) return kNoDate;
    if (at != s.size()) return kNoDate;
  }
  return makeDateTime(year, month, day, hour, minute, second, ms);
}

OleDate datePart(OleDate d) {
  return std::trunc(d) + 0.0;  // + 0.0 turns the -0.0 of a time on 1899-12-30 into 0.0
}

double daysBetween(OleDate earlier, OleDate later) { return linear(later) - linear(earlier); }

CalendarDate toCalendar(OleDate d) {
  const DayAndMs parts = roundToMs(d);
  const Civil civil = civilFromDays(parts.day + kOleEpoch);
  const int msOfDay = static_cast<int>(parts.ms);
  return {static_cast<int>(civil.year), civil.month,         civil.day,     msOfDay / 3'600'000,
          msOfDay / 60'000 % 60,        msOfDay / 1000 % 60, msOfDay % 1000};
}

std::string formatDateTime(OleDate d) {
  const CalendarDate c = toCalendar(d);
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d.%03d", c.year, c.month, c.day, c.hour, c.minute,
                c.second, c.millisecond);
  return buffer;
}

}  // namespace text
