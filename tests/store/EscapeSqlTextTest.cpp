/*
 * Checks the escaping of SQL text without a database, in three ways. A table of inputs fixes the
 * exact output, a second test converts the escaped text to GB18030 to look at the bytes, and a
 * third compares the journal of host calls that escaping leaves behind. The journal is shared
 * state, so that test resets it before its first call.
 */
#include "store/EscapeSqlText.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oahost/testing/Testing.h"
#include "tests/support/RowName.h"
#include "text/Text.h"

namespace {

struct EscapeRow {
  const char* name;
  std::string input;
  std::string expected;
};

std::ostream& operator<<(std::ostream& os, const EscapeRow& row) { return os << row.name; }

class StoreEscape : public testing::TestWithParam<EscapeRow> {};

// Neither doubling creates the other character, so each is doubled once: quote, backslash, quote
// becomes two of each, 3 characters to 6.
TEST_P(StoreEscape, DoublesQuotesThenBackslashes) {
  EXPECT_EQ(store::EscapeSqlText(GetParam().input), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, StoreEscape,
                         testing::Values(EscapeRow{"empty", "", ""}, EscapeRow{"plain", "0012,0034", "0012,0034"},
                                         EscapeRow{"quote", "it's", "it''s"}, EscapeRow{"two_quotes", "''", "''''"},
                                         EscapeRow{"backslash", "a\\b", "a\\\\b"},
                                         EscapeRow{"trailing_backslash", "end\\", "end\\\\"},
                                         EscapeRow{"backslash_quote", "\\'", "\\\\''"},
                                         EscapeRow{"quote_backslash_quote", "'\\'", "''\\\\''"},
                                         EscapeRow{"gbk_trail_byte_5c", "乗", "乗"},
                                         EscapeRow{"outside_gbk", "😀𠀀", "😀𠀀"},
                                         EscapeRow{"injection_close_quote", "x'); delete from ballot_initiate; --",
                                                   "x''); delete from ballot_initiate; --"},
                                         EscapeRow{"injection_backslash", "\\' or 1=1 -- ", "\\\\'' or 1=1 -- "}),
                         vote::testing::RowName());

// 乗 is 0x81 0x5C in GBK: escaping works on characters, so the statement the host receives
// still holds exactly those two bytes and no doubled 0x5C.
TEST(StoreEscapeBytes, GbkCharacterWithBackslashTrailByteKeepsItsBytes) {
  // In UTF-8 this character is E4 B9 97, with no 0x5C for the escaping to find. Doubling after the
  // conversion would give 81 5C 5C.
  EXPECT_EQ(text::toGb18030(store::EscapeSqlText("乗")), "\x81\x5C");
  EXPECT_EQ(text::toGb18030(store::EscapeSqlText("乗'")), "\x81\x5C''");
}

TEST(StoreEscapeReport, ReportsItsOwnLocationBeforeEachUse) {
  oahost::testing::reset();
  store::EscapeSqlText("a");
  store::EscapeSqlText("b");
  // The report does not depend on the text, so "a" and "b" leave equal entries. The whole journal
  // is compared, so a missing report or an additional call fails the test.
  const oahost::testing::Call report{"外部接口_错误报告",
                                     {"001_qx_公共接口_2001_003", "qx_公共接口", "2.0.00.06.1127"}};
  EXPECT_EQ(oahost::testing::journal(), (std::vector<oahost::testing::Call>{report, report}));
}

}  // namespace
