// Injection and encoding payloads, escaped by EscapeSqlText and put between quotes, read back
// from the real server byte for byte, and through the host's services into a ballot's title
// they change that title alone.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "store/EscapeSqlText.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/RowName.h"

namespace {

using vote::testing::StoreTest;

// kText: a text the module can hold (UTF-8 without NUL). kNul: the host's texts end at NUL,
// so a statement holding one is cut short and refused. kNotUtf8: bytes no host conversion
// produces; the host's GB18030 boundary replaces them.
enum class Kind { kText, kNul, kNotUtf8 };

struct Payload {
  const char* name;
  std::string value;
  Kind kind = Kind::kText;
};

// googletest prints a parameter through this operator, so a failure shows the row's name instead
// of raw control or invalid bytes.
std::ostream& operator<<(std::ostream& os, const Payload& p) { return os << p.name; }

// The long_mixed row repeats a piece of 11 UTF-8 bytes 700 times, 7700 bytes in all. Doubling its
// quote and backslash makes that 9100 in the statement.
std::string repeated(std::string_view piece, int times) {
  std::string s;
  for (int i = 0; i < times; ++i) s += piece;
  return s;
}

using namespace std::string_literals;

// Rows that name no kind are kText. The NUL rows need the s suffix: a plain "a\0b" would become a
// string through a char pointer and end at "a". The gbk_trail_5c rows hold a character whose
// second GBK byte equals a backslash, which escaping by bytes would double.
const Payload kPayloads[] = {
    {"empty", ""},
    {"quote", "'"},
    {"two_quotes", "''"},
    {"backslash", "\\"},
    {"two_backslashes", "\\\\"},
    {"backslash_quote", "\\'"},
    {"quote_backslash", "'\\"},
    {"trailing_backslash", "end\\"},
    {"backslash_zero_text", "\\0"},
    {"backslash_n_text", "\\n\\r\\Z"},
    {"double_quote", "\""},
    {"backslash_double_quote", "\\\""},
    {"backtick", "`"},
    {"percent", "%"},
    {"underscore", "_"},
    {"like_pattern", "100%_off"},
    {"escaped_percent", "\\%"},
    {"escaped_underscore", "\\_"},
    {"or_true", "' OR '1'='1"},
    {"or_comment", "' OR 1=1 -- "},
    {"stacked_delete", "'; DELETE FROM ballot_initiate; --"},
    {"close_values", "x'); delete from ballot_initiate; --"},
    {"backslash_or", "\\' or 1=1 -- "},
    {"close_assignment", "x',`投票人`='9"},
    {"backtick_drop", "x`; drop table ballot_poll; --"},
    {"block_comment", "*/'/*"},
    {"hash_comment", "#'"},
    {"dash_comment", "-- '"},
    {"placeholders", "? $1 ${x} :name"},
    {"control_characters", "\n\r\t\b\x1a\x7f"},
    {"gbk_trail_5c", "乗"},
    {"gbk_trail_5c_quote", "乗'"},
    {"gbk_trail_5c_backslash", "乗\\"},
    {"gbk_trail_5c_mixed", "乗'乗\\乗"},
    {"gb18030_four_byte_u0080", "\u0080"},
    {"gb18030_four_byte_latin", "ÿĀ"},
    {"gb18030_four_byte_private_use", "\uE5E5"},
    {"gb18030_four_byte_last", "\U0010FFFF"},
    {"emoji", "😀"},
    {"emoji_quote", "😀'😀\\"},
    {"cjk_extension_b", "𠀀𪚥"},
    {"zwj_family", "👨‍👩‍👧"},
    {"flag", "🇨🇳"},
    {"combining_accent", "e\u0301"},
    {"byte_order_mark", "\uFEFF"},
    {"no_break_space", "a\u00A0b"},
    {"ideographic_space", "\u3000"},
    {"line_separator", "\u2028\u2029"},
    {"long_mixed", repeated("乗'\\😀%_", 700)},
    {"nul", "\0"s, Kind::kNul},
    {"nul_between", "a\0b"s, Kind::kNul},
    {"nul_quote", "\0'"s, Kind::kNul},
    {"quote_nul", "'\0 or 1=1"s, Kind::kNul},
    {"lone_high_surrogate", "\xED\xA0\x80", Kind::kNotUtf8},
    {"lone_low_surrogate", "\xED\xBF\xBF", Kind::kNotUtf8},
    {"surrogate_quote", "\xED\xA0\x80'", Kind::kNotUtf8},
    {"cesu_pair", "\xED\xA0\xBD\xED\xB8\x80", Kind::kNotUtf8},
    {"overlong_quote", "\xC0\xA7", Kind::kNotUtf8},
    {"overlong_backslash", "\xC1\x9C'", Kind::kNotUtf8},
    {"stray_continuation_quote", "\x80'", Kind::kNotUtf8},
    {"cut_lead_quote", "\xE4'", Kind::kNotUtf8},
    {"cut_four_byte_backslash", "\xF0\x9F\\'", Kind::kNotUtf8},
    {"invalid_bytes", "\xFF\xFE'", Kind::kNotUtf8},
};

class EscapePayloads : public StoreTest, public testing::WithParamInterface<Payload> {
 protected:
  // The payload's escaped text between quotes, then a marker: one row of two values.
  std::vector<std::string> selectBack(const std::string& value) {
    // The marker shows that the payload stayed inside its own quotes. A lone backslash left
    // unescaped would take the closing quote with it, and the statement would no longer parse as
    // two values.
    const std::string sql = "SELECT '" + store::EscapeSqlText(value) + "', 'end'";
    MYSQL* c = db_.connection();
    // The length is passed along, so a NUL in the payload reaches the server instead of ending the
    // statement.
    EXPECT_EQ(mysql_real_query(c, sql.data(), sql.size()), 0) << mysql_error(c);
    MYSQL_RES* result = mysql_store_result(c);
    // An empty list never equals the expected two values, so a failed query also fails the
    // caller's comparison.
    if (result == nullptr) return {};
    std::vector<std::string> values;
    if (mysql_num_rows(result) == 1 && mysql_num_fields(result) == 2) {
      MYSQL_ROW row = mysql_fetch_row(result);
      // The lengths belong to the row just fetched and are needed because a value may hold NUL.
      // Both values are copied before the result that owns their memory is freed.
      const unsigned long* lengths = mysql_fetch_lengths(result);
      for (int i = 0; i < 2; ++i) values.emplace_back(row[i], lengths[i]);
    }
    mysql_free_result(result);
    return values;
  }

  std::string title(std::int32_t id) {
    store::RecordSet row = query(store::ballotById(id));
    EXPECT_EQ(row.rowCount(), 1);
    return row.text("投票名称");
  }
};

// This path uses the raw connection, without the host's GB18030 conversion, so payloads of all
// three kinds must come back unchanged.
TEST_P(EscapePayloads, ReadBackFromTheServerVerbatim) {
  const std::string& value = GetParam().value;
  EXPECT_EQ(selectBack(value), (std::vector<std::string>{value, "end"}));
}

TEST_P(EscapePayloads, ChangeOnlyTheTitleTheyAreWrittenTo) {
  const Payload& p = GetParam();
  const std::int32_t id = publish(ballot("原标题"));
  // The second ballot catches an UPDATE that lost its WHERE. Unescaped, "' OR 1=1 -- " would
  // comment the condition out and change both titles.
  const std::int32_t bystander = publish(ballot("旁观"));
  ASSERT_GT(id, 0);
  ASSERT_GT(bystander, 0);

  const std::int32_t result =
      host::外部接口_执行语句(db_.handle(), "UPDATE `ballot_initiate` SET `投票名称`='" +
                                                store::EscapeSqlText(p.value) + "' WHERE id=" + std::to_string(id));
  switch (p.kind) {
    case Kind::kText:
      EXPECT_EQ(result, 2);
      EXPECT_EQ(title(id), p.value);
      break;
    case Kind::kNul:
      // In quote_nul the escaped text is cut after two quotes, which read as one quote inside a
      // string still open, so the statement is refused. Unescaped, the cut would leave a complete
      // assignment of '' without WHERE.
      EXPECT_EQ(result, 0) << "the statement ends at the NUL, inside its quotes";
      EXPECT_EQ(title(id), "原标题");
      break;
    case Kind::kNotUtf8:
      EXPECT_EQ(result, 2);
      // The expected title takes the same round trip through GB18030. That equality would also
      // hold if the conversion dropped the bad bytes, so the next check looks for U+FFFD, the
      // replacement character.
      EXPECT_EQ(title(id), text::fromGb18030(text::toGb18030(p.value)));
      EXPECT_TRUE(text::contains(title(id), "\xEF\xBF\xBD")) << "replaced, not dropped";
      break;
  }
  EXPECT_EQ(title(bystander), "旁观");
  // Payloads such as stacked_delete try to remove rows; both published ballots must remain, and no
  // option row may appear.
  EXPECT_EQ(count("ballot_initiate"), "2");
  EXPECT_EQ(count("ballot_poll"), "0");
}

INSTANTIATE_TEST_SUITE_P(Payloads, EscapePayloads, testing::ValuesIn(kPayloads), vote::testing::RowName());

}  // namespace
