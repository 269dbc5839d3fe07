// svc_scheme: the employee's default portal scheme and the host's latest-vote tables.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

using namespace oahost;

// Answers 1 when there is no connection or the lookup yields no value; otherwise the number found,
// so a stored "12" gives 12.
std::int32_t 外部接口_取默认方案编号(VoteHandle mysql, const char* key, const char* employee) {
  std::string schemeKey = utf8(key), who = utf8(employee);
  testing::record("外部接口_取默认方案编号", {decimal(mysql), schemeKey, who});
  MYSQL* connection = mysqlOf(mysql);
  std::optional<std::string> number;
  if (connection != nullptr)
    number = lookup(connection, "SELECT `方案编号` FROM host_schemes WHERE `员工编号`=" + quoted(connection, who) +
                                    " AND `方案键`=" + quoted(connection, schemeKey));
  return number ? text::toInteger(*number) : 1;
}

void 外部接口_刷新超表(VoteHandle mysql, VoteHandle table, std::int32_t scheme, const char* sql, std::int32_t flag1,
                       std::int32_t flag2, const char* employee) {
  // Scheme, flags and employee are filled in before the query runs, so they are handed on whatever
  // its outcome.
  state::LatestVoteTable content;
  content.scheme = scheme;
  content.query = utf8(sql);
  content.flag1 = flag1;
  content.flag2 = flag2;
  content.employee = utf8(employee);
  testing::record("外部接口_刷新超表", {decimal(mysql), decimal(table), decimal(scheme), content.query, decimal(flag1),
                                        decimal(flag2), content.employee});
  std::optional<Rows> rows;
  // An injected failure skips the query and leaves rows unset, taking the same path as a failed
  // read.
  if (!testing::takeFailure(content.query)) rows = readAll(mysqlOf(mysql), content.query);
  // Tells a failed read from a query that matched nothing, since both leave content.rows empty.
  content.queryFailed = !rows.has_value();
  if (rows) {
    content.columns = std::move(rows->columns);
    content.rows = std::move(rows->values);
  }
  // Stored after a failure too, then with queryFailed set and no columns or rows.
  state::storeLatestVoteTable(table, std::move(content));
}
