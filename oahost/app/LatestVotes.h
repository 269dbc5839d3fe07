// The home page's latest-vote table as both hosts show it: the rows the module stored through
// the scheme service for the table's handle, with the initiators' names and times to the minute.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>
#include <vector>

#include "host/Boundary.h"

namespace oahost::app {

struct LatestVoteRow {
  std::int32_t id = 0;
  // 编号, 标题, 发起人, 发起时间, 结束时间
  std::vector<std::string> cells;
};

// The headers of the table's columns, in the order of LatestVoteRow::cells.
const std::vector<std::string>& latestVoteHeaders();
// Empty when nothing is stored for the table or its query failed.
std::vector<LatestVoteRow> latestVoteRows(MYSQL* connection, VoteHandle table);

}  // namespace oahost::app
