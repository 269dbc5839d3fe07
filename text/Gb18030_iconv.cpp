// GB18030 <-> UTF-8 through iconv. Open conversion handles are kept for reuse, so a conversion
// costs one iconv call per run of valid input, not an iconv_open.
#include "text/Text.h"

#include <algorithm>
#include <cerrno>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iconv.h>
#include <mutex>
#include <vector>

namespace text {
namespace {

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";          // U+FFFD
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";   // U+FFFD
// Code page 936 writes the euro sign as the single byte 0x80, which GB18030 leaves unassigned;
// a host speaking code page 936 sends it that way, so it is read as the euro sign.
constexpr unsigned char kCp936Euro = 0x80;
constexpr std::string_view kEuroUtf8 = "\xE2\x82\xAC";

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// The idle handles of one direction. A handle serves one conversion at a time, so each
// conversion borrows one. The pool is an ordinary static, closed when the library that holds
// it is unloaded: a thread-local with a destructor would keep a loaded module from unloading.
class HandlePool {
 public:
  HandlePool(const char* to, const char* from) : to_(to), from_(from) {}
  HandlePool(const HandlePool&) = delete;
  HandlePool& operator=(const HandlePool&) = delete;
  ~HandlePool() {
    for (iconv_t handle : idle_) iconv_close(handle);
  }

  iconv_t take() {
    {
      std::lock_guard lock(mutex_);
      if (!idle_.empty()) {
        iconv_t handle = idle_.back();
        idle_.pop_back();
        return handle;
      }
    }
    return iconv_open(to_, from_);
  }

  void give(iconv_t handle) {
    if (handle == kNoHandle) return;
    std::lock_guard lock(mutex_);
    idle_.push_back(handle);
  }

 private:
  const char* to_;
  const char* from_;
  std::mutex mutex_;
  std::vector<iconv_t> idle_;
};

HandlePool& fromGbPool() {
  static HandlePool pool("UTF-8", "GB18030");
  return pool;
}

HandlePool& toGbPool() {
  static HandlePool pool("GB18030", "UTF-8");
  return pool;
}

// One handle for the length of one conversion.
class Borrowed {
 public:
  explicit Borrowed(HandlePool& pool) : pool_(pool), handle_(pool.take()) {}
  Borrowed(const Borrowed&) = delete;
  Borrowed& operator=(const Borrowed&) = delete;
  ~Borrowed() { pool_.give(handle_); }
  iconv_t get() const { return handle_; }

 private:
  HandlePool& pool_;
  iconv_t handle_;
};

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

std::string fromGb18030(std::string_view gb) {
  // ASCII is the same bytes in both encodings, and needs no handle borrowed from the pool.
  if (isAscii(gb)) return std::string(gb);
  // One GB18030 byte yields at most three UTF-8 bytes (an ASCII byte one, a replaced byte three).
  const Borrowed handle(fromGbPool());
  return convert(handle.get(), gb, 3, replaceGbByte, skipOneByte, gbCutShort, kReplacementUtf8);
}

std::string fromGb18030(const char* gb) {
  return gb == nullptr ? std::string() : fromGb18030(std::string_view(gb));
}

std::string toGb18030(std::string_view utf8) {
  // ASCII (employee numbers, ids, most SQL) needs no handle either.
  if (isAscii(utf8)) return std::string(utf8);
  // Three UTF-8 bytes can become four GB18030 bytes; a replaced byte becomes four.
  const Borrowed handle(toGbPool());
  return convert(handle.get(), utf8, 4, replaceUtf8Byte, skipUtf8, utf8CutShort, "?");
}

}  // namespace text
