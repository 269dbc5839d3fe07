// svc_notify: one notification row per addressee. The rows of one notification go in with one
// statement that carries title and content once, so that it reaches all of its addressees or,
// with a failure report, none; they go in the order of the addressees' numbers.
#include <mysql.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <numeric>
#include <string>
#include <string_view>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_core/FailureReport.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

using namespace oahost;

namespace {

// An addressee with its first eight bytes as one number that compares as they do, so that
// sorting tens of thousands of employee numbers compares integers rather than texts.
struct Addressee {
  std::uint64_t head;
  std::string_view number;

  explicit Addressee(std::string_view text) : head(0), number(text) {
    for (std::size_t i = 0; i < 8; ++i)
      head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  bool operator<(const Addressee& other) const {
    return head != other.head ? head < other.head : number < other.number;
  }
  bool operator==(const Addressee& other) const { return head == other.head && number == other.number; }
};

// The addressees of a recipients text: blanks trimmed, empty entries and repeats left out, in
// byte order. That is the order of the recipient index the rows go into: the employees of whole
// departments then enter it in one sweep instead of one sweep per department.
std::vector<std::string_view> addressees(std::string_view recipients) {
  std::vector<Addressee> found;
  found.reserve(static_cast<std::size_t>(std::count(recipients.begin(), recipients.end(), ',')) + 1);
  for (std::size_t start = 0; start <= recipients.size();) {
    const std::size_t comma = std::min(recipients.find(',', start), recipients.size());
    const std::string_view entry = text::trimmedView(recipients.substr(start, comma - start));
    if (!entry.empty()) found.emplace_back(entry);
    start = comma + 1;
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<std::string_view> numbers;
  numbers.reserve(found.size());
  for (const Addressee& addressee : found) numbers.push_back(addressee.number);
  return numbers;
}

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
         quoted(connection, from) + ",a.`接收人`," + quoted(connection, title) + "," + quoted(connection, content) + "," +
         quoted(connection, module) + "," + quoted(connection, menu) + "," + decimal(ballotId) + " FROM JSON_TABLE(" +
         quoted(connection, json) + ", '$[*]' COLUMNS (`接收人` LONGTEXT PATH '$')) AS a";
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

void 外部接口_通知(VoteHandle mysql, const char* sender, const char* recipients, const char* title,
                 const char* content, const char* module, const char* menu, std::int32_t ballotId) {
  std::string from = utf8(sender), to = utf8(recipients), heading = utf8(title), body = utf8(content),
              moduleNumber = utf8(module), menuNumber = utf8(menu);
  testing::record("外部接口_通知", {decimal(mysql), from, to, heading, body, moduleNumber, menuNumber, decimal(ballotId)});
  MYSQL* connection = mysqlOf(mysql);
  const std::vector<std::string_view> numbers = addressees(to);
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
  reportFailure("通知未能保存（模块 " + moduleNumber + "，投票 " + decimal(ballotId) + "，接收人 " +
                    listed(numbers) + "）。",
                reason);
}
