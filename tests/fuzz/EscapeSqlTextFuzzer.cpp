// The escaping of text values, judged by the real server: any module text, escaped and put
// between quotes, reads back as itself, also inside a LOCATE pattern and through the host's
// single-value service; nothing in it reaches beyond its quotes.
#include <mysql.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "host/Host.h"
#include "oahost/testing/Testing.h"
#include "store/EscapeSqlText.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestDatabase.h"

namespace {

vote::testing::TestDatabase& database() {
  static vote::testing::TestDatabase db;
  return db;
}

// The one row of a statement that must give exactly one row of the expected width.
std::vector<std::string> onlyRow(MYSQL* connection, const std::string& sql, unsigned width) {
  FUZZ_CHECK(mysql_real_query(connection, sql.data(), sql.size()) == 0, "%s\n%s", mysql_error(connection),
             vote::fuzz::hex(sql).c_str());
  MYSQL_RES* result = mysql_store_result(connection);
  FUZZ_CHECK(result != nullptr && mysql_num_rows(result) == 1 && mysql_num_fields(result) == width, "%s",
             vote::fuzz::hex(sql).c_str());
  MYSQL_ROW row = mysql_fetch_row(result);
  const unsigned long* lengths = mysql_fetch_lengths(result);
  std::vector<std::string> values;
  for (unsigned i = 0; i < width; ++i) values.emplace_back(row[i] == nullptr ? "" : std::string(row[i], lengths[i]));
  mysql_free_result(result);
  return values;
}

// Where LOCATE, comparing exactly, finds the value in "x" followed by the value: in characters.
std::string expectedPosition(const std::string& value) {
  const std::string haystack = "x" + value;
  const std::size_t at = haystack.find(value);
  std::size_t characters = 0;
  for (std::size_t i = 0; i < at; ++i) characters += (static_cast<unsigned char>(haystack[i]) & 0xC0) != 0x80;
  return std::to_string(characters + 1);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  database();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string value = vote::fuzz::moduleText(vote::fuzz::asText(data, size));
  oahost::testing::clearJournal();
  const std::string quoted = "'" + store::EscapeSqlText(value) + "'";
  MYSQL* connection = database().connection();

  const std::vector<std::string> row = onlyRow(
      connection,
      "SELECT " + quoted + ", LOCATE(" + quoted + " COLLATE utf8mb4_bin, CONCAT('x', " + quoted + ")), 'end'", 3);
  FUZZ_CHECK(row[0] == value, "sent %s, read %s", vote::fuzz::hex(value).c_str(), vote::fuzz::hex(row[0]).c_str());
  FUZZ_CHECK(row[1] == expectedPosition(value), "LOCATE gave %s", row[1].c_str());
  FUZZ_CHECK(row[2] == "end");

  // The host's texts end at NUL, so only the rest goes through its service.
  if (value.find('\0') == std::string::npos) {
    const std::string single = host::外部接口_单项查询(database().handle(), "SELECT " + quoted + " AS v", "v");
    // The host's boundary speaks GB18030, whose few missing characters it replaces.
    FUZZ_CHECK(single == text::fromGb18030(text::toGb18030(value)), "sent %s, host read %s",
               vote::fuzz::hex(value).c_str(), vote::fuzz::hex(single).c_str());
  }
  return 0;
}
