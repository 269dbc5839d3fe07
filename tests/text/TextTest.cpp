/*
 * Tests the helpers for UTF-8 strings: cutting text apart and putting it together, replacing,
 * trimming, searching, checking the encoding, comparing without case and reading numbers. Most
 * helpers have a row type, a fixture, one parameterized test and a table, so a new case is one
 * more row. Plain tests cover the pair that builds lists without blanks and joins them.
 */
#include "tests/support/RowName.h"
#include "text/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace {

struct SplitRow {
  const char* name;
  std::string s;
  std::string separator;
  // Zero or less means no limit; otherwise the last part keeps the rest of the text uncut,
  // separators included.
  int maxParts;
  std::vector<std::string> parts;
};

// GoogleTest prints a failing row through this operator; without it the row would appear as raw
// bytes. Each row type needs its own.
std::ostream& operator<<(std::ostream& os, const SplitRow& row) { return os << row.name; }

// TEST_P and the table below meet through this name, so a second table needs a fixture of its own
// or its rows would run through this test as well.
class Split : public testing::TestWithParam<SplitRow> {};

TEST_P(Split, GivesEveryPart) {
  const SplitRow& row = GetParam();
  EXPECT_EQ(text::split(row.s, row.separator, row.maxParts), row.parts);
}

// The result is not an empty list even for empty text, which gives one empty part; an empty
// separator gives the whole text as one part. Separators at the ends count too, so the two commas
// of ",a," make three parts. A limit of 2 cuts "a,b,c,d" at the first comma only.
INSTANTIATE_TEST_SUITE_P(
    Rows, Split,
    testing::Values(SplitRow{"plain", "101,102,103", ",", 0, {"101", "102", "103"}},
                    SplitRow{"empty_between", "a,,b", ",", 0, {"a", "", "b"}},
                    SplitRow{"empty_at_ends", ",a,", ",", 0, {"", "a", ""}}, SplitRow{"empty_text", "", ",", 0, {""}},
                    SplitRow{"no_separator_found", "abc", ",", 0, {"abc"}},
                    SplitRow{"empty_separator", "a,b", "", 0, {"a,b"}},
                    SplitRow{"long_separator", "a<>b<><>c", "<>", 0, {"a", "b", "", "c"}},
                    SplitRow{"max_parts_keeps_rest", "a,b,c,d", ",", 2, {"a", "b,c,d"}},
                    SplitRow{"max_parts_one", "a,b", ",", 1, {"a,b"}},
                    SplitRow{"max_parts_more_than_found", "a,b", ",", 5, {"a", "b"}},
                    SplitRow{"negative_max_is_no_limit", "a,b,c", ",", -1, {"a", "b", "c"}},
                    SplitRow{"chinese_separator", "甲、乙、丙", "、", 0, {"甲", "乙", "丙"}},
                    SplitRow{"content_and_log", "内容#2026-01-05 改", "#", 2, {"内容", "2026-01-05 改"}}),
    vote::testing::RowName());

// Unlike split, blank parts vanish: " , ," has three parts for split but none here. Parts are
// trimmed before the test for emptiness, and U+3000 counts as a blank.
TEST(Entries, TrimsAndLeavesOutEmptyParts) {
  EXPECT_EQ(text::entries(" 1002 ,,1003,", ","), (std::vector<std::string>{"1002", "1003"}));
  EXPECT_EQ(text::entries("\u3000甲\u3000、乙", "、"), (std::vector<std::string>{"甲", "乙"}));
  EXPECT_TRUE(text::entries(" , ,", ",").empty());
  EXPECT_TRUE(text::entries("", ",").empty());
}

TEST(Join, PutsTheSeparatorBetweenParts) {
  EXPECT_EQ(text::join({"1002", "1003", "1004"}, ","), "1002,1003,1004");
  EXPECT_EQ(text::join({"甲", "乙"}, "、"), "甲、乙");
  EXPECT_EQ(text::join({"a"}, ","), "a");
  EXPECT_EQ(text::join({}, ","), "");
  // A leading empty part gets no separator while an inner one does, so splitting this result gives
  // three parts, not the four that went in.
  EXPECT_EQ(text::join({"", "a", "", "b"}, ","), "a,,b");
}

struct ReplaceRow {
  const char* name;
  std::string s, from, to, expected;
};

std::ostream& operator<<(std::ostream& os, const ReplaceRow& row) { return os << row.name; }

class ReplaceAll : public testing::TestWithParam<ReplaceRow> {};

TEST_P(ReplaceAll, ReplacesLeftToRightWithoutRescanning) {
  const ReplaceRow& row = GetParam();
  EXPECT_EQ(text::replaceAll(row.s, row.from, row.to), row.expected);
}

// The search goes on behind each match in the source text, not in the result. So "aaa" with "aa"
// to "b" takes the first two letters and keeps the third, and "aa" with "a" to "aa" stops at four
// letters instead of growing without end. An empty from has nothing to look for and leaves the
// text as it is.
INSTANTIATE_TEST_SUITE_P(Rows, ReplaceAll,
                         testing::Values(ReplaceRow{"quote_doubled", "it's", "'", "''", "it''s"},
                                         ReplaceRow{"backslash_doubled", "a\\b\\", "\\", "\\\\", "a\\\\b\\\\"},
                                         ReplaceRow{"growing_not_rescanned", "aa", "a", "aa", "aaaa"},
                                         ReplaceRow{"overlap_left_first", "aaa", "aa", "b", "ba"},
                                         ReplaceRow{"to_empty", "a,b,c", ",", "", "abc"},
                                         ReplaceRow{"not_found", "abc", "x", "y", "abc"},
                                         ReplaceRow{"empty_from_changes_nothing", "abc", "", "y", "abc"},
                                         ReplaceRow{"empty_text", "", "a", "b", ""},
                                         ReplaceRow{"whole_text", "abc", "abc", "", ""},
                                         ReplaceRow{"chinese", "投票,投票", "投票", "选举", "选举,选举"}),
                         vote::testing::RowName());

struct TrimRow {
  const char* name;
  std::string s, expected;
};

std::ostream& operator<<(std::ostream& os, const TrimRow& row) { return os << row.name; }

class Trim : public testing::TestWithParam<TrimRow> {};

TEST_P(Trim, RemovesBlanksAtBothEndsOnly) { EXPECT_EQ(text::trim(GetParam().s), GetParam().expected); }

// U+3000 is E3 80 80 and U+3001 is E3 80 81. A trim that took single bytes from a set of blank
// bytes would strip the first two bytes of U+3001 and leave a broken 81.
INSTANTIATE_TEST_SUITE_P(Rows, Trim,
                         testing::Values(TrimRow{"spaces", "  80  ", "80"}, TrimRow{"tab_cr_lf", "\t\r\n80\r\n", "80"},
                                         TrimRow{"ideographic_space", "\u3000投票\u3000\u3000", "投票"},
                                         TrimRow{"mixed_blanks", " \u3000\t投 票\u3000 ", "投 票"},
                                         TrimRow{"inner_kept", "a  b", "a  b"},
                                         TrimRow{"only_blanks", " \t\u3000\n", ""}, TrimRow{"empty", "", ""},
                                         TrimRow{"nothing_to_trim", "x", "x"},
                                         // Only the whole U+3000 is a blank: another character sharing its lead
                                         // bytes stays.
                                         TrimRow{"similar_character_kept", "\u3001", "\u3001"}),
                         vote::testing::RowName());

struct ContainsRow {
  const char* name;
  std::string haystack, needle;
  bool expected;
};

std::ostream& operator<<(std::ostream& os, const ContainsRow& row) { return os << row.name; }

class Contains : public testing::TestWithParam<ContainsRow> {};

TEST_P(Contains, FindsExactText) {
  EXPECT_EQ(text::contains(GetParam().haystack, GetParam().needle), GetParam().expected);
}

// In the rights rows both the list and the needle carry commas at their ends, so a code matches
// only as a whole: ",02," is not found in ",102,". An empty needle counts as found.
INSTANTIATE_TEST_SUITE_P(
    Rows, Contains,
    testing::Values(ContainsRow{"rights_found", ",01,02,03,", ",02,", true},
                    ContainsRow{"rights_missing", ",01,03,", ",02,", false},
                    ContainsRow{"case_sensitive", "Wrong", "wrong", false}, ContainsRow{"at_end", "{wrong}", "}", true},
                    ContainsRow{"longer_needle", "ab", "abc", false}, ContainsRow{"empty_needle", "ab", "", true},
                    ContainsRow{"empty_haystack", "", "a", false}, ContainsRow{"chinese", "投票管理", "管理", true}),
    vote::testing::RowName());

struct Utf8Row {
  const char* name;
  std::string s;
  bool expected;
};

std::ostream& operator<<(std::ostream& os, const Utf8Row& row) { return os << row.name; }

class IsUtf8 : public testing::TestWithParam<Utf8Row> {};

TEST_P(IsUtf8, AcceptsWellFormedTextOnly) { EXPECT_EQ(text::isUtf8(GetParam().s), GetParam().expected); }

// C0 AF would decode to 0x2F, the slash, which already has a one-byte form. F4 90 80 80 would be
// 0x100000 + 0x10000 = 0x110000, one past the last code point. In the GBK row C3 asks for one
// trail byte, but FB is outside 80 to BF.
INSTANTIATE_TEST_SUITE_P(
    Rows, IsUtf8,
    testing::Values(Utf8Row{"empty", "", true}, Utf8Row{"ascii", "id", true}, Utf8Row{"chinese", "投票名称", true},
                    Utf8Row{"four_bytes", "😀𠀀", true}, Utf8Row{"gbk_name", "\xC3\xFB\xB3\xC6", false},
                    Utf8Row{"stray_trail", "a\x80", false}, Utf8Row{"cut_short", "\xE6\x8A", false},
                    Utf8Row{"overlong", "\xC0\xAF", false}, Utf8Row{"surrogate", "\xED\xA0\x80", false},
                    Utf8Row{"beyond_10ffff", "\xF4\x90\x80\x80", false}, Utf8Row{"lead_f5", "\xF5\x80\x80\x80", false}),
    vote::testing::RowName());

struct CaseRow {
  const char* name;
  std::string a, b;
  bool expected;
};

std::ostream& operator<<(std::ostream& os, const CaseRow& row) { return os << row.name; }

class EqualsIgnoringAsciiCase : public testing::TestWithParam<CaseRow> {};

TEST_P(EqualsIgnoringAsciiCase, ComparesAsciiLettersWithoutCase) {
  EXPECT_EQ(text::equalsIgnoringAsciiCase(GetParam().a, GetParam().b), GetParam().expected);
  // The swapped call catches a comparison that folds the case of one side only.
  EXPECT_EQ(text::equalsIgnoringAsciiCase(GetParam().b, GetParam().a), GetParam().expected);
}

// "@" is 0x40 and "`" is 0x60, the same distance of 0x20 as between "A" and "a", so folding by
// that bit alone would wrongly match them. C9 and E9 differ by the same bit but are not ASCII
// letters.
INSTANTIATE_TEST_SUITE_P(
    Rows, EqualsIgnoringAsciiCase,
    testing::Values(CaseRow{"same", "id", "id", true}, CaseRow{"upper", "ID", "id", true},
                    CaseRow{"mixed", "Changed", "cHANGED", true}, CaseRow{"chinese", "投票人", "投票人", true},
                    CaseRow{"other_name", "id", "ids", false}, CaseRow{"letter_and_symbol", "@", "`", false},
                    CaseRow{"non_ascii_bytes_exact", "\xC9", "\xE9", false}, CaseRow{"empty", "", "", true}),
    vote::testing::RowName());

struct NumberRow {
  const char* name;
  std::string s;
  double number;
  // The same text read by toInteger: the fraction is cut toward zero and the result held within
  // the 32-bit range.
  std::int32_t integer;
};

std::ostream& operator<<(std::ostream& os, const NumberRow& row) { return os << row.name; }

class ToNumber : public testing::TestWithParam<NumberRow> {};

TEST_P(ToNumber, ReadsTheLongestNumberPrefix) {
  const NumberRow& row = GetParam();
  // EXPECT_DOUBLE_EQ allows a difference of four units in the last place and treats negative zero
  // as equal to zero, which matters for the tiny negative row.
  EXPECT_DOUBLE_EQ(text::toNumber(row.s), row.number);
  EXPECT_EQ(text::toInteger(row.s), row.integer);
}

constexpr std::int32_t kMax32 = std::numeric_limits<std::int32_t>::max();
constexpr std::int32_t kMin32 = std::numeric_limits<std::int32_t>::min();

// Reading stops at the first character that does not fit, so "1e5" gives 1, and ".5" gives 0
// because no digit comes before the point. Nine digits always fit in 32 bits, but ten may not,
// hence the rows on both sides of that length. "-0." with thirty nines is nearest to the double
// -1, so the integer is -1 where cutting the digits would give 0. A 1 with 400 zeros exceeds the
// range of double and gives infinity, which toInteger clamps.
INSTANTIATE_TEST_SUITE_P(
    Rows, ToNumber,
    testing::Values(NumberRow{"blanks_around", " 80 ", 80, 80}, NumberRow{"fraction", "17.9", 17.9, 17},
                    NumberRow{"letter", "x", 0, 0}, NumberRow{"empty", "", 0, 0},
                    NumberRow{"only_blanks", " \t\u3000", 0, 0}, NumberRow{"negative_fraction", "-3.7", -3.7, -3},
                    NumberRow{"trailing_letters", "12abc", 12, 12}, NumberRow{"no_exponent", "1e5", 1, 1},
                    NumberRow{"plus_sign", "+42", 42, 42}, NumberRow{"sign_alone", "-", 0, 0},
                    NumberRow{"sign_then_blank", "- 5", 0, 0}, NumberRow{"point_without_digits_after", "5.", 5, 5},
                    NumberRow{"point_without_digits_before", ".5", 0, 0}, NumberRow{"second_point", "1.2.3", 1.2, 1},
                    NumberRow{"ideographic_space_first",
                              "\u3000"
                              "7",
                              7, 7},
                    NumberRow{"leading_zeros", "007", 7, 7}, NumberRow{"comma_stops", "1,5", 1, 1},
                    NumberRow{"nine_digits", "999999999", 999999999, 999999999},
                    NumberRow{"ten_digits", "1000000000", 1000000000, 1000000000},
                    NumberRow{"nine_digits_negative_fraction", "-123456789.99", -123456789.99, -123456789},
                    NumberRow{"many_leading_zeros", "00000000000042", 42, 42},
                    NumberRow{"fraction_rounds_into_the_whole_part", "-0." + std::string(30, '9'), -1, -1},
                    NumberRow{"clamped_high", "99999999999", 99999999999.0, kMax32},
                    NumberRow{"clamped_low", "-99999999999", -99999999999.0, kMin32},
                    NumberRow{"int32_max", "2147483647", 2147483647.0, kMax32},
                    NumberRow{"int32_min", "-2147483648", -2147483648.0, kMin32},
                    NumberRow{"just_below_max", "2147483646.9", 2147483646.9, 2147483646},
                    NumberRow{"too_large_is_infinite", "1" + std::string(400, '0') + ".5", HUGE_VAL, kMax32},
                    NumberRow{"too_small_is_zero", "0." + std::string(400, '0') + "5", 0, 0},
                    NumberRow{"too_small_negative_is_zero", "-00." + std::string(400, '0') + "7x", 0, 0}),
    vote::testing::RowName());

}  // namespace
