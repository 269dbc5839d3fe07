// The reference host's live state that its libraries and its program share in one process:
// the rows of the latest-vote tables and the skin folder in use. Thread-safe.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "host/Boundary.h"

namespace oahost::state {

// What 外部接口_刷新超表 last put into one table handle.
struct LatestVoteTable {
  std::int32_t scheme = 0;
  std::string query;
  std::int32_t flag1 = 0;
  std::int32_t flag2 = 0;
  std::string employee;
  bool queryFailed = false;
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> rows;  // NULL reads as ""
};
std::optional<LatestVoteTable> latestVoteTable(VoteHandle table);
void storeLatestVoteTable(VoteHandle table, LatestVoteTable content);

// The skin folder the path functions point into; "" selects the shipped folder.
void setSkinFolder(const std::string& path);
std::string skinFolder();

// No tables, the shipped skin.
void reset();

}  // namespace oahost::state
