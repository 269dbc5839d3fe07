// svc_notify: one notification row per addressee. The rows of one notification go in with one
// statement that carries title and content once, so that it reaches all of its addressees or,
// with a failure report, none; they go in the order of the addressees' numbers.
#include <mysql.h>

#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_core/FailureReport.h"
#include "oahost/svc_notify/Addressees.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

using namespace oahost;

namespace {

// A JSON string of one addressee: quote, backslash and control characters escaped.
void appendJsonString(std::string& json, std::string_view value) {
  json += '"';
  for (char c : value) {
    if (c == '"' || c == '\\') {
      json += '\\';
      json += c;
    } else if (static_cast<unsigned char>(c) < 0x20) {
      char escaped[8];
      std::snprintf(escaped, sizeof escaped, "\\u%04x", static_cast<unsigned>(c));
      json += escaped;
    } else {
      json += c;
    }
  }
  json += '"';
}

// The addressees travel as one JSON array that the server turns into rows: the statement for
// the tens of thousands of employees of whole departments stays short to parse, where one
// SELECT per addressee would cost the server a second.
std::string insertStatement(MYSQL* connection, const std::vector<std::string_view>& to, const std::string& from,
                            const std::string& title, const std::string& content, const std::string& module,
                            const std::string& menu, std::int32_t ballotId) {
  std::string json = "[";
  json.reserve(2 + std::accumulate(to.begin(), to.end(), std::size_t{0},
                                   [](std::size_t sum, std::string_view number) { return sum + number.size() + 3; }));
  for (std::size_t i = 0; i < to.size(); ++i) {
    if (i > 0) json += ',';
    appendJsonString(json, to[i]);
  }
  json += ']';
  return "INSERT INTO host_notifications (`发送人`,`接收人`,`标题`,`内容`,`模块编号`,`菜单编号`,`投票id`) SELECT " +
         quoted(connection, from) + ",a.`接收人`," + quoted(connection, title) + "," + quoted(connection, content) +
         "," + quoted(connection, module) + "," + quoted(connection, menu) + "," + decimal(ballotId) +
         " FROM JSON_TABLE(" + quoted(connection, json) + ", '$[*]' COLUMNS (`接收人` LONGTEXT PATH '$')) AS a";
}

// The addressees named in a failure report.
std::string listed(const std::vector<std::string_view>& numbers) {
  std::string list;
  for (std::string_view number : numbers) {
    if (!list.empty()) list += "、";
    list += number;
  }
  return list;
}

}  // namespace

void 外部接口_通知(VoteHandle mysql, const char* sender, const char* recipients, const char* title, const char* content,
                   const char* module, const char* menu, std::int32_t ballotId) {
  std::string from = utf8(sender), to = utf8(recipients), heading = utf8(title), body = utf8(content),
              moduleNumber = utf8(module), menuNumber = utf8(menu);
  testing::record("外部接口_通知",
                  {decimal(mysql), from, to, heading, body, moduleNumber, menuNumber, decimal(ballotId)});
  MYSQL* connection = mysqlOf(mysql);
  const std::vector<std::string_view> numbers = notify::addressees(to);
  if (numbers.empty()) return;
  std::string reason = "没有数据库连接";
  if (connection != nullptr) {
    std::string statement =
        insertStatement(connection, numbers, from, heading, body, moduleNumber, menuNumber, ballotId);
    if (testing::takeFailure(statement))
      reason = "注入的故障";
    else if (!execute(connection, statement))
      reason = mysql_error(connection);
    else
      return;
  }
  reportFailure(
      "通知未能保存（模块 " + moduleNumber + "，投票 " + decimal(ballotId) + "，接收人 " + listed(numbers) + "）。",
      reason);
}
