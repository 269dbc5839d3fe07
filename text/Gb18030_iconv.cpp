// GB18030 <-> UTF-8 through iconv. Each thread keeps its two conversion handles open, so a
// conversion costs one iconv call per run of valid input, not an iconv_open.
#include "text/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <iconv.h>

namespace text {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";          // U+FFFD
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";   // U+FFFD
// Code page 936 writes the euro sign as the single byte 0x80, which GB18030 leaves unassigned;
// a host speaking code page 936 sends it that way, so it is read as the euro sign.
constexpr unsigned char kCp936Euro = 0x80;
constexpr std::string_view kEuroUtf8 = "\xE2\x82\xAC";

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

struct ThreadHandles {
  iconv_t fromGb = iconv_open("UTF-8", "GB18030");
  iconv_t toGb = iconv_open("GB18030", "UTF-8");
  ThreadHandles() = default;
  ThreadHandles(const ThreadHandles&) = delete;
  ThreadHandles& operator=(const ThreadHandles&) = delete;
  ~ThreadHandles() {
    if (fromGb != kNoHandle) iconv_close(fromGb);
    if (toGb != kNoHandle) iconv_close(toGb);
  }
};

ThreadHandles& handles() {
  thread_local ThreadHandles h;
  return h;
}

// What stands in for an unreadable byte at the start of the rest of the input.
using ReplacementFor = std::string_view (*)(unsigned char byte);
// How many bytes an unreadable character at the start of the rest takes up (at least 1).
using SkipFor = std::size_t (*)(std::string_view rest);
// Whether the rest could be the start of one character cut short by the end of the input.
using CutShort = bool (*)(std::string_view rest);

bool inRange(char c, unsigned char low, unsigned char high) {
  const auto b = static_cast<unsigned char>(c);
  return b >= low && b <= high;
}

std::size_t skipOneByte(std::string_view) { return 1; }

bool gbCutShort(std::string_view rest) {
  // A lead byte, then a four-byte form's digit, then its second lead byte: nothing longer.
  if (rest.empty() || !inRange(rest[0], 0x81, 0xFE)) return false;
  if (rest.size() >= 2 && !inRange(rest[1], 0x30, 0x39)) return false;
  if (rest.size() >= 3 && !inRange(rest[2], 0x81, 0xFE)) return false;
  return rest.size() <= 3;
}

// The length of a well-formed UTF-8 sequence at the start of rest, or 0.
std::size_t utf8Length(std::string_view rest) {
  if (rest.empty()) return 0;
  const auto lead = static_cast<unsigned char>(rest[0]);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || length > rest.size()) return 0;
  // Second bytes that would make an overlong form, a surrogate or a value beyond U+10FFFF.
  const auto second = static_cast<unsigned char>(rest[1]);
  if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
      (lead == 0xF4 && second > 0x8F))
    return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!inRange(rest[i], 0x80, 0xBF)) return 0;
  return length;
}

// A character GB18030 has no code for (a few private-use code points) is replaced whole.
std::size_t skipUtf8(std::string_view rest) { return std::max<std::size_t>(1, utf8Length(rest)); }

bool utf8CutShort(std::string_view rest) {
  if (rest.empty() || !inRange(rest[0], 0xC2, 0xF4)) return false;
  for (std::size_t i = 1; i < rest.size(); ++i)
    if (!inRange(rest[i], 0x80, 0xBF)) return false;
  return true;
}

std::string_view replaceGbByte(unsigned char byte) {
  return byte == kCp936Euro ? kEuroUtf8 : kReplacementUtf8;
}

std::string_view replaceUtf8Byte(unsigned char) { return kReplacementGb18030; }

// Without a usable handle (no gconv modules installed) ASCII still passes through unchanged.
std::string asciiOnly(std::string_view in, std::string_view replacement) {
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    if (static_cast<unsigned char>(c) < 0x80) {
      out += c;
    } else {
      out += replacement;
    }
  }
  return out;
}

// Converts in one pass; an invalid byte becomes the replacement and conversion goes on at the
// next byte; an incomplete sequence at the end becomes one replacement.
std::string convert(iconv_t cd, std::string_view in, std::size_t expansion, ReplacementFor replacementFor,
                    SkipFor skipFor, CutShort cutShort, std::string_view fallbackReplacement) {
  if (in.empty()) return {};
  // ASCII is the same bytes in both encodings (employee numbers, ids, most SQL).
  if (isAscii(in)) return std::string(in);
  if (cd == kNoHandle) return asciiOnly(in, fallbackReplacement);

  iconv(cd, nullptr, nullptr, nullptr, nullptr);
  std::string out(in.size() * expansion + 8, '\0');
  std::size_t used = 0;
  char* src = const_cast<char*>(in.data());
  std::size_t srcLeft = in.size();

  while (srcLeft > 0) {
    char* dst = out.data() + used;
    std::size_t dstLeft = out.size() - used;
    const std::size_t result = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    const int error = errno;
    used = static_cast<std::size_t>(dst - out.data());
    if (result != static_cast<std::size_t>(-1)) break;
    if (error == E2BIG) {
      out.resize(out.size() * 2);
      continue;
    }
    const std::string_view replacement = replacementFor(static_cast<unsigned char>(*src));
    if (out.size() - used < replacement.size()) out.resize(out.size() * 2 + replacement.size());
    out.replace(used, replacement.size(), replacement);
    used += replacement.size();
    const std::string_view rest(src, srcLeft);
    if (error == EINVAL && cutShort(rest)) {
      srcLeft = 0;  // the input ends inside a character
    } else {
      const std::size_t skip = std::min(srcLeft, error == EILSEQ ? skipFor(rest) : std::size_t{1});
      src += skip;
      srcLeft -= skip;
    }
  }
  out.resize(used);
  return out;
}

}  // namespace

bool isAscii(std::string_view s) {
  return std::all_of(s.begin(), s.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
}

std::string fromGb18030(std::string_view gb) {
  // One GB18030 byte yields at most three UTF-8 bytes (an ASCII byte one, a replaced byte three).
  return convert(handles().fromGb, gb, 3, replaceGbByte, skipOneByte, gbCutShort, kReplacementUtf8);
}

std::string fromGb18030(const char* gb) {
  return gb == nullptr ? std::string() : fromGb18030(std::string_view(gb));
}

std::string toGb18030(std::string_view utf8) {
  // Three UTF-8 bytes can become four GB18030 bytes; a replaced byte becomes four.
  return convert(handles().toGb, utf8, 4, replaceUtf8Byte, skipUtf8, utf8CutShort, "?");
}

}  // namespace text
