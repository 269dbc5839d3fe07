// The record-set reader on result sets the real server builds from the fuzz bytes: columns of
// UTF-8, GBK, binary, NULL and integer values under names that repeat and differ in case, sent
// in utf8mb4 or in GBK. Each named column reads back as the server holds the value put in;
// past the last row and after release nothing does.
#include <mysql.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "store/RecordSet.h"
#include "tests/fuzz/FuzzCheck.h"
#include "tests/support/TestDatabase.h"

namespace {

using vote::fuzz::hex;

// The server takes no name beyond the basic plane, so the names stay within it; "ＩＤ" is no
// "id" to a reader that folds ASCII letters only.
constexpr std::string_view kNames[] = {"id", "ID", "Id", "投票名称", "投票人", "选项序号", "乗", "ＩＤ", "a b"};
constexpr std::size_t kNameCount = std::size(kNames);

enum class Kind { kUtf8, kGbk, kBinary, kNull, kInteger };
constexpr int kKinds = 5;

struct Column {
  std::size_t name;
  Kind kind;
  std::string bytes;
};

struct Connections {
  vote::testing::TestDatabase db;
  MYSQL* gbkResults = nullptr;  // the same database, results and names sent in GBK
  Connections() {
    gbkResults = db.openConnection();
    const char* sql = "SET character_set_results = gbk";
    if (gbkResults == nullptr || mysql_query(gbkResults, sql) != 0) std::abort();
  }
  ~Connections() { mysql_close(gbkResults); }
};

Connections& connections() {
  static Connections c;
  return c;
}

std::string rotated(const std::string& s, std::size_t by) {
  if (s.empty()) return s;
  by %= s.size();
  return s.substr(by) + s.substr(0, by);
}

std::int64_t integerOf(std::string_view bytes) {
  std::int64_t value = 0;
  std::memcpy(&value, bytes.data(), std::min(bytes.size(), sizeof value));
  return value;
}

// What the server makes of a UTF-8 text in GBK (unmapped characters become "?"), asked of it
// in UTF-8 on the other connection.
std::string asServerGbk(const std::string& value) {
  MYSQL* c = connections().db.connection();
  const std::string sql = "SELECT CONVERT(CONVERT(X'" + hex(value) + "' USING utf8mb4) USING gbk)";
  FUZZ_CHECK(mysql_real_query(c, sql.data(), sql.size()) == 0, "%s", mysql_error(c));
  MYSQL_RES* result = mysql_store_result(c);
  MYSQL_ROW row = mysql_fetch_row(result);
  std::string converted(row[0], mysql_fetch_lengths(result)[0]);
  mysql_free_result(result);
  return converted;
}

// The expression for one column in one row, and the value the reader must give for it.
std::string expression(const Column& c, std::size_t row, std::string& expected, bool gbkResults) {
  const std::string raw = rotated(c.bytes, row);
  switch (c.kind) {
    case Kind::kUtf8: {
      const std::string value = vote::fuzz::moduleText(raw);
      expected = gbkResults ? asServerGbk(value) : value;
      return "CONVERT(X'" + hex(value) + "' USING utf8mb4)";
    }
    case Kind::kGbk: {
      const std::string value = vote::fuzz::moduleText(raw);
      expected = asServerGbk(value);
      return "CONVERT(CONVERT(X'" + hex(value) + "' USING utf8mb4) USING gbk)";
    }
    case Kind::kBinary:
      expected = raw;
      return "X'" + hex(raw) + "'";
    case Kind::kNull:
      expected = "";
      return "NULL";
    case Kind::kInteger: {
      const std::string value = std::to_string(integerOf(raw));
      expected = value;
      return value;
    }
  }
  std::abort();
}

bool sameIgnoringAsciiCase(std::string_view a, std::string_view b) {
  auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [&](char x, char y) { return lower(x) == lower(y); });
}

// The column a name finds: the first of that exact name, else the first equal but for case.
int columnFor(std::string_view name, const std::vector<std::string>& shown) {
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (shown[i] == name) return static_cast<int>(i);
  for (std::size_t i = 0; i < shown.size(); ++i)
    if (sameIgnoringAsciiCase(shown[i], name)) return static_cast<int>(i);
  return -1;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  connections();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const bool gbkResults = (data[0] & 1) != 0;
  const std::size_t rows = (data[0] >> 1) % 3 + 1;
  std::vector<Column> columns;
  for (std::size_t at = 1; at + 1 < size && columns.size() < 6;) {
    const std::uint8_t head = data[at];
    const std::size_t length = std::min<std::size_t>(data[at + 1] % 32, size - at - 2);
    columns.push_back({head % kNameCount, static_cast<Kind>((head / kNameCount) % kKinds),
                       std::string(reinterpret_cast<const char*>(data + at + 2), length)});
    at += 2 + length;
  }
  if (columns.empty()) return 0;

  std::string sql;
  std::vector<std::vector<std::string>> expected(rows);
  for (std::size_t r = 0; r < rows; ++r) {
    sql += r == 0 ? "SELECT " : " UNION ALL SELECT ";
    for (std::size_t i = 0; i < columns.size(); ++i) {
      expected[r].emplace_back();
      sql += (i == 0 ? "" : ", ") + expression(columns[i], r, expected[r].back(), gbkResults);
      if (r == 0) sql += " AS `" + std::string(kNames[columns[i].name]) + "`";
    }
  }
  MYSQL* connection = gbkResults ? connections().gbkResults : connections().db.connection();
  FUZZ_CHECK(mysql_real_query(connection, sql.data(), sql.size()) == 0, "%s\n%s", mysql_error(connection), sql.c_str());
  MYSQL_RES* result = mysql_store_result(connection);
  FUZZ_CHECK(result != nullptr);

  std::vector<std::string> shown;
  for (const Column& c : columns) shown.emplace_back(kNames[c.name]);
  store::RecordSet set(reinterpret_cast<std::intptr_t>(result));
  FUZZ_CHECK(set.usable());
  FUZZ_CHECK(set.rowCount() == static_cast<std::int32_t>(rows));
  for (std::size_t r = 0; r < rows; ++r, set.next()) {
    for (std::size_t n = 0; n < kNameCount; ++n) {
      const std::string value = set.text(kNames[n]);
      const int column = columnFor(kNames[n], shown);
      if (column < 0) {
        FUZZ_CHECK(value.empty(), "%s found in %s", std::string(kNames[n]).c_str(), sql.c_str());
        continue;
      }
      const Column& c = columns[static_cast<std::size_t>(column)];
      if (c.kind == Kind::kUtf8 || c.kind == Kind::kGbk) FUZZ_CHECK(vote::fuzz::isWellFormedUtf8(value));
      const std::string& want = expected[r][static_cast<std::size_t>(column)];
      FUZZ_CHECK(value == want, "row %zu, %s: read %s, expected %s\n%s", r, std::string(kNames[n]).c_str(),
                 hex(value).c_str(), hex(want).c_str(), sql.c_str());
      if (c.kind == Kind::kInteger) {
        const std::int64_t number = integerOf(rotated(c.bytes, r));
        const std::int64_t clamped = std::clamp<std::int64_t>(number, std::numeric_limits<std::int32_t>::min(),
                                                              std::numeric_limits<std::int32_t>::max());
        FUZZ_CHECK(set.integer(kNames[n]) == clamped, "%lld read as %d", static_cast<long long>(number),
                   set.integer(kNames[n]));
      }
    }
  }
  for (std::string_view name : kNames) FUZZ_CHECK(set.text(name).empty(), "a row past the last");
  set.next();
  set.release();
  FUZZ_CHECK(!set.usable() && set.rowCount() == 0 && set.text(kNames[0]).empty());
  set.release();
  return 0;
}
