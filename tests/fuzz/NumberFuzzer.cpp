// Text to number: the value is the longest [+-]digits[.digits] prefix after leading blanks,
// read exactly; the integer is that value toward zero, held to the 32-bit range.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <limits>
#include <string>

#include "tests/fuzz/FuzzCheck.h"

namespace {

// The number's prefix, found apart from the code under test.
std::string numberPrefix(std::string_view s) {
  for (;;) {
    if (!s.empty() && (s[0] == ' ' || s[0] == '\t' || s[0] == '\r' || s[0] == '\n')) {
      s.remove_prefix(1);
    } else if (s.starts_with("\xE3\x80\x80")) {
      s.remove_prefix(3);
    } else {
      break;
    }
  }
  auto digit = [&](std::size_t i) { return i < s.size() && s[i] >= '0' && s[i] <= '9'; };
  std::size_t end = s.empty() || (s[0] != '+' && s[0] != '-') ? 0 : 1;
  const std::size_t digitsStart = end;
  while (digit(end)) ++end;
  if (end == digitsStart) return {};
  if (end < s.size() && s[end] == '.' && digit(end + 1)) {
    end += 2;
    while (digit(end)) ++end;
  }
  return std::string(s.substr(0, end));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view s = vote::fuzz::asText(data, size);
  const std::string prefix = numberPrefix(s);
  // strtod in the C locale rounds correctly, as from_chars does, and overflows to infinity.
  const double expected = prefix.empty() ? 0.0 : std::strtod(prefix.c_str(), nullptr);
  const double value = text::toNumber(s);
  FUZZ_CHECK(value == expected && std::signbit(value) == std::signbit(expected), "%s: %.17g, expected %.17g",
             prefix.c_str(), value, expected);

  const double truncated = std::trunc(expected);
  const std::int32_t integer = text::toInteger(s);
  if (truncated <= std::numeric_limits<std::int32_t>::min()) {
    FUZZ_CHECK(integer == std::numeric_limits<std::int32_t>::min());
  } else if (truncated >= std::numeric_limits<std::int32_t>::max()) {
    FUZZ_CHECK(integer == std::numeric_limits<std::int32_t>::max());
  } else {
    FUZZ_CHECK(integer == static_cast<std::int32_t>(truncated), "%s: %d", prefix.c_str(), integer);
  }
  return 0;
}
