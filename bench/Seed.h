// A database of the benchmark's own at one size: the host's and the module's schemas, 50 000
// employees in 50 departments, the ballots with four options each, one named ballot with
// 10 000 voters for the tally and one open ballot whose lists hold 50 000 voters, for a vote
// that rewrites long lists.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

inline constexpr const char* kEmployee = "1001";  // the employee the windows are opened for
inline constexpr const char* kDepartment = "10";  // that employee's department
inline constexpr const char* kMenu = "077";
inline constexpr int kEmployees = 50000;
inline constexpr int kDepartments = 50;
inline constexpr int kTallyVoters = 10000;
inline constexpr int kOptionsPerBallot = 4;
inline constexpr int kCrowdedVoters = 50000;

struct Seeded {
  std::string database;
  std::int32_t tallyBallot = 0;              // named, 10 000 voters over its four options
  std::int32_t crowdedBallot = 0;            // open, repeated voting allowed, 50 000 voters already
  std::vector<std::int32_t> openBallots;     // listed, still open, repeated voting allowed
  std::vector<std::string> departmentIds;    // personmanage_sort ids of every department
  std::vector<std::string> departmentCodes;  // and their codes, in the same order
  std::int64_t listed = 0;                   // ballots the employee's list shows
};

// The server the benchmark runs against (VOTE_BENCH_SOCKET).
std::string benchSocket();
// A connection to database ("" for none), as the host opens one: over VOTE_BENCH_SERVER
// ("host:port") where set, else over the socket.
MYSQL* connectTo(const std::string& database);
// Creates (or replaces) the database of this size and fills it.
Seeded seed(int ballots);

}  // namespace bench
