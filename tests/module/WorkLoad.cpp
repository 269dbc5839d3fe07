/*
 * Runs a load of concurrent voters and then audits the ballot lists in the database against what
 * the voters reported. sharedBallots sets up the ballots, and runLoad starts one process per
 * employee, waits for them all, reads the report file each one left and compares it with the
 * stored lists. If a pause is planned, a thread freezes one server meanwhile, and the lists are
 * read only after it has resumed and, on a cluster, the nodes have been polled until synced. The
 * remaining helpers query servers over short connections of their own to find process ids,
 * replication counters and the state of a node.
 */
#include "tests/module/WorkLoad.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <signal.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>
#include <sstream>
#include <thread>
#include <tuple>

#include "tests/support/Processes.h"
#include "text/Text.h"

namespace vote::testing {

namespace {

// Unset and empty both give the fallback. A text that is not a number gives 0 from atoi, not the
// fallback.
int fromEnvironment(const char* name, int fallback) {
  const char* value = std::getenv(name);
  return value == nullptr || *value == '\0' ? fallback : std::atoi(value);
}

// How often each employee stands in one list.
std::map<std::string, long> tally(const std::string& list) {
  std::map<std::string, long> counts;
  // An empty list must count nobody; an entry with an empty name would be taken for a stranger in
  // runLoad.
  if (list.empty()) return counts;
  // "3001,3002,3001" gives 3001 twice and 3002 once.
  for (const std::string& entry : text::split(list, ",")) ++counts[entry];
  return counts;
}

}  // namespace

LoadPause loadPause() {
  LoadPause plan;
  const char* value = std::getenv("VOTE_LOAD_PAUSE");
  if (value == nullptr || *value == '\0') return plan;
  const std::vector<std::string> parts = text::split(value, ":");
  // Parts left out stay 0: "10:5" pauses server 0 for 5 s after 10 s, while "10" alone leaves
  // seconds at 0, which runLoad takes as no pause.
  plan.after = parts.size() > 0 ? text::toInteger(parts[0]) : 0;
  plan.seconds = parts.size() > 1 ? text::toInteger(parts[1]) : 0;
  plan.server = parts.size() > 2 ? text::toInteger(parts[2]) : 0;
  return plan;
}

// Asks the server for the path of its pid file and opens that path here, so the server must run on
// the same machine. Every failure on the way, from connecting to reading the number, ends in 0.
pid_t serverPid(const oahost::ConnectOptions& server) {
  std::string error;
  MYSQL* connection = oahost::connect(server, error);
  if (connection == nullptr) return 0;
  pid_t pid = 0;
  if (mysql_query(connection, "SELECT @@pid_file") == 0) {
    if (MYSQL_RES* result = mysql_store_result(connection)) {
      MYSQL_ROW row = mysql_fetch_row(result);
      if (row != nullptr && row[0] != nullptr) {
        // row[0] points into the result set, so the file is opened before the result is freed.
        std::ifstream file(row[0]);
        file >> pid;
      }
      mysql_free_result(result);
    }
  }
  oahost::disconnect(connection);
  return pid;
}

namespace {

// The rows of sql on the server, each row's columns joined by a tab; empty when it does not answer.
std::vector<std::string> rowsOn(const oahost::ConnectOptions& server, const std::string& sql) {
  std::vector<std::string> rows;
  std::string error;
  MYSQL* connection = oahost::connect(server, error);
  if (connection == nullptr) return rows;
  if (mysql_query(connection, sql.c_str()) == 0) {
    if (MYSQL_RES* result = mysql_store_result(connection)) {
      const unsigned columns = mysql_num_fields(result);
      while (MYSQL_ROW row = mysql_fetch_row(result)) {
        std::string line;
        // A NULL column becomes an empty text but keeps its tab, so the columns stay in place.
        for (unsigned c = 0; c < columns; ++c)
          line += (c > 0 ? "\t" : "") + std::string(row[c] == nullptr ? "" : row[c]);
        rows.push_back(line);
      }
      mysql_free_result(result);
    }
  }
  oahost::disconnect(connection);
  return rows;
}

// The last column of the first row (the value of a SHOW STATUS row); "" without a row.
std::string valueOn(const oahost::ConnectOptions& server, const std::string& sql) {
  const std::vector<std::string> rows = rowsOn(server, sql);
  // "wsrep_replicated\t512" gives "512". Without a tab rfind returns npos, and npos + 1 wraps to
  // 0, so a single column is returned whole.
  return rows.empty() ? std::string() : rows.front().substr(rows.front().rfind('\t') + 1);
}

// The write-sets the nodes have replicated so far, in count and bytes; the paused node's own
// count stays as it was while it is away.
std::pair<long long, long long> replicated(const std::vector<oahost::ConnectOptions>& nodes) {
  // Each node counts the write-sets it sent itself, so the sum is that of the cluster. A node that
  // does not answer adds 0, as atoll reads "" as 0.
  std::pair<long long, long long> sum{0, 0};
  for (const oahost::ConnectOptions& node : nodes) {
    sum.first += std::atoll(valueOn(node, "SHOW STATUS LIKE 'wsrep_replicated'").c_str());
    sum.second += std::atoll(valueOn(node, "SHOW STATUS LIKE 'wsrep_replicated_bytes'").c_str());
  }
  return sum;
}

// How a node last caught up with the cluster, from its error log: the last incremental or full
// transfer it received, with the write-sets of an incremental one.
std::string lastTransfer(const oahost::ConnectOptions& node) {
  // The log is opened by its path on this machine. If it cannot be read, the loop does not run and
  // the initial text is returned.
  std::ifstream log(valueOn(node, "SELECT @@log_error"));
  std::string line, last = "no state transfer in its log", receiving;
  while (std::getline(log, line)) {
    // Keeps the line from the mark on, without the time and thread before it. Later lines replace
    // earlier ones, here and in last, so the latest transfer wins.
    if (line.find("Receiving IST:") != std::string::npos) receiving = line.substr(line.find("Receiving IST:"));
    for (const char* mark : {"IST received:", "SST completed on joiner", "SST received:"})
      if (line.find(mark) != std::string::npos) last = line;
  }
  // The range of write-sets is added only when the last transfer was incremental; after a full
  // one, receiving would belong to an earlier transfer.
  return last.find("IST received:") == std::string::npos || receiving.empty() ? last : last + " (" + receiving + ")";
}

}  // namespace

void pauseServer(const oahost::ConnectOptions& server, const LoadPause& plan,
                 const std::vector<oahost::ConnectOptions>& cluster) {
  // The pid must be found before the stop, since a stopped server answers no query.
  const pid_t pid = serverPid(server);
  // A pid of 0 or less must not reach kill: 0 would signal the test's own process group, and -1
  // every process it may signal.
  if (pid <= 0) {
    ADD_FAILURE() << "no server process to pause at " << TestDatabase::addressOf(server);
    return;
  }
  std::this_thread::sleep_for(std::chrono::seconds(plan.after));
  const std::pair<long long, long long> before = replicated(cluster);
  std::cout << "pausing the server at " << TestDatabase::addressOf(server) << " (pid " << pid << ") for "
            << plan.seconds << " s" << std::endl;
  ::kill(pid, SIGSTOP);
  // SIGSTOP freezes the process without closing its connections, so clients see a server that is
  // silent rather than gone.
  std::this_thread::sleep_for(std::chrono::seconds(plan.seconds));
  // The second count is taken before SIGCONT, so the difference covers the pause itself. The list
  // must not hold the paused server, which could not answer.
  if (!cluster.empty()) {
    const std::pair<long long, long long> after = replicated(cluster);
    std::cout << "while it was paused the other nodes replicated " << after.first - before.first << " write-sets, "
              << (after.second - before.second) / (1024 * 1024) << " MiB" << std::endl;
  }
  ::kill(pid, SIGCONT);
}

bool servesAgain(const oahost::ConnectOptions& node, int seconds) {
  // Polls ten times a second: 180 s allow 1800 polls, and success at poll 25 is printed as 2 s. A
  // node that does not answer yields "", which is not "Synced", so polling goes on.
  for (int waited = 0; waited < seconds * 10; ++waited) {
    if (valueOn(node, "SHOW STATUS LIKE 'wsrep_local_state_comment'") == "Synced") {
      std::cout << "the node at " << TestDatabase::addressOf(node) << " is synced again after " << waited / 10
                << " s; its last transfer: " << lastTransfer(node) << std::endl;
      return true;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return false;
}

void describeReplication(const std::vector<oahost::ConnectOptions>& nodes) {
  // These are the servers' running totals, not a difference over the load run as in pauseServer.
  const std::pair<long long, long long> total = replicated(nodes);
  std::cout << "the cluster replicated " << total.first << " write-sets, " << total.second / (1024 * 1024)
            << " MiB; the write-set cache of each node:";
  // A rejoining node can catch up incrementally only while a donor's cache still holds the
  // write-sets it lacks; the printed range shows how far back that reaches.
  for (const oahost::ConnectOptions& node : nodes)
    std::cout << " " << TestDatabase::addressOf(node) << " holds seqnos from "
              << valueOn(node, "SHOW STATUS LIKE 'wsrep_local_cached_downto'") << " to "
              << valueOn(node, "SHOW STATUS LIKE 'wsrep_last_committed'") << ";";
  std::cout << std::endl;
}

int loadSeconds() { return fromEnvironment("VOTE_LOAD_SECONDS", 30); }
int loadProcesses() { return fromEnvironment("VOTE_LOAD_PROCESSES", 32); }

std::vector<SharedBallot> sharedBallots(HostSession& host, const std::vector<std::string>& employees) {
  // Every number ends up between two commas, as in ",3001,3002,".
  std::string addressed = ",";
  for (const std::string& e : employees) addressed += e + ",";
  std::vector<SharedBallot> ballots;
  for (const bool single : {true, false})
    for (const bool onceOnly : {false, true}) {
      BallotRow row;
      row.投票名称 = std::string(single ? "单选" : "多选") + (onceOnly ? "不重复" : "重复");
      row.投票类型 = single ? "单选" : "多选";
      row.可否重复投票 = onceOnly ? "不重复" : "重复";
      row.接收人员 = addressed;
      row.结束时间 = "2099-12-31 00:00:00.000";
      const std::int32_t id = host.ballot(row);
      // The options are numbered 1 to 3, and the check in runLoad goes through the same numbers;
      // change both together. Number 0 stays free, as runLoad uses it for the ballot's own list.
      for (int n = 1; n <= 3; ++n) host.option(id, n, "选项" + std::to_string(n));
      ballots.push_back({id, single, onceOnly});
    }
  return ballots;
}

LoadFigures runLoad(HostSession& host, const std::vector<oahost::ConnectOptions>& servers,
                    const std::vector<std::string>& employees, const std::vector<SharedBallot>& ballots, int seconds) {
  // mkdtemp writes the final name over the X characters, so this must be a writable array.
  char folder[] = "/tmp/vote-load.XXXXXX";
  EXPECT_NE(mkdtemp(folder), nullptr);
  // A once-only single-choice ballot with id 12 becomes "12:s:o", a repeatable multiple-choice one
  // "12:m:r".
  std::vector<std::string> specs;
  for (const SharedBallot& b : ballots)
    specs.push_back(std::to_string(b.id) + ":" + (b.single ? "s" : "m") + ":" + (b.onceOnly ? "o" : "r"));

  std::vector<ChildProcess> processes;
  // Servers are dealt out in turn: with three of them, processes 0, 3 and 6 share the first. The
  // last argument before the ballots is the process's report file, which is read back below under
  // the same path.
  for (std::size_t i = 0; i < employees.size(); ++i) {
    std::vector<std::string> args{VOTE_LOAD_PROGRAM,
                                  TestDatabase::addressOf(servers[i % servers.size()]),
                                  host.db().name(),
                                  employees[i],
                                  std::to_string(seconds),
                                  std::to_string(1000 + i),
                                  std::string(folder) + "/" + employees[i]};
    args.insert(args.end(), specs.begin(), specs.end());
    processes.push_back(startProgram(args));
  }
  LoadFigures figures;
  figures.processes = static_cast<long>(processes.size());
  // The pause runs beside the wait for the processes, so the server stops while they are voting.
  std::thread pause;
  if (const LoadPause plan = loadPause(); plan.seconds > 0)
    pause = std::thread([plan, servers] {
      // With a single server this list stays empty, and pauseServer then prints no replication
      // figures.
      std::vector<oahost::ConnectOptions> others;
      for (std::size_t i = 0; servers.size() > 1 && i < servers.size(); ++i)
        if (i != plan.server % servers.size()) others.push_back(servers[i]);
      pauseServer(servers[plan.server % servers.size()], plan, others);
    });
  // All processes must have ended before their reports and the lists are read, or votes still
  // under way would look lost or duplicated.
  for (ChildProcess process : processes)
    if (waitForExit(process) != 0) ++figures.failedProcesses;
  if (pause.joinable()) {
    // Needed before the lists are read, since a stopped server answers nothing, and because
    // destroying a thread that is still joinable ends the program.
    pause.join();
    // A paused cluster node rejoins; the lists are read once every node serves again.
    if (servers.size() > 1) {
      for (const oahost::ConnectOptions& server : servers) EXPECT_TRUE(servesAgain(server, 180));
    }
  }

  // (employee, ballot, option) -> thanks; option 0 is the ballot's own list.
  std::map<std::tuple<std::string, std::int32_t, int>, long> thanked;
  // The same for votes whose outcome was reported unknown: each may or may not stand.
  std::map<std::tuple<std::string, std::int32_t, int>, long> unknown;
  for (const std::string& employee : employees) {
    const std::string path = std::string(folder) + "/" + employee;
    std::ifstream report(path);
    std::string line;
    while (std::getline(report, line)) {
      // A line is either "thanked" or "unknown" with ballot, option and count, such as "thanked 12
      // 2 1", or a name with one number, which is summed over the processes.
      std::istringstream in(line);
      std::string name;
      in >> name;
      if (name == "thanked" || name == "unknown") {
        std::int32_t ballot = 0;
        int option = 0;
        long n = 0;
        in >> ballot >> option >> n;
        (name == "thanked" ? thanked : unknown)[{employee, ballot, option}] += n;
      } else {
        long n = 0;
        in >> n;
        figures.totals[name] += n;
      }
    }
    // rmdir below removes only an empty folder, so each report goes first.
    std::remove(path.c_str());
  }
  rmdir(folder);
  // The processes' own findings are the starting values; the comparison of the shared lists adds
  // to them. A name nobody reported is created as 0.
  figures.lost = figures.totals["lost"];
  figures.duplicated = figures.totals["duplicated"];
  figures.recorded = figures.totals["recorded"];
  figures.appliedLate = figures.totals["applied_late"];

  for (const SharedBallot& b : ballots) {
    for (int option = 0; option <= 3; ++option) {
      const std::string list =
          option == 0 ? host.db().scalar("SELECT `投票人` FROM ballot_person WHERE `关联id`=" + std::to_string(b.id))
                      : host.db().scalar("SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + std::to_string(b.id) +
                                         " AND `选项序号`=" + std::to_string(option));
      const std::map<std::string, long> present = tally(list);
      for (const std::string& employee : employees) {
        const auto found = present.find(employee);
        const long has = found == present.end() ? 0 : found->second;
        const long should = thanked[{employee, b.id, option}];
        // Entries beyond the thanks are first explained by votes of unknown outcome. With 2 thanks
        // and 1 unknown, 3 entries give late 1 and no duplicate, 4 entries give late 1 and one
        // duplicate, and 1 entry gives late 0 and one lost.
        const long late = std::min(std::max(has - should, 0L), unknown[{employee, b.id, option}]);
        if (has < should) figures.lost += should - has;
        if (has > should + late) figures.duplicated += has - should - late;
        if (option == 0) figures.appliedLate += late;
        // Only the ballot's own list counts votes: a vote stands there once, but in an option's
        // list for each option ticked, so adding those would count a vote for two options three
        // times.
        if (option == 0) {
          figures.recorded += has;
          // Counts the employee once per ballot, however many entries are too many.
          if (b.onceOnly && has > 1) ++figures.onceOnlyRepeats;
        }
      }
      // Entries under names outside the load's employees match no thanks at all, so each one
      // counts as duplicated.
      long strangers = 0;
      for (const auto& [entry, n] : present)
        if (std::find(employees.begin(), employees.end(), entry) == employees.end()) strangers += n;
      figures.duplicated += strangers;
    }
  }
  return figures;
}

std::string describe(const LoadFigures& f) {
  auto total = [&](const char* name) {
    const auto found = f.totals.find(name);
    return found == f.totals.end() ? 0L : found->second;
  };
  // Lost, duplicated, recorded and applied late come from the fields, not from totals, which hold
  // only what the processes reported themselves.
  std::ostringstream out;
  out << f.processes << " processes (" << f.failedProcesses << " failed); list loads " << total("list_loads")
      << ", publishes " << total("publishes") << ", deletes " << total("deletes") << "; votes attempted "
      << total("votes_attempted") << ", thanked " << total("thanks") << ", refused as repeated "
      << total("refused_as_repeated") << ", outcome unknown " << total("outcome_unknown") << ", other endings "
      << total("other_endings") << "; recorded " << f.recorded << ", unknown outcomes applied late " << f.appliedLate
      << ", lost " << f.lost << ", duplicated " << f.duplicated << ", once-only repeats " << f.onceOnlyRepeats
      << "; conflicts " << total("conflicts") << ", retries " << total("retries") << "; host notices "
      << total("database_notices");
  return out.str();
}

}  // namespace vote::testing
