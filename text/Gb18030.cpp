// GB18030 <-> UTF-8 from the table in Gb18030Table.inc (made once from glibc's iconv), so that
// every build converts the same bytes, whatever C library or code pages its platform has.
#include "text/Text.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

namespace text {
namespace {

#include "text/Gb18030Table.inc"

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";         // U+FFFD
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";  // U+FFFD
// Code page 936 writes the euro sign as the single byte 0x80, which GB18030 leaves unassigned;
// a host speaking code page 936 sends it that way, so it is read as the euro sign.
constexpr unsigned char kCp936Euro = 0x80;
constexpr std::string_view kEuroUtf8 = "\xE2\x82\xAC";
constexpr std::uint32_t kLastCodePoint = 0x10FFFF;
constexpr std::uint32_t kNone = 0xFFFFFFFF;

bool inRange(unsigned char b, unsigned char low, unsigned char high) { return b >= low && b <= high; }

// The place of a trail byte among the 190 of a two-byte code, or -1.
int trailIndex(unsigned char trail) {
  if (inRange(trail, 0x40, 0x7E)) return trail - 0x40;
  if (inRange(trail, 0x80, 0xFE)) return trail - 0x41;
  return -1;
}

std::uint32_t fourByteCodePoint(std::uint32_t index) {
  if (index >= kSupplementaryStart) {
    const std::uint32_t cp = 0x10000 + (index - kSupplementaryStart);
    return cp <= kLastCodePoint ? cp : kNone;
  }
  // The runs are in index order: the last run starting at or before index.
  int low = 0, high = kFourByteRunCount - 1, found = -1;
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (kFourByteRuns[middle].index <= index) {
      found = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  if (found < 0) return kNone;
  const FourByteRun& run = kFourByteRuns[found];
  return index - run.index < run.count ? run.codePoint + (index - run.index) : kNone;
}

void appendUtf8(std::string& out, std::uint32_t cp) {
  if (cp < 0x80) {
    out += static_cast<char>(cp);
  } else if (cp < 0x800) {
    out += static_cast<char>(0xC0 | (cp >> 6));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else if (cp < 0x10000) {
    out += static_cast<char>(0xE0 | (cp >> 12));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (cp >> 18));
    out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (cp & 0x3F));
  }
}

void appendFourBytes(std::string& out, std::uint32_t index) {
  const char b4 = static_cast<char>(0x30 + index % 10);
  index /= 10;
  const char b3 = static_cast<char>(0x81 + index % 126);
  index /= 126;
  const char b2 = static_cast<char>(0x30 + index % 10);
  const char b1 = static_cast<char>(0x81 + index / 10);
  out += b1;
  out += b2;
  out += b3;
  out += b4;
}

// The GB18030 code of every BMP code point, and of the few supplementary ones that have a
// two-byte code: two-byte codes as lead * 256 + trail, four-byte ones as their linear index
// with the high bit set; 0 for none. Made once from the decoding table.
class EncodeTable {
 public:
  EncodeTable() {
    for (int i = 0; i < kTwoByteCount; ++i) {
      const std::uint32_t cp = kTwoByte[i];
      if (cp == 0) continue;
      const int trail = i % 190;
      const std::uint32_t code = static_cast<std::uint32_t>((0x81 + i / 190) << 8) |
                                 static_cast<std::uint32_t>(trail < 0x3F ? trail + 0x40 : trail + 0x41);
      if (cp < bmp_.size()) {
        if (bmp_[cp] == 0) bmp_[cp] = code;
      } else {
        supplementaryTwoByte_.push_back({cp, code});
      }
    }
    for (const FourByteRun& run : kFourByteRuns)
      for (std::uint32_t k = 0; k < run.count; ++k)
        if (bmp_[run.codePoint + k] == 0) bmp_[run.codePoint + k] = kFourByteFlag | (run.index + k);
  }

  // Appends the code of cp; false when GB18030 has none.
  bool append(std::string& out, std::uint32_t cp) const {
    for (int i = 0; i < kEncodeExceptionCount; ++i) {
      if (kEncodeExceptions[i].codePoint != cp) continue;
      if (*kEncodeExceptions[i].bytes == '\0') return false;
      out += kEncodeExceptions[i].bytes;
      return true;
    }
    std::uint32_t code = 0;
    if (cp < bmp_.size()) {
      code = bmp_[cp];
    } else {
      for (const auto& [point, twoByte] : supplementaryTwoByte_)
        if (point == cp) code = twoByte;
      if (code == 0) code = kFourByteFlag | (kSupplementaryStart + (cp - 0x10000));
    }
    if (code == 0) return false;
    if ((code & kFourByteFlag) != 0) {
      appendFourBytes(out, code & ~kFourByteFlag);
    } else {
      out += static_cast<char>(code >> 8);
      out += static_cast<char>(code & 0xFF);
    }
    return true;
  }

 private:
  static constexpr std::uint32_t kFourByteFlag = 0x80000000u;
  std::array<std::uint32_t, 0x10000> bmp_{};
  std::vector<std::pair<std::uint32_t, std::uint32_t>> supplementaryTwoByte_;
};

const EncodeTable& encodeTable() {
  static const auto table = std::make_unique<EncodeTable>();
  return *table;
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
    if (!inRange(static_cast<unsigned char>(rest[i]), 0x80, 0xBF)) return 0;
  return length;
}

std::uint32_t utf8CodePoint(std::string_view sequence) {
  const auto lead = static_cast<unsigned char>(sequence[0]);
  std::uint32_t cp = sequence.size() == 2 ? lead & 0x1F : sequence.size() == 3 ? lead & 0x0F : lead & 0x07;
  for (std::size_t i = 1; i < sequence.size(); ++i) cp = (cp << 6) | (static_cast<unsigned char>(sequence[i]) & 0x3F);
  return cp;
}

// Whether the rest is the start of one well-formed UTF-8 character cut short by the end of
// the input.
bool utf8CutShort(std::string_view rest) {
  if (rest.empty()) return false;
  const auto lead = static_cast<unsigned char>(rest[0]);
  const std::size_t length = lead >= 0xF0 && lead <= 0xF4  ? 4
                             : lead >= 0xE0 && lead < 0xF0 ? 3
                             : lead >= 0xC2 && lead < 0xE0 ? 2
                                                           : 0;
  if (length == 0 || rest.size() >= length) return false;
  if (rest.size() >= 2) {
    const auto second = static_cast<unsigned char>(rest[1]);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) || (lead == 0xF0 && second < 0x90) ||
        (lead == 0xF4 && second > 0x8F))
      return false;
  }
  for (std::size_t i = 1; i < rest.size(); ++i)
    if (!inRange(static_cast<unsigned char>(rest[i]), 0x80, 0xBF)) return false;
  return true;
}

}  // namespace

// An unreadable byte becomes U+FFFD (0x80 the euro sign) and reading goes on at the next byte;
// a character cut short by the end of the input becomes one U+FFFD.
std::string fromGb18030(std::string_view gb) {
  // ASCII is the same bytes in both encodings.
  if (isAscii(gb)) return std::string(gb);
  std::string out;
  out.reserve(gb.size() * 3 / 2 + 8);
  const std::size_t size = gb.size();
  auto byte = [&](std::size_t i) { return static_cast<unsigned char>(gb[i]); };
  std::size_t i = 0;
  while (i < size) {
    const unsigned char lead = byte(i);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    std::uint32_t cp = kNone;
    std::size_t length = 1;
    bool cutShort = false;
    if (inRange(lead, 0x81, 0xFE)) {
      if (i + 1 >= size) {
        cutShort = true;
      } else if (const int trail = trailIndex(byte(i + 1)); trail >= 0) {
        const std::uint32_t value = kTwoByte[(lead - 0x81) * 190 + trail];
        if (value != 0) cp = value;
        length = 2;
      } else if (inRange(byte(i + 1), 0x30, 0x39)) {
        // A four-byte code: lead, digit, lead, digit.
        if (i + 2 >= size || (inRange(byte(i + 2), 0x81, 0xFE) && i + 3 >= size)) {
          cutShort = true;
        } else if (inRange(byte(i + 2), 0x81, 0xFE) && inRange(byte(i + 3), 0x30, 0x39)) {
          const std::uint32_t index =
              ((lead - 0x81u) * 10 + (byte(i + 1) - 0x30u)) * 1260 + (byte(i + 2) - 0x81u) * 10 + (byte(i + 3) - 0x30u);
          cp = fourByteCodePoint(index);
          length = 4;
        }
      }
    }
    if (cutShort) {
      out += kReplacementUtf8;
      break;
    }
    if (cp == kNone) {
      out += lead == kCp936Euro ? kEuroUtf8 : kReplacementUtf8;
      ++i;
      continue;
    }
    appendUtf8(out, cp);
    i += length;
  }
  return out;
}

std::string fromGb18030(const char* gb) { return gb == nullptr ? std::string() : fromGb18030(std::string_view(gb)); }

// Invalid UTF-8 becomes the GB18030 code of U+FFFD byte by byte; a character GB18030 has no
// code for is replaced whole; a character cut short by the end of the input, once.
std::string toGb18030(std::string_view utf8) {
  // ASCII (employee numbers, ids, most SQL) is the same bytes.
  if (isAscii(utf8)) return std::string(utf8);
  const EncodeTable& table = encodeTable();
  std::string out;
  out.reserve(utf8.size() + 8);
  std::size_t i = 0;
  while (i < utf8.size()) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out += static_cast<char>(lead);
      ++i;
      continue;
    }
    const std::string_view rest = utf8.substr(i);
    const std::size_t length = utf8Length(rest);
    if (length == 0) {
      out += kReplacementGb18030;
      if (utf8CutShort(rest)) break;
      ++i;
      continue;
    }
    if (!table.append(out, utf8CodePoint(rest.substr(0, length)))) out += kReplacementGb18030;
    i += length;
  }
  return out;
}

}  // namespace text
