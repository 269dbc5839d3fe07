// The conversion's table against the whole code space: on Linux byte for byte against glibc's
// iconv, from which the table was made; on every platform through one digest of the whole walk,
// so a build elsewhere (the Windows DLL) shows that it gives the same bytes.
#include "text/Text.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#if !defined(_WIN32)
#include <iconv.h>
#endif

namespace {

// Every code point of the BMP outside the surrogates, then a stride through the other planes.
std::vector<std::uint32_t> codePoints() {
  std::vector<std::uint32_t> all;
  for (std::uint32_t cp = 0x80; cp <= 0xFFFF; ++cp)
    if (cp < 0xD800 || cp > 0xDFFF) all.push_back(cp);
  for (std::uint32_t cp = 0x10000; cp <= 0x10FFFF; cp += 97) all.push_back(cp);
  all.push_back(0x20087);  // also has a two-byte code
  all.push_back(0x10FFFF);
  return all;
}

std::string utf8Of(std::uint32_t cp) {
  std::string s;
  if (cp < 0x800) {
    s += static_cast<char>(0xC0 | (cp >> 6));
  } else if (cp < 0x10000) {
    s += static_cast<char>(0xE0 | (cp >> 12));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (cp >> 18));
    s += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
  }
  s += static_cast<char>(0x80 | (cp & 0x3F));
  return s;
}

// Every two-byte code, then every four-byte code of the BMP part.
std::vector<std::string> gbCodes() {
  std::vector<std::string> all;
  for (int lead = 0x81; lead <= 0xFE; ++lead)
    for (int trail = 0x40; trail <= 0xFE; ++trail)
      if (trail != 0x7F) all.push_back({static_cast<char>(lead), static_cast<char>(trail)});
  for (int index = 0; index < 39420; ++index) {
    const int b4 = 0x30 + index % 10, b3 = 0x81 + index / 10 % 126, b2 = 0x30 + index / 1260 % 10,
              b1 = 0x81 + index / 12600;
    all.push_back({static_cast<char>(b1), static_cast<char>(b2), static_cast<char>(b3), static_cast<char>(b4)});
  }
  return all;
}

// FNV-1a over each result with its length, so that moved boundaries change it too.
class Digest {
 public:
  void add(const std::string& bytes) {
    mix(static_cast<unsigned char>(bytes.size()));
    for (char c : bytes) mix(static_cast<unsigned char>(c));
  }
  std::uint64_t value() const { return hash_; }

 private:
  void mix(unsigned char b) {
    hash_ ^= b;
    hash_ *= 0x100000001B3ULL;
  }
  std::uint64_t hash_ = 0xCBF29CE484222325ULL;
};

// The digest of the walk below as glibc's iconv gives it (the Linux test checks that it does).
constexpr std::uint64_t kIconvDigest = 0xCF97C0412BBADCB7ULL;

template <class Encode, class Decode>
std::uint64_t walk(Encode encode, Decode decode) {
  Digest digest;
  for (std::uint32_t cp : codePoints()) digest.add(encode(utf8Of(cp)));
  for (const std::string& gb : gbCodes()) digest.add(decode(gb));
  return digest.value();
}

TEST(Gb18030Table, TheWholeCodeSpaceGivesTheBytesOfGlibc) {
  const std::uint64_t ours = walk([](const std::string& s) { return text::toGb18030(s); },
                                  [](const std::string& s) { return text::fromGb18030(std::string_view(s)); });
  EXPECT_EQ(ours, kIconvDigest) << std::hex << ours;
}

#if !defined(_WIN32)
// One conversion by glibc's iconv; empty when it refuses the input.
std::string iconvConvert(const char* to, const char* from, const std::string& in) {
  iconv_t cd = iconv_open(to, from);
  if (cd == reinterpret_cast<iconv_t>(-1)) return "(no iconv)";
  std::string out(in.size() * 4 + 8, '\0');
  char* src = const_cast<char*>(in.data());
  char* dst = out.data();
  std::size_t srcLeft = in.size(), dstLeft = out.size();
  const bool ok = iconv(cd, &src, &srcLeft, &dst, &dstLeft) != static_cast<std::size_t>(-1) && srcLeft == 0;
  iconv_close(cd);
  if (!ok) return {};
  out.resize(out.size() - dstLeft);
  return out;
}

TEST(Gb18030Table, EveryCodeConvertsAsIconvDoes) {
  int differences = 0;
  for (std::uint32_t cp : codePoints()) {
    const std::string utf8 = utf8Of(cp);
    // A character GB18030 has no code for (a few private-use ones) is replaced whole.
    std::string expected = iconvConvert("GB18030", "UTF-8", utf8);
    if (expected.empty()) expected = "\x84\x31\xA4\x37";
    if (text::toGb18030(utf8) != expected && ++differences <= 10) ADD_FAILURE() << "U+" << std::hex << cp;
  }
  for (const std::string& gb : gbCodes()) {
    std::string expected = iconvConvert("UTF-8", "GB18030", gb);
    if (expected.empty()) continue;  // unassigned: replaced, as the round-trip tests show
    if (text::fromGb18030(std::string_view(gb)) != expected && ++differences <= 20)
      ADD_FAILURE() << "code " << testing::PrintToString(gb);
  }
  EXPECT_EQ(differences, 0);
  const std::uint64_t glibc = walk(
      [](const std::string& s) {
        std::string gb = iconvConvert("GB18030", "UTF-8", s);
        return gb.empty() ? std::string("\x84\x31\xA4\x37") : gb;
      },
      [](const std::string& s) {
        std::string utf8 = iconvConvert("UTF-8", "GB18030", s);
        return utf8.empty() ? text::fromGb18030(std::string_view(s)) : utf8;
      });
  EXPECT_EQ(glibc, kIconvDigest) << std::hex << glibc;
}
#endif

}  // namespace
