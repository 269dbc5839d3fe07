/*
 * Checks the date functions against tables of rows: building a value from fields, parsing,
 * formatting, splitting into fields, cutting off the time, counting days and reading the local
 * clock. A value is a double that counts days from 1899-12-30 with the time of day as its
 * fraction; before that day the number is negative, yet the fraction still runs forward from
 * midnight, and rows in several tables probe this. Input that is not a date must give kNoDate.
 * Each table has a row struct, a fixture, one test body and an instantiation that names the cases
 * after the rows.
 */
#include "tests/support/RowName.h"
#include "text/DateTime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <limits>
#include <string>

namespace {

using text::kNoDate;
using text::OleDate;

// One millisecond is about 1.16e-8 days; a tenth of that tells neighbouring milliseconds apart.
constexpr double kTolerance = 1e-9;
// 24 * 60 * 60 * 1000; dividing milliseconds by it gives a fraction of a day.
constexpr double kMsPerDay = 86'400'000.0;

struct MakeRow {
  // Becomes part of the test's name, so it holds only letters, digits and underscores, and no two
  // rows of a suite may share it.
  const char* name;
  int year, month, day, hour, minute, second, ms;
  OleDate expected;
};

// GoogleTest prints a parameter through this operator; without it a failure would show the struct
// as raw bytes.
std::ostream& operator<<(std::ostream& os, const MakeRow& row) { return os << row.name; }

class MakeDateTime : public testing::TestWithParam<MakeRow> {};

TEST_P(MakeDateTime, GivesTheOleValue) {
  const MakeRow& r = GetParam();
  // Six o'clock on the day before the epoch is day -1 with a fraction of 0.25, written -1.25 and
  // not -0.75: the sign belongs to the day and the fraction is added to its size.
  EXPECT_NEAR(text::makeDateTime(r.year, r.month, r.day, r.hour, r.minute, r.second, r.ms), r.expected, kTolerance);
}

// A field out of range makes the whole date invalid and never carries over, so February 30 does
// not turn into March 2. The year 1900 has no February 29, being divisible by 100 but not by 400.
// In with_ms, 08:30:15.123 is 30,615,123 ms, about 0.35434 of a day.
INSTANTIATE_TEST_SUITE_P(
    Rows, MakeDateTime,
    testing::Values(
        MakeRow{"epoch", 1899, 12, 30, 0, 0, 0, 0, 0.0}, MakeRow{"epoch_noon", 1899, 12, 30, 12, 0, 0, 0, 0.5},
        // Before the epoch the fraction still counts forward from the day's midnight.
        MakeRow{"day_before_six", 1899, 12, 29, 6, 0, 0, 0, -1.25},
        MakeRow{"two_before_evening", 1899, 12, 28, 18, 0, 0, 0, -2.75},
        MakeRow{"year_1900", 1900, 1, 1, 0, 0, 0, 0, 2.0}, MakeRow{"year_2000", 2000, 1, 1, 0, 0, 0, 0, 36526.0},
        MakeRow{"with_ms", 2026, 1, 5, 8, 30, 15, 123, 46027.0 + (8 * 3600000.0 + 30 * 60000.0 + 15123.0) / kMsPerDay},
        MakeRow{"leap_day", 2024, 2, 29, 0, 0, 0, 0, 45351.0}, MakeRow{"first", 100, 1, 1, 0, 0, 0, 0, -657434.0},
        MakeRow{"last", 9999, 12, 31, 23, 59, 59, 999, 2958465.0 + 86399999.0 / kMsPerDay},
        MakeRow{"year_99", 99, 12, 31, 0, 0, 0, 0, kNoDate}, MakeRow{"year_10000", 10000, 1, 1, 0, 0, 0, 0, kNoDate},
        MakeRow{"month_0", 2026, 0, 1, 0, 0, 0, 0, kNoDate}, MakeRow{"month_13", 2026, 13, 1, 0, 0, 0, 0, kNoDate},
        MakeRow{"day_0", 2026, 1, 0, 0, 0, 0, 0, kNoDate}, MakeRow{"february_30", 2026, 2, 30, 0, 0, 0, 0, kNoDate},
        MakeRow{"february_29_not_leap", 2025, 2, 29, 0, 0, 0, 0, kNoDate},
        MakeRow{"february_29_1900", 1900, 2, 29, 0, 0, 0, 0, kNoDate},
        MakeRow{"april_31", 2026, 4, 31, 0, 0, 0, 0, kNoDate}, MakeRow{"hour_24", 2026, 1, 5, 24, 0, 0, 0, kNoDate},
        MakeRow{"minute_60", 2026, 1, 5, 0, 60, 0, 0, kNoDate}, MakeRow{"second_60", 2026, 1, 5, 0, 0, 60, 0, kNoDate},
        MakeRow{"ms_1000", 2026, 1, 5, 0, 0, 0, 1000, kNoDate},
        MakeRow{"negative_hour", 2026, 1, 5, -1, 0, 0, 0, kNoDate}),
    vote::testing::RowName());

struct ParseRow {
  const char* name;
  std::string s;
  OleDate expected;
};

std::ostream& operator<<(std::ostream& os, const ParseRow& row) { return os << row.name; }

class ToDateTime : public testing::TestWithParam<ParseRow> {};

TEST_P(ToDateTime, ReadsTheAcceptedFormsOnly) {
  EXPECT_NEAR(text::toDateTime(GetParam().s), GetParam().expected, kTolerance);
}

// 2026-01-05: 2000-01-01 is 36526, the 26 years after it add 26 * 365 + 7 leap days = 9497, and
// four more days lead from January 1 to January 5.
const OleDate kJan5 = 46027.0;
const OleDate kJan5Time = kJan5 + (8 * 3600000.0 + 30 * 60000.0 + 15000.0) / kMsPerDay;
const OleDate kJan5TimeMs = kJan5Time + 123.0 / kMsPerDay;

// Accepted is a date with fields of fixed width and the same separator twice, either - or /, then
// optionally one space and a time with seconds, then optionally a point and exactly three digits.
// Blanks around the whole are ignored, among them the ideographic space U+3000. Anything else
// gives kNoDate, with no attempt to save the part that could be read.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToDateTime,
    testing::Values(
        ParseRow{"host_format", "2026-01-05 08:30:15.123", kJan5TimeMs},
        ParseRow{"server_now", "2026-01-05 08:30:15", kJan5Time}, ParseRow{"date_alone", "2026-01-05", kJan5},
        ParseRow{"slashes_with_ms", "2026/01/05 08:30:15.123", kJan5TimeMs},
        ParseRow{"slashes", "2026/01/05 08:30:15", kJan5Time}, ParseRow{"slashes_date_alone", "2026/01/05", kJan5},
        ParseRow{"blanks_around", " \t2026-01-05 08:30:15 \r\n", kJan5Time},
        ParseRow{"ideographic_blanks", "\u30002026-01-05\u3000", kJan5},
        ParseRow{"before_epoch", "1899-12-29 06:00:00", -1.25},
        ParseRow{"last_ms", "9999-12-31 23:59:59.999", 2958465.0 + 86399999.0 / kMsPerDay},
        ParseRow{"leap_day", "2024-02-29", 45351.0}, ParseRow{"empty", "", kNoDate},
        ParseRow{"blanks_only", "   ", kNoDate}, ParseRow{"garbage", "closing soon", kNoDate},
        ParseRow{"trailing_garbage", "2026-01-05x", kNoDate}, ParseRow{"one_digit_fields", "2026-1-5", kNoDate},
        ParseRow{"mixed_separators", "2026-01/05", kNoDate}, ParseRow{"dots", "2026.01.05", kNoDate},
        ParseRow{"two_digit_year", "26-01-05", kNoDate}, ParseRow{"one_digit_hour", "2026-01-05 8:30:15", kNoDate},
        ParseRow{"no_seconds", "2026-01-05 08:30", kNoDate},
        ParseRow{"two_digit_ms", "2026-01-05 08:30:15.12", kNoDate},
        ParseRow{"four_digit_ms", "2026-01-05 08:30:15.1234", kNoDate},
        ParseRow{"point_without_ms", "2026-01-05 08:30:15.", kNoDate},
        ParseRow{"iso_t", "2026-01-05T08:30:15", kNoDate},
        ParseRow{"two_spaces_inside", "2026-01-05  08:30:15", kNoDate},
        ParseRow{"blank_at_end_of_date", "2026-01-05 ", kJan5}, ParseRow{"day_out_of_range", "2026-02-30", kNoDate},
        ParseRow{"month_13", "2026-13-01", kNoDate}, ParseRow{"hour_24", "2026-01-05 24:00:00", kNoDate},
        ParseRow{"minute_60", "2026-01-05 12:60:00", kNoDate}, ParseRow{"second_60", "2026-01-05 12:00:60", kNoDate},
        ParseRow{"year_before_range", "0099-12-31", kNoDate}, ParseRow{"signed_year", "+026-01-05", kNoDate},
        // The server's own form at full length, with something wrong in one place.
        ParseRow{"letter_in_seconds", "2026-01-05 08:30:1x", kNoDate},
        ParseRow{"blank_in_day", "2026-01- 5 08:30:15", kNoDate},
        ParseRow{"signed_year_with_time", "+026-01-05 08:30:15", kNoDate},
        ParseRow{"comma_before_ms", "2026-01-05 08:30:15,123", kNoDate},
        ParseRow{"letter_in_ms", "2026-01-05 08:30:15.12x", kNoDate},
        ParseRow{"day_out_of_range_with_time", "2026-02-30 08:30:15.000", kNoDate},
        ParseRow{"hour_24_with_ms", "2026-01-05 24:00:00.000", kNoDate},
        ParseRow{"two_digit_ms_and_blank", "2026-01-05 08:30:15.12 ", kNoDate}),
    vote::testing::RowName());

struct DatePartRow {
  const char* name;
  OleDate d;
  OleDate expected;
};

std::ostream& operator<<(std::ostream& os, const DatePartRow& row) { return os << row.name; }

class DatePart : public testing::TestWithParam<DatePartRow> {};

TEST_P(DatePart, DropsTheTimeOfDay) {
  const OleDate part = text::datePart(GetParam().d);
  // Compared exactly, without a tolerance: the result has to be a whole number of days.
  EXPECT_EQ(part, GetParam().expected);
  // Cutting -0.5 towards zero yields -0.0, which EXPECT_EQ takes as equal to 0.0, so the sign
  // needs a check of its own.
  EXPECT_FALSE(std::signbit(part) && part == 0.0);
  // The date fills the first ten characters, so the rest, from the space on, must be midnight.
  EXPECT_EQ(text::formatDateTime(part).substr(10), " 00:00:00.000");
}

// The cut goes towards zero, not down: -1.25 is 1899-12-29 at six and its day is -1.0, while
// rounding down would give -2.0, a day too early.
INSTANTIATE_TEST_SUITE_P(Rows, DatePart,
                         testing::Values(DatePartRow{"evening", kJan5 + 0.75, kJan5},
                                         DatePartRow{"midnight", kJan5, kJan5}, DatePartRow{"epoch_noon", 0.5, 0.0},
                                         DatePartRow{"epoch_noon_negative", -0.5, 0.0},
                                         DatePartRow{"before_epoch", -1.25, -1.0},
                                         DatePartRow{"no_date", kNoDate, kNoDate}),
                         vote::testing::RowName());

// The two expected values part ways when midnight lies between the times: from 23:59 to 00:01 is 2
// of 1440 minutes, but one day between the dates.
struct BetweenRow {
  const char* name;
  std::string earlier, later;
  double rawDays;
  double dateDays;  // between the date parts
};

std::ostream& operator<<(std::ostream& os, const BetweenRow& row) { return os << row.name; }

class DaysBetween : public testing::TestWithParam<BetweenRow> {};

TEST_P(DaysBetween, CountsForwardInTime) {
  const BetweenRow& r = GetParam();
  const OleDate earlier = text::toDateTime(r.earlier);
  const OleDate later = text::toDateTime(r.later);
  // Two strings that both failed to parse would differ by nothing and could pass for a same-day
  // row, so the test stops here in that case.
  ASSERT_NE(earlier, kNoDate);
  ASSERT_NE(later, kNoDate);
  EXPECT_NEAR(text::daysBetween(earlier, later), r.rawDays, kTolerance);
  // Swapping the arguments must flip the sign and nothing else.
  EXPECT_NEAR(text::daysBetween(later, earlier), -r.rawDays, kTolerance);
  EXPECT_NEAR(text::daysBetween(text::datePart(earlier), text::datePart(later)), r.dateDays, kTolerance);
}

// Plain subtraction goes wrong before the epoch. In both_before_epoch the values are -2.75 and
// -1.25, which differ by 1.5, yet only twelve hours pass, so 0.5 is expected. Across the epoch,
// -1.25 and 0.25 also differ by 1.5, where the true span is 1.0.
INSTANTIATE_TEST_SUITE_P(
    Rows, DaysBetween,
    testing::Values(BetweenRow{"late_yesterday_early_today", "2026-01-04 23:59:00", "2026-01-05 00:01:00", 2.0 / 1440,
                               1.0},
                    BetweenRow{"same_day", "2026-01-05 06:00:00", "2026-01-05 18:00:00", 0.5, 0.0},
                    BetweenRow{"across_leap_day", "2024-02-28", "2024-03-01", 2.0, 2.0},
                    BetweenRow{"across_epoch", "1899-12-29 06:00:00", "1899-12-30 06:00:00", 1.0, 1.0},
                    BetweenRow{"both_before_epoch", "1899-12-28 18:00:00", "1899-12-29 06:00:00", 0.5, 1.0},
                    BetweenRow{"one_ms", "2026-01-05 08:30:15.123", "2026-01-05 08:30:15.124", 1.0 / kMsPerDay, 0.0}),
    vote::testing::RowName());

struct FormatRow {
  const char* name;
  OleDate d;
  std::string expected;
};

std::ostream& operator<<(std::ostream& os, const FormatRow& row) { return os << row.name; }

class FormatDateTime : public testing::TestWithParam<FormatRow> {};

TEST_P(FormatDateTime, RoundsToTheNearestMillisecond) {
  // Compared as text, so a wrong carry in any field shows up.
  EXPECT_EQ(text::formatDateTime(GetParam().d), GetParam().expected);
}

// Rounding has to happen on the whole time before it is split into fields: 59,999.7 ms becomes
// 60,000 and so 00:01:00.000, never a 60th second or a 1000th millisecond. At the end of a day it
// carries into the date, and before the epoch that still means forward, from 1899-12-29 to
// 1899-12-30. NaN and kNoDate print as the first moment of the range, and values beyond either end
// are held at that end.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatDateTime,
    testing::Values(FormatRow{"epoch", 0.0, "1899-12-30 00:00:00.000"},
                    FormatRow{"before_epoch", -1.25, "1899-12-29 06:00:00.000"},
                    FormatRow{"negative_noon_is_epoch_noon", -0.5, "1899-12-30 12:00:00.000"},
                    FormatRow{"just_below_ms_rounds_up", kJan5 + 998.6 / kMsPerDay, "2026-01-05 00:00:00.999"},
                    FormatRow{"just_above_ms_rounds_down", kJan5 + 999.4 / kMsPerDay, "2026-01-05 00:00:00.999"},
                    FormatRow{"never_1000_ms", kJan5 + 59999.7 / kMsPerDay, "2026-01-05 00:01:00.000"},
                    FormatRow{"never_60_seconds", kJan5 + (3599999.6) / kMsPerDay, "2026-01-05 01:00:00.000"},
                    FormatRow{"midnight_carries_to_next_day", kJan5 + 86399999.6 / kMsPerDay,
                              "2026-01-06 00:00:00.000"},
                    FormatRow{"year_end_carries", 46022.0 + 86399999.7 / kMsPerDay, "2026-01-01 00:00:00.000"},
                    FormatRow{"negative_carries_forward", -1.0 - 86399999.7 / kMsPerDay, "1899-12-30 00:00:00.000"},
                    FormatRow{"no_date", kNoDate, "0100-01-01 00:00:00.000"},
                    FormatRow{"not_a_number", std::numeric_limits<double>::quiet_NaN(), "0100-01-01 00:00:00.000"},
                    FormatRow{"far_future_held_at_last", 1e300, "9999-12-31 23:59:59.999"},
                    FormatRow{"far_past_held_at_first", -1e300, "0100-01-01 00:00:00.000"}),
    vote::testing::RowName());

class FormatRoundTrip : public testing::TestWithParam<std::string> {};

TEST_P(FormatRoundTrip, ReadsBackWhatItWrites) {
  const std::string& s = GetParam();
  EXPECT_EQ(text::formatDateTime(text::toDateTime(s)), s);
}

// The first moment, 0100-01-01 00:00:00.000, would prove nothing as a row, since a string that
// fails to parse is printed the same way; the row one millisecond later does tell the two apart.
INSTANTIATE_TEST_SUITE_P(Rows, FormatRoundTrip,
                         testing::Values("2026-01-05 08:30:15.123", "2026-12-31 23:59:59.999",
                                         "1899-12-30 00:00:00.000", "1899-12-29 06:00:00.000",
                                         "1850-06-15 13:14:15.999", "0100-01-01 00:00:00.001",
                                         "9999-12-31 23:59:59.999", "2024-02-29 12:00:00.500",
                                         "1900-02-28 00:00:00.001", "2026-01-05 00:00:00.000"));

// Every millisecond of a second survives the trip through the 8-byte value, on dates where a
// double holds the fraction with the least room to spare.
class EveryMillisecond : public testing::TestWithParam<std::string> {};

TEST_P(EveryMillisecond, RoundTrips) {
  for (int ms = 0; ms < 1000; ++ms) {
    // Holds the point, three digits and the closing zero, five characters in all.
    char suffix[8];
    std::snprintf(suffix, sizeof suffix, ".%03d", ms);
    const std::string s = GetParam() + suffix;
    // ASSERT ends the loop at the first mismatch, so a systematic error gives one message and not
    // a thousand.
    ASSERT_EQ(text::formatDateTime(text::toDateTime(s)), s);
  }
}

// Close to the year 9999 the day number is about 2.96 million, where neighbouring doubles are
// 2^-31 of a day apart, roughly 0.04 ms. That is well below the half millisecond at which rounding
// would pick the wrong neighbour.
INSTANTIATE_TEST_SUITE_P(Rows, EveryMillisecond,
                         testing::Values("2026-01-05 23:59:59", "9999-12-31 23:59:59", "0100-01-01 23:59:59",
                                         "1899-12-29 12:34:56"));

struct CalendarRow {
  const char* name;
  OleDate d;
  text::CalendarDate expected;
};

std::ostream& operator<<(std::ostream& os, const CalendarRow& row) { return os << row.name; }

class ToCalendar : public testing::TestWithParam<CalendarRow> {};

TEST_P(ToCalendar, GivesTheFields) {
  const text::CalendarDate c = text::toCalendar(GetParam().d);
  const text::CalendarDate& e = GetParam().expected;
  // Each field has its own check, so a failure names the field that is off.
  EXPECT_EQ(c.year, e.year);
  EXPECT_EQ(c.month, e.month);
  EXPECT_EQ(c.day, e.day);
  EXPECT_EQ(c.hour, e.hour);
  EXPECT_EQ(c.minute, e.minute);
  EXPECT_EQ(c.second, e.second);
  EXPECT_EQ(c.millisecond, e.millisecond);
}

// The values in braces run from year down to millisecond. The last row shows that splitting rounds
// as formatting does: 86,399,999.6 ms after midnight is already the next day at 00:00, not
// 23:59:59.999.
INSTANTIATE_TEST_SUITE_P(Rows, ToCalendar,
                         testing::Values(CalendarRow{"host_format", kJan5TimeMs, {2026, 1, 5, 8, 30, 15, 123}},
                                         CalendarRow{"before_epoch", -1.25, {1899, 12, 29, 6, 0, 0, 0}},
                                         CalendarRow{"two_before_evening", -2.75, {1899, 12, 28, 18, 0, 0, 0}},
                                         CalendarRow{"year_1900", 2.5, {1900, 1, 1, 12, 0, 0, 0}},
                                         CalendarRow{"leap_day", 45351.0, {2024, 2, 29, 0, 0, 0, 0}},
                                         CalendarRow{
                                             "rounded_up", kJan5 + 86399999.6 / kMsPerDay, {2026, 1, 6, 0, 0, 0, 0}}),
                         vote::testing::RowName());

// The bounds read the same precise clock as the local clock does: std::time reads a coarse
// clock that can lag it by a tick, which put "now" after the later bound on a loaded machine.
OleDate fromSystemClock(std::chrono::system_clock::time_point point) {
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(point.time_since_epoch());
  // The time is cut to whole seconds first, because to_time_t may round and could then land one
  // second past the milliseconds added below.
  const std::time_t t = std::chrono::system_clock::to_time_t(
      std::chrono::system_clock::time_point(std::chrono::duration_cast<std::chrono::seconds>(ms)));
  std::tm local{};
#if defined(_WIN32)
  // The Windows function takes the same two arguments in the opposite order.
  localtime_s(&local, &t);
#else
  localtime_r(&t, &local);
#endif
  // tm counts years from 1900 and months from 0. It also allows a leap second of 60, which
  // makeDateTime refuses, so that is held at 59.
  return text::makeDateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min,
                            local.tm_sec > 59 ? 59 : local.tm_sec, static_cast<int>(ms.count() % 1000));
}

TEST(LocalNow, LiesBetweenTwoReadingsOfTheSystemClock) {
  const OleDate before = fromSystemClock(std::chrono::system_clock::now());
  const OleDate now = text::localNow();
  // The reading is cut to whole milliseconds, so it can lie up to one below the true time; adding
  // one millisecond makes it a strict upper bound for a value read just before.
  const OleDate after = fromSystemClock(std::chrono::system_clock::now()) + 1.0 / 86'400'000;
  EXPECT_GE(now, before);
  EXPECT_LT(now, after);
  // If all three readings were kNoDate, the two checks above would still pass; a fixed date in the
  // past rules that out.
  EXPECT_GT(now, text::toDateTime("2020-01-01"));
}

}  // namespace
