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
  // Votes reported as of unknown outcome that the server applied (in the ballots' own lists);
  // the employee then went on voting. Not duplicates: nobody was thanked for them.
  long appliedLate = 0;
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

// A pause of one server (SIGSTOP, then SIGCONT) during a load run: VOTE_LOAD_PAUSE
// "<seconds after the start>:<seconds paused>[:<index of the server>]"; none when unset.
struct LoadPause {
  int after = 0;
  int seconds = 0;
  int server = 0;
};
LoadPause loadPause();
// Pauses the server's own process (found by its pid file) as planned; returns when it runs again.
// On a cluster it says how much the other nodes replicated meanwhile.
void pauseServer(const oahost::ConnectOptions& server, const LoadPause& plan,
                 const std::vector<oahost::ConnectOptions>& otherNodes);
// Whether a cluster node is synced and answers within `seconds`; says how it rejoined (the last
// incremental or full transfer in its log).
bool servesAgain(const oahost::ConnectOptions& node, int seconds);
// Says what the cluster replicated in all and which write-sets each node's cache holds.
void describeReplication(const std::vector<oahost::ConnectOptions>& nodes);
int loadProcesses();

std::string describe(const LoadFigures& figures);

}  // namespace vote::testing
