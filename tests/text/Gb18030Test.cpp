/*
 * Tests the conversion between UTF-8 and GB18030 in both directions, along with the check for pure
 * ASCII. Tables of named rows feed the parameterized tests: one table holds text that survives
 * both directions, while the other two are checked one way, since a replacement character loses
 * the bytes it stands for. Plain tests then convert every Unicode scalar value in one string, a
 * long text with bad bytes, and one text on several threads at once.
 */
#include "tests/support/RowName.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// Every length around the eight-byte steps, with one byte of 0x80 or more at every place.
TEST(Ascii, FindsAnyHighByteAtAnyPlace) {
  // Sizes up to 25 cover three whole steps of eight and one byte more, besides every shorter
  // remainder.
  for (std::size_t size = 0; size <= 25; ++size) {
    const std::string plain(size, '~');
    EXPECT_TRUE(text::isAscii(plain)) << size;
    for (std::size_t at = 0; at < size; ++at) {
      for (char high : {'\x80', '\xFF', '\xC2'}) {
        std::string mixed = plain;
        mixed[at] = high;
        EXPECT_FALSE(text::isAscii(mixed)) << size << " at " << at;
        EXPECT_FALSE(text::isAscii(std::string_view(mixed).substr(at))) << size << " from " << at;
        // The view ends just before the high byte, so a check that read past its end would fail
        // here.
        EXPECT_TRUE(text::isAscii(std::string_view(mixed).substr(0, at))) << size << " up to " << at;
      }
    }
  }
  // The explicit length keeps the leading NUL, which would otherwise end the text; control bytes
  // count as ASCII.
  EXPECT_TRUE(text::isAscii(std::string("\0\x7F\x01", 3)));
}

// utf8 and gb are the same text in two encodings, so each column is the input of one direction and
// the expected result of the other.
struct ConversionRow {
  const char* name;
  std::string utf8;
  std::string gb;
};

std::ostream& operator<<(std::ostream& os, const ConversionRow& row) { return os << row.name; }

class Gb18030RoundTrip : public testing::TestWithParam<ConversionRow> {};

TEST_P(Gb18030RoundTrip, EncodesAndDecodesTheSameBytes) {
  const ConversionRow& row = GetParam();
  EXPECT_EQ(text::toGb18030(row.utf8), row.gb);
  EXPECT_EQ(text::fromGb18030(std::string_view(row.gb)), row.utf8);
}

// Some literals are split because a hex escape takes every hex digit that follows: "\x36b" would
// be one escape, not 0x36 and a letter. The NUL row gives its lengths, 5 and 4, since 中 takes
// three bytes in UTF-8 and two in GB18030.
INSTANTIATE_TEST_SUITE_P(
    Characters, Gb18030RoundTrip,
    testing::Values(ConversionRow{"empty", "", ""}, ConversionRow{"ascii", "select 1, 'a\\b';", "select 1, 'a\\b';"},
                    ConversionRow{"gbk_pair", "中文", "\xD6\xD0\xCE\xC4"},
                    ConversionRow{"module_name", "投票管理", "\xCD\xB6\xC6\xB1\xB9\xDC\xC0\xED"},
                    // The trail byte of 乗 is the backslash byte.
                    ConversionRow{"trail_byte_backslash", "乗'", "\x81\x5C'"}, ConversionRow{"euro", "€", "\xA2\xE3"},
                    ConversionRow{"full_width", "ＡＢ　·", "\xA3\xC1\xA3\xC2\xA1\xA1\xA1\xA4"},
                    ConversionRow{"supplementary", "a𠀀b",
                                  "a\x95\x32\x82\x36"
                                  "b"},
                    ConversionRow{"embedded_nul", std::string("a\0中", 5), std::string("a\0\xD6\xD0", 4)}),
    vote::testing::RowName());

struct DecodeRow {
  const char* name;
  std::string gb;
  std::string utf8;
};

std::ostream& operator<<(std::ostream& os, const DecodeRow& row) { return os << row.name; }

class Gb18030Decode : public testing::TestWithParam<DecodeRow> {};

TEST_P(Gb18030Decode, ReplacesWhatItCannotReadAndGoesOn) {
  EXPECT_EQ(text::fromGb18030(std::string_view(GetParam().gb)), GetParam().utf8);
}

// A code cut short by the end of the input becomes one U+FFFD; elsewhere only the lead byte is
// replaced and reading goes on at the next byte. E3 32 9A 36 lies 83*12600 + 2*1260 + 25*10 + 6 =
// 1048576 past U+10000, which is 0x110000, one beyond the last code point, so its 2 and 6 come out
// as plain digits.
INSTANTIATE_TEST_SUITE_P(Bytes, Gb18030Decode,
                         testing::Values(DecodeRow{"byte_ff",
                                                   "a\xFF"
                                                   "b",
                                                   "a\uFFFD"
                                                   "b"},
                                         DecodeRow{"lead_then_blank", "\x81 b", "\uFFFD b"},
                                         DecodeRow{"lead_at_end", "\xD6\xD0\xD6", "中\uFFFD"},
                                         DecodeRow{"four_byte_cut_short", "a\x95\x32\x82", "a\uFFFD"},
                                         DecodeRow{"beyond_unicode",
                                                   "\xE3\x32\x9A\x36"
                                                   "x",
                                                   "\uFFFD2\uFFFD6x"},
                                         DecodeRow{"two_bad_bytes", "\xFF\xFF", "\uFFFD\uFFFD"},
                                         // Code page 936 sends the euro sign as one byte.
                                         DecodeRow{"cp936_euro",
                                                   "\x80"
                                                   "5",
                                                   "€5"}),
                         vote::testing::RowName());

struct EncodeRow {
  const char* name;
  std::string utf8;
  std::string gb;
};

std::ostream& operator<<(std::ostream& os, const EncodeRow& row) { return os << row.name; }

class Gb18030Encode : public testing::TestWithParam<EncodeRow> {};

TEST_P(Gb18030Encode, ReplacesInvalidUtf8) { EXPECT_EQ(text::toGb18030(GetParam().utf8), GetParam().gb); }

// A0 cannot follow ED, so each of the three surrogate bytes is replaced alone. E4 B8 is a valid
// start that the end cuts off, and gives one replacement.
INSTANTIATE_TEST_SUITE_P(Bytes, Gb18030Encode,
                         testing::Values(EncodeRow{"stray_continuation",
                                                   "a\x80"
                                                   "b",
                                                   "a\x84\x31\xA4\x37"
                                                   "b"},
                                         EncodeRow{"surrogate", "\xED\xA0\x80",
                                                   "\x84\x31\xA4\x37\x84\x31\xA4\x37\x84\x31\xA4\x37"},
                                         EncodeRow{"cut_short_at_end", "中\xE4\xB8", "\xD6\xD0\x84\x31\xA4\x37"},
                                         EncodeRow{"replacement_char", "\uFFFD", "\x84\x31\xA4\x37"}),
                         vote::testing::RowName());

TEST(Gb18030, NullPointerIsTheEmptyText) {
  EXPECT_EQ(text::fromGb18030(static_cast<const char*>(nullptr)), "");
  EXPECT_EQ(text::fromGb18030("\xD6\xD0\xCE\xC4"), "中文");
}

// Builds the expected text without the library under test. Surrogates are not refused, so the
// caller must leave them out. U+4E2D gives 0xE0|4, 0x80|0x38, 0x80|0x2D, that is E4 B8 AD.
void appendUtf8(std::string& out, char32_t c) {
  if (c < 0x80) {
    out += static_cast<char>(c);
  } else if (c < 0x800) {
    out += static_cast<char>(0xC0 | (c >> 6));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else if (c < 0x10000) {
    out += static_cast<char>(0xE0 | (c >> 12));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    out += static_cast<char>(0xF0 | (c >> 18));
    out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
    out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (c & 0x3F));
  }
}

// Private-use code points whose GB18030 codes the 2005 edition gave to real characters; the C
// library has no code for them, so each becomes one replacement character.
bool unmappedPrivateUse(char32_t c) {
  static const char32_t kUnmapped[] = {0xE78D, 0xE78E, 0xE78F, 0xE790, 0xE791, 0xE792, 0xE793, 0xE794,
                                       0xE795, 0xE796, 0xE816, 0xE817, 0xE818, 0xE81E, 0xE826, 0xE82B,
                                       0xE82C, 0xE831, 0xE832, 0xE83B, 0xE843, 0xE854, 0xE855, 0xE864};
  return std::find(std::begin(kUnmapped), std::end(kUnmapped), c) != std::end(kUnmapped);
}

TEST(Gb18030, EveryScalarValueRoundTrips) {
  std::string all;
  std::string expected;
  for (char32_t c = 0; c <= 0x10FFFF; ++c) {
    // Surrogates have no valid UTF-8 form and would come back as replacement characters.
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    appendUtf8(all, c);
    appendUtf8(expected, unmappedPrivateUse(c) ? U'\uFFFD' : c);
  }
  const std::string gb = text::toGb18030(all);
  const std::string back = text::fromGb18030(std::string_view(gb));
  ASSERT_EQ(back.size(), expected.size());
  // Comparing inside EXPECT_TRUE keeps a failure from printing over four million bytes of text.
  EXPECT_TRUE(back == expected);
}

TEST(Gb18030, LongTextWithBadBytesConvertsWhole) {
  std::string gb;
  std::string expected;
  for (int i = 0; i < 20000; ++i) {
    gb +=
        "\xCD\xB6\xC6\xB1"
        "x\xFF";
    expected += "投票x\uFFFD";
  }
  EXPECT_EQ(text::fromGb18030(std::string_view(gb)), expected);
  // The way back is not the identity: each 0xFF returns as the four-byte code of U+FFFD. No valid
  // code contains 0xFF, so replaceAll touches only the bad bytes.
  EXPECT_EQ(text::toGb18030(text::fromGb18030(std::string_view(gb))), text::replaceAll(gb, "\xFF", "\x84\x31\xA4\x37"));
}

TEST(Gb18030, ThreadsConvertIndependently) {
  const std::string utf8 = "投票管理 乗 € 𠀀";
  const std::string gb = text::toGb18030(utf8);
  // Sized before the threads start and not resized, so each thread can write its own element
  // without a lock.
  std::vector<std::string> results(4);
  std::vector<std::thread> threads;
  for (std::size_t t = 0; t < results.size(); ++t) {
    threads.emplace_back([&, t] {
      std::string last;
      for (int i = 0; i < 200; ++i) last = text::fromGb18030(std::string_view(gb + "\xFF"));
      results[t] = last;
    });
  }
  // Joining must come before the results are read, and a std::thread destroyed while joinable ends
  // the program.
  for (std::thread& thread : threads) thread.join();
  for (const std::string& result : results) EXPECT_EQ(result, utf8 + "\uFFFD");
}

}  // namespace
