// svc_shared: rights, titles, the three SQL services, server time, formatted time and names.
#include <mysql.h>

#include <algorithm>
#include <climits>
#include <cstdint>
#include <cstring>
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_shared/ConnectionCache.h"
#include "oahost/svc_shared/OutageNotice.h"
#include "oahost/testing/Testing.h"
#include "text/DateTime.h"
#include "text/Text.h"

using namespace oahost;

namespace {

constexpr const char* kWrong = "{wrong}";

// A query that reads what the session's previous statement left (the rows it changed, the id
// it inserted, the rows it found).
bool readsSessionState(const std::string& sql) {
  for (const char* function : {"ROW_COUNT(", "LAST_INSERT_ID(", "FOUND_ROWS("})
    if (std::search(sql.begin(), sql.end(), function, function + std::strlen(function),
                    [](char a, char b) { return (a >= 'a' && a <= 'z' ? a - 'a' + 'A' : a) == b; }) != sql.end())
      return true;
  return false;
}

// Sends sql; 0 on success. The connection is opened again when it was lost, and a new session
// knows nothing of the statement before: a query about it then fails rather than answer for
// a session the caller never used.
int send(MYSQL* connection, const std::string& sql) {
  const unsigned long session = mysql_thread_id(connection);
  if (queryRetryingConflicts(connection, sql) != 0) return 1;
  if (mysql_thread_id(connection) == session || !readsSessionState(sql)) return 0;
  if (MYSQL_RES* unused = mysql_store_result(connection)) mysql_free_result(unused);
  return 1;
}

std::string singleValue(MYSQL* connection, const std::string& sql, const std::string& column) {
  if (connection == nullptr || send(connection, sql) != 0) return kWrong;
  MYSQL_RES* result = mysql_store_result(connection);
  if (result == nullptr) return kWrong;
  unsigned count = mysql_num_fields(result);
  MYSQL_FIELD* fields = mysql_fetch_fields(result);
  int index = -1;
  for (unsigned i = 0; i < count && index < 0; ++i)
    if (std::string_view(fields[i].name, fields[i].name_length) == column) index = static_cast<int>(i);
  for (unsigned i = 0; i < count && index < 0; ++i)
    // Column names compare as the server compares them: ASCII letters without case.
    if (text::equalsIgnoringAsciiCase(std::string_view(fields[i].name, fields[i].name_length), column))
      index = static_cast<int>(i);
  std::string value = kWrong;
  if (index >= 0) {
    MYSQL_ROW row = mysql_fetch_row(result);
    value.clear();
    if (row != nullptr && row[index] != nullptr) value.assign(row[index], mysql_fetch_lengths(result)[index]);
  }
  mysql_free_result(result);
  return value;
}

}  // namespace

const char* 外部接口_取权限(VoteHandle mysql, const char* employee, const char* menu) {
  thread_local std::string result;
  std::string who = utf8(employee), entry = utf8(menu);
  testing::record("外部接口_取权限", {decimal(mysql), who, entry});
  MYSQL* connection = mysqlOf(mysql);
  if (connection == nullptr) return hostText(result, kWrong);
  // A module entry starts here: the message texts are kept from now on for the boxes shown
  // while the database does not answer.
  shared::keepMessageCatalogue(connection);
  auto rights = lookup(connection, "SELECT `权限` FROM host_rights WHERE `员工编号`=" + quoted(connection, who) +
                                       " AND `菜单编号`=" + quoted(connection, entry));
  return hostText(result, rights.value_or(kWrong));
}

const char* 外部接口_取主标题(VoteHandle mysql) {
  thread_local std::string result;
  testing::record("外部接口_取主标题", {decimal(mysql)});
  return hostText(result, shared::title(mysqlOf(mysql), "").value_or(""));
}

const char* 外部接口_取副标题(VoteHandle mysql, const char* menu) {
  thread_local std::string result;
  std::string entry = utf8(menu);
  testing::record("外部接口_取副标题", {decimal(mysql), entry});
  std::optional<std::string> title;
  if (!entry.empty()) title = shared::title(mysqlOf(mysql), entry);
  return hostText(result, title.value_or(""));
}

VoteHandle 外部接口_多项查询(VoteHandle mysql, const char* sql) {
  std::string query = utf8(sql);
  testing::record("外部接口_多项查询", {decimal(mysql), query});
  MYSQL* connection = mysqlOf(mysql);
  if (connection == nullptr || testing::takeFailure(query)) return 0;
  testing::sending(query);
  if (send(connection, query) != 0) {
    shared::tellIfUnanswered(connection);
    return 0;
  }
  // The module reads and frees the stored result with the client library itself.
  return reinterpret_cast<VoteHandle>(mysql_store_result(connection));
}

const char* 外部接口_单项查询(VoteHandle mysql, const char* sql, const char* column) {
  thread_local std::string result;
  std::string query = utf8(sql), name = utf8(column);
  testing::record("外部接口_单项查询", {decimal(mysql), query, name});
  if (testing::takeFailure(query)) return hostText(result, kWrong);
  testing::sending(query);
  const std::string value = singleValue(mysqlOf(mysql), query, name);
  if (value == kWrong) shared::tellIfUnanswered(mysqlOf(mysql));
  return hostText(result, value);
}

std::int32_t 外部接口_执行语句(VoteHandle mysql, const char* sql) {
  std::string statement = utf8(sql);
  testing::record("外部接口_执行语句", {decimal(mysql), statement});
  MYSQL* connection = mysqlOf(mysql);
  if (connection == nullptr || testing::takeFailure(statement)) return 0;
  testing::sending(statement);
  if (queryRetryingConflicts(connection, statement) != 0) {
    shared::tellIfUnanswered(connection);
    return 0;
  }
  if (MYSQL_RES* stray = mysql_store_result(connection)) mysql_free_result(stray);
  // Success is the number of rows touched plus one, so that touching none is still success.
  my_ulonglong affected = mysql_affected_rows(connection);
  if (affected == static_cast<my_ulonglong>(-1)) return 1;
  return static_cast<std::int32_t>(std::min<my_ulonglong>(affected, INT32_MAX - 1) + 1);
}

const char* 外部接口_取服务器时间(VoteHandle mysql) {
  // A list asks at every row: the handle's text is made only for a journal that keeps it.
  if (testing::journalKept()) {
    testing::record("外部接口_取服务器时间", {decimal(mysql)});
  } else {
    testing::record("外部接口_取服务器时间", {});
  }
  // A fixed time or none goes through a buffer of its own, reached only then.
  auto answer = [](std::string_view text) {
    thread_local std::string result;
    return hostText(result, text);
  };
  std::string fixed = testing::serverTimeOverride();
  if (!fixed.empty()) return answer(fixed);
  // The server's NOW() form, from a clock offset renewed every second. The formatted text is
  // ASCII and stays until this thread's next call: handed over as it is, without a copy.
  std::optional<std::int64_t> now = shared::serverMillis(mysqlOf(mysql));
  if (now) return shared::formatServerSeconds(*now).c_str();
  return answer(std::string_view());
}

const char* 外部接口_取格式时间(double dateTime, std::int32_t format) {
  thread_local std::string result;
  testing::record("外部接口_取格式时间", {decimal(dateTime), decimal(format)});
  // Format 12 is the only one modules use; every code gives its form.
  return hostText(result, text::formatDateTime(dateTime));
}

const char* 外部接口_取登陆用户(VoteHandle mysql, const char* employee) {
  thread_local std::string result;
  std::string who = utf8(employee);
  testing::record("外部接口_取登陆用户", {decimal(mysql), who});
  return hostText(result, shared::employeeName(mysqlOf(mysql), who).value_or(""));
}
