#include "text/Text.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace text {
namespace {

constexpr std::string_view kIdeographicSpace = "\xE3\x80\x80";  // U+3000 in UTF-8

bool isAsciiBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// Length of the blank at the start of s, 0 when s does not start with one.
std::size_t leadingBlank(std::string_view s) {
  if (!s.empty() && isAsciiBlank(s.front())) return 1;
  if (s.starts_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return 0;
}

std::size_t trailingBlank(std::string_view s) {
  if (!s.empty() && isAsciiBlank(s.back())) return 1;
  if (s.ends_with(kIdeographicSpace)) return kIdeographicSpace.size();
  return 0;
}

std::string_view trimFront(std::string_view s) {
  while (std::size_t n = leadingBlank(s)) s.remove_prefix(n);
  return s;
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

bool isAscii(std::string_view s) {
  // Eight bytes at a time: a time, a number or a statement is asked about once per row.
  constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
  std::uint64_t seen = 0;
  std::size_t at = 0;
  for (; at + sizeof seen <= s.size(); at += sizeof seen) {
    std::uint64_t word;
    std::memcpy(&word, s.data() + at, sizeof word);
    seen |= word;
  }
  for (; at < s.size(); ++at) seen |= static_cast<unsigned char>(s[at]);
  return (seen & kHighBits) == 0;
}

std::vector<std::string> split(std::string_view s, std::string_view separator, int maxParts) {
  std::vector<std::string> parts;
  if (separator.empty()) {
    parts.emplace_back(s);
    return parts;
  }
  std::size_t start = 0;
  while (maxParts <= 0 || static_cast<int>(parts.size()) < maxParts - 1) {
    const std::size_t at = s.find(separator, start);
    if (at == std::string_view::npos) break;
    parts.emplace_back(s.substr(start, at - start));
    start = at + separator.size();
  }
  parts.emplace_back(s.substr(start));
  return parts;
}

std::vector<std::string> entries(std::string_view s, std::string_view separator) {
  std::vector<std::string> found;
  for (const std::string& piece : split(s, separator)) {
    const std::string_view entry = trimmedView(piece);
    if (!entry.empty()) found.emplace_back(entry);
  }
  return found;
}

std::string join(const std::vector<std::string>& parts, std::string_view separator) {
  std::string out;
  for (const std::string& part : parts) {
    if (!out.empty()) out.append(separator);
    out.append(part);
  }
  return out;
}

std::string replaceAll(std::string_view s, std::string_view from, std::string_view to) {
  if (from.empty()) return std::string(s);
  std::string out;
  out.reserve(s.size());
  std::size_t start = 0;
  for (std::size_t at = s.find(from); at != std::string_view::npos; at = s.find(from, start)) {
    out.append(s.substr(start, at - start));
    out.append(to);
    start = at + from.size();
  }
  out.append(s.substr(start));
  return out;
}

std::string_view trimmedView(std::string_view s) {
  s = trimFront(s);
  while (std::size_t n = trailingBlank(s)) s.remove_suffix(n);
  return s;
}

std::string trim(std::string_view s) { return std::string(trimmedView(s)); }

bool contains(std::string_view haystack, std::string_view needle) {
  return haystack.find(needle) != std::string_view::npos;
}

double toNumber(std::string_view s) {
  s = trimFront(s);
  std::size_t i = 0;
  bool negative = false;
  if (i < s.size() && (s[i] == '+' || s[i] == '-')) {
    negative = s[i] == '-';
    ++i;
  }
  const std::size_t digitsStart = i;
  while (i < s.size() && isDigit(s[i])) ++i;
  if (i == digitsStart) return 0.0;
  if (i + 1 < s.size() && s[i] == '.' && isDigit(s[i + 1])) {
    i += 2;
    while (i < s.size() && isDigit(s[i])) ++i;
  }
  // from_chars reads the sign-less form only, so the sign is applied afterwards; the fixed
  // format keeps it from reading an exponent, so "1e5" stays 1.
  double value = 0.0;
  const auto [end, error] = std::from_chars(s.data() + digitsStart, s.data() + i, value, std::chars_format::fixed);
  // Out of range is either too large (a non-zero digit before the point: infinity) or too
  // small for a double (only zeros before it: zero).
  if (error == std::errc::result_out_of_range) {
    const std::string_view number = s.substr(digitsStart, i - digitsStart);
    const bool large = number.substr(0, number.find('.')).find_first_not_of('0') != std::string_view::npos;
    value = large ? std::numeric_limits<double>::infinity() : 0.0;
  }
  (void)end;
  return negative ? -value : value;
}

std::int32_t toInteger(std::string_view s) {
  // Up to nine digits (an id, a count) without a fraction are read exactly and cannot leave the
  // range; a fraction is read with the rest, since its rounding can carry into the whole part.
  const std::string_view t = trimFront(s);
  const std::size_t signs = !t.empty() && (t[0] == '+' || t[0] == '-') ? 1 : 0;
  std::size_t end = signs;
  std::int32_t whole = 0;
  while (end < t.size() && end - signs < 9 && isDigit(t[end])) whole = whole * 10 + (t[end++] - '0');
  const bool fraction = end + 1 < t.size() && t[end] == '.' && isDigit(t[end + 1]);
  if (end == t.size() || (!isDigit(t[end]) && !fraction)) return signs == 1 && t[0] == '-' ? -whole : whole;
  const double value = std::trunc(toNumber(s));
  constexpr double kMin = std::numeric_limits<std::int32_t>::min();
  constexpr double kMax = std::numeric_limits<std::int32_t>::max();
  if (value <= kMin) return std::numeric_limits<std::int32_t>::min();
  if (value >= kMax) return std::numeric_limits<std::int32_t>::max();
  return static_cast<std::int32_t>(value);
}

}  // namespace text
