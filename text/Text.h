// Text services shared by the module and the reference host: GB18030 at the boundaries,
// UTF-8 inside, and the small string helpers the windows and the store rely on.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace text {

// GB18030 (a superset of GBK with the same bytes for every GBK character) to UTF-8 and back.
// A null pointer is the empty text. Bytes that are not valid GB18030 become U+FFFD.
std::string fromGb18030(std::string_view gb);
std::string fromGb18030(const char* gb);
std::string toGb18030(std::string_view utf8);
// True when every byte is below 0x80: the same bytes in GB18030 and in UTF-8.
bool isAscii(std::string_view s);
// True when s is well-formed UTF-8: no stray or missing trail byte, overlong form, surrogate
// or value beyond U+10FFFF.
bool isUtf8(std::string_view s);

// Splits at every occurrence of separator, dropping nothing: "a,,b" gives "a", "", "b".
// maxParts > 0 stops after that many parts, the last part holding the rest. An empty text
// gives one empty part; an empty separator gives the whole text as one part.
std::vector<std::string> split(std::string_view s, std::string_view separator, int maxParts = 0);
// The entries of a list text: the parts between separators, trimmed, the empty ones left out.
// " a ,,b," gives "a", "b".
std::vector<std::string> entries(std::string_view s, std::string_view separator);
// The parts with separator between them once the text has begun: {"a", "b"} and "," give
// "a,b"; empty parts before the first non-empty one add nothing; no part gives "".
std::string join(const std::vector<std::string>& parts, std::string_view separator);

// Replaces every occurrence of from (non-empty), scanning left to right without rescanning.
std::string replaceAll(std::string_view s, std::string_view from, std::string_view to);

// Removes blanks (space, tab, CR, LF and the ideographic space U+3000) at both ends.
std::string trim(std::string_view s);
// The same, as the part of s that remains: no copy.
std::string_view trimmedView(std::string_view s);

// Exact, case-sensitive search; true when needle occurs in haystack.
bool contains(std::string_view haystack, std::string_view needle);
// Equal but for the case of ASCII letters, as the server compares column names.
bool equalsIgnoringAsciiCase(std::string_view a, std::string_view b);

// Text to number. Rule: leading blanks are skipped, then the longest prefix of the form
// [+-]digits[.digits] is read; a text with no such prefix (or only blanks) is 0.
// So "80 " is 80, "17.9" is 17.9, "x" is 0, "12abc" is 12.
double toNumber(std::string_view s);
// toNumber with the fraction dropped (toward zero), clamped to the 32-bit range.
std::int32_t toInteger(std::string_view s);

}  // namespace text
