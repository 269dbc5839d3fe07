// Many employees at work at once, each a host process of its own (vote_load), on the test
// server or spread over the nodes of a cluster; what they were thanked for is then compared
// with what the lists hold.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "tests/support/HostSession.h"

namespace vote::testing {

struct LoadFigures {
  std::map<std::string, long> totals;  // summed over the processes
  long processes = 0;
  long failedProcesses = 0;
  long lost = 0;        // thanked, but missing from a list it belongs in
  long duplicated = 0;  // more often in a list than thanked
  long onceOnlyRepeats = 0;
  long recorded = 0;  // entries of the employees in the ballots' own lists
};

struct SharedBallot {
  std::int32_t id;
  bool single;
  bool onceOnly;
};

// Four shared ballots, one of each kind, addressed to every employee, open until 2099.
std::vector<SharedBallot> sharedBallots(HostSession& host, const std::vector<std::string>& employees);

// Runs one vote_load per employee for `seconds`, process i on servers[i % servers.size()], and
// compares the lists of the shared ballots with the reports.
LoadFigures runLoad(HostSession& host, const std::vector<oahost::ConnectOptions>& servers,
                    const std::vector<std::string>& employees, const std::vector<SharedBallot>& ballots, int seconds);

// Seconds and processes of a load run: VOTE_LOAD_SECONDS (30) and VOTE_LOAD_PROCESSES (32).
int loadSeconds();
int loadProcesses();

std::string describe(const LoadFigures& figures);

}  // namespace vote::testing
