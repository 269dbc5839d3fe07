/*
 * Sends the benchmark's SQL and turns a refused statement into a runtime_error with the server's
 * message and the statement's first 300 bytes. rows() holds the whole result in memory, and
 * scalar() and statementsSent() read theirs through it; eachRow() streams instead.
 */
#include "bench/Sql.h"

#include <stdexcept>

namespace bench {

void exec(MYSQL* connection, const std::string& sql) {
  if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
    throw std::runtime_error(std::string(mysql_error(connection)) + " in: " + sql.substr(0, 300));
  // A connection takes no new statement while results are pending, so each one is fetched and
  // freed, also when the text held several statements.
  do {
    if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
  } while (mysql_next_result(connection) == 0);
}

std::vector<std::vector<std::string>> rows(MYSQL* connection, const std::string& sql) {
  if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
    throw std::runtime_error(std::string(mysql_error(connection)) + " in: " + sql.substr(0, 300));
  MYSQL_RES* result = mysql_store_result(connection);
  std::vector<std::vector<std::string>> out;
  // A statement that yields no result set, such as an UPDATE, ends here with no rows.
  if (result == nullptr) return out;
  const unsigned count = mysql_num_fields(result);
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    unsigned long* lengths = mysql_fetch_lengths(result);
    std::vector<std::string>& values = out.emplace_back();
    // The length is passed along because a value may contain zero bytes.
    for (unsigned i = 0; i < count; ++i) values.emplace_back(row[i] ? std::string(row[i], lengths[i]) : std::string());
  }
  mysql_free_result(result);
  return out;
}

void eachRow(MYSQL* connection, const std::string& sql,
             const std::function<void(MYSQL_ROW row, const unsigned long* lengths)>& take) {
  if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
    throw std::runtime_error(std::string(mysql_error(connection)) + " in: " + sql.substr(0, 300));
  // Rows stay unread on the connection until fetched, so take must not send statements on it, and
  // must copy what it wants to keep past its return.
  MYSQL_RES* result = mysql_use_result(connection);
  if (result == nullptr) return;
  while (MYSQL_ROW row = mysql_fetch_row(result)) take(row, mysql_fetch_lengths(result));
  mysql_free_result(result);
}

std::string scalar(MYSQL* connection, const std::string& sql) {
  auto found = rows(connection, sql);
  return found.empty() || found[0].empty() ? std::string() : found[0][0];
}

std::int64_t statementsSent(MYSQL* connection) {
  // The asking statement is counted in its own answer.
  return std::stoll(rows(connection, "SHOW SESSION STATUS LIKE 'Questions'").at(0).at(1)) - 1;
}

std::string quote(MYSQL* connection, const std::string& value) {
  // Worst case is every byte escaped to two, plus a closing zero: 3 bytes need 7. The resize then
  // cuts to the length written, so a'b ends as 4 bytes.
  std::string escaped(value.size() * 2 + 1, '\0');
  escaped.resize(mysql_real_escape_string(connection, escaped.data(), value.data(), value.size()));
  return "'" + escaped + "'";
}

}  // namespace bench
