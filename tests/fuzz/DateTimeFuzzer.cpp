// Text to date-time: exactly the host's forms are read, their fields come back from the
// calendar unchanged, and formatting any date-time reads back as the same date-time.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <regex>
#include <string>

#include "tests/fuzz/FuzzCheck.h"
#include "text/DateTime.h"

namespace {

// The accepted forms, written as one pattern apart from the parser under test.
const std::regex& acceptedForm() {
  static const std::regex form(R"(^(\d{4})([-/])(\d{2})\2(\d{2})(?: (\d{2}):(\d{2}):(\d{2})(?:\.(\d{3}))?)?$)",
                               std::regex::ECMAScript | std::regex::optimize);
  return form;
}

int field(const std::smatch& m, std::size_t i) { return m[i].matched ? std::stoi(m[i].str()) : 0; }

bool isLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

bool validFields(int y, int mo, int d, int h, int mi, int s) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (y < 100 || y > 9999 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59) return false;
  return d <= (mo == 2 && isLeap(y) ? 29 : kDays[mo - 1]);
}

void checkText(std::string_view input) {
  const text::OleDate value = text::toDateTime(input);
  const std::string trimmed = text::trim(input);
  std::smatch m;
  const bool matches = std::regex_match(trimmed, m, acceptedForm());
  const bool valid =
      matches && validFields(field(m, 1), field(m, 3), field(m, 4), field(m, 5), field(m, 6), field(m, 7));
  if (!valid) {
    FUZZ_CHECK(value == text::kNoDate, "%s read as %.17g", vote::fuzz::hex(input).c_str(), value);
    return;
  }
  const text::CalendarDate c = text::toCalendar(value);
  FUZZ_CHECK(c.year == field(m, 1) && c.month == field(m, 3) && c.day == field(m, 4) && c.hour == field(m, 5) &&
                 c.minute == field(m, 6) && c.second == field(m, 7) && c.millisecond == field(m, 8),
             "%s came back as %s", trimmed.c_str(), text::formatDateTime(value).c_str());
  FUZZ_CHECK(text::toDateTime(text::formatDateTime(value)) == value, "%s", trimmed.c_str());
  FUZZ_CHECK(text::datePart(value) == text::toDateTime(trimmed.substr(0, 10)), "%s", trimmed.c_str());
}

// Any 8-byte value, NaN and infinities included, formats as a readable date-time that reads
// back to itself.
void checkValue(text::OleDate value) {
  const std::string shown = text::formatDateTime(value);
  const text::OleDate read = text::toDateTime(shown);
  FUZZ_CHECK(read != text::kNoDate || shown == "0100-01-01 00:00:00.000", "%.17g shown as %s", value, shown.c_str());
  FUZZ_CHECK(text::formatDateTime(read) == shown, "%.17g shown as %s", value, shown.c_str());
  (void)text::daysBetween(value, read);
  (void)text::datePart(value);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view s = vote::fuzz::asText(data, size);
  checkText(s);
  if (size >= sizeof(double)) {
    double value = 0;
    std::memcpy(&value, data, sizeof value);
    checkValue(value);
  }
  return 0;
}
