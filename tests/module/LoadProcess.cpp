// One employee at work for a while, as one host process: loads the module, opens it again and
// again at a ballot, votes through the window on the shared ballots and on ballots of its own,
// which it publishes and deletes through the store's statements and the host's services (as the
// editor sends them). It counts what it did and what it was thanked for, and writes the counts:
//   vote_load <server address> <database> <employee> <seconds> <seed> <report file> <ballot>...
// A ballot is "<id>:<s|m>:<r|o>" (single or multiple choice, repeated or once-only voting). The
// report holds "name value" lines and, per ballot and option it was thanked for, the counts
// "thanked <ballot> <option|0> <n>" (option 0: the ballot's own list).
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/Host.h"
#include "module/Exports.h"
#include "oahost/core/Connection.h"
#include "oahost/testing/Testing.h"
#include "store/Statements.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"
#include "toolkit/Controls.h"
#include "toolkit/Testing.h"

namespace {

using Clock = std::chrono::steady_clock;

struct Ballot {
  std::int32_t id = 0;
  bool single = true;
  bool onceOnly = false;
  int options = 3;
};

struct Counts {
  std::map<std::string, long> totals;
  std::map<std::pair<std::int32_t, int>, long> thanked;  // (ballot, option or 0) -> thanks
};

class Worker {
 public:
  Worker(MYSQL* connection, std::string employee, unsigned seed, Clock::time_point deadline)
      : mysql_(reinterpret_cast<VoteHandle>(connection)), employee_(std::move(employee)), random_(seed),
        deadline_(deadline) {}

  Counts counts;

  void run(const std::vector<Ballot>& shared) {
    toolkit::testing::setMessageBoxHandler([](const toolkit::testing::MessageBoxRequest&) { return 1; });
    while (Clock::now() < deadline_) {
      if (pick(4) == 0) {
        ownBallot();
      } else {
        session(shared, shared[pick(static_cast<int>(shared.size()))].id, 20);
      }
    }
  }

 private:
  VoteHandle mysql_;
  std::string employee_;
  std::minstd_rand random_;
  Clock::time_point deadline_;

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  void add(const std::string& name, long n = 1) { counts.totals[name] += n; }

  // Opens the window at one ballot (the list loads), then votes up to `votes` times on the
  // listed ballots among `ballots`, and closes it.
  void session(const std::vector<Ballot>& ballots, std::int32_t at, int votes) {
    toolkit::testing::setWindowShownHook([&](toolkit::Window& window) {
      auto& list = *window.findAs<toolkit::ListView>("超级列表框_标题");
      add("list_loads");
      for (int n = 0; n < votes && Clock::now() < deadline_; ++n) {
        const Ballot& b = ballots[pick(static_cast<int>(ballots.size()))];
        int entry = -1;
        for (int i = 0; i < list.entryCount(); ++i)
          if (list.entryValue(i) == b.id) entry = i;
        if (entry < 0) {
          add("not_listed");
          continue;
        }
        if (list.selectedIndex() != entry) list.select(entry);
        vote(window, b);
      }
      window.destroy();
    });
    外部接口_最新投票(mysql_, text::toGb18030(employee_).c_str(), "077", at);
    toolkit::testing::setWindowShownHook(nullptr);
  }

  void vote(toolkit::Window& window, const Ballot& b) {
    auto& grid = *window.findAs<toolkit::Grid>("选项高级表格");
    std::vector<int> rows;
    for (int row = 1; row < grid.rowCount(); ++row) {
      const bool tick = b.single ? false : pick(2) == 0;
      grid.setChecked(row, 0, tick);
      if (tick) rows.push_back(row);
    }
    if (rows.empty() && grid.rowCount() > 1) {
      rows.push_back(1 + pick(grid.rowCount() - 1));
      grid.setChecked(rows.back(), 0, true);
    }
    oahost::testing::clearJournal();
    window.findAs<toolkit::ToolBar>("工具条_选项")->click(1);
    add("votes_attempted");
    std::string code;
    for (const auto& call : oahost::testing::journalOf("外部接口_信息框")) code = call.arguments.at(1);
    if (code == "001_077_00010") {
      add("thanks");
      ++counts.thanked[{b.id, 0}];
      for (int row : rows) ++counts.thanked[{b.id, text::toInteger(grid.cellText(row, 1))}];
    } else if (code == "001_077_00009") {
      add("refused_as_repeated");
    } else {
      add("other_endings");
    }
  }

  std::string single(const std::string& sql, const char* column) { return host::外部接口_单项查询(mysql_, sql, column); }
  bool write(const std::string& sql) { return host::外部接口_执行语句(mysql_, sql) != 0; }

  // Publishes a ballot addressed to this employee alone, votes on it, checks its lists against
  // the thanks and deletes it.
  void ownBallot() {
    Ballot own;
    own.single = pick(2) == 0;
    own.onceOnly = pick(2) == 0;
    const std::string now = single("select DATE_FORMAT(NOW(3),'%Y-%m-%d %H:%i:%s.%f') as t", "t").substr(0, 23);
    store::NewBallot row{"自己的投票", "内容#", employee_, now, own.single ? "单选" : "多选", "记名", "",
                         "," + employee_ + ",", own.onceOnly ? "不重复" : "重复", "2026-01-01 00:00:00.000",
                         "2099-12-31 00:00:00.000"};
    if (!write(store::newBallot(row))) return add("publish_failed");
    own.id = text::toInteger(single(store::idOfBallotJustInserted(employee_, now), "id"));
    if (own.id <= 0) return add("publish_failed");
    for (int n = 1; n <= own.options; ++n) write(store::newOptionAtPublishing("选项" + std::to_string(n), own.id, n));
    write(store::voterRow(own.id));
    add("publishes");

    session({own}, own.id, 1 + pick(5));
    checkOwn(own);

    for (const std::string& sql : store::deletingBallot(own.id))
      if (!write(sql)) return add("delete_failed");
    add("deletes");
  }

  // Nobody else sees this ballot, so its lists hold this employee exactly as often as thanked.
  void checkOwn(const Ballot& own) {
    for (int option = 0; option <= own.options; ++option) {
      const std::string list = option == 0 ? single(store::ballotVoters(own.id), "投票人")
                                           : single(store::oneOptionsVoters(own.id, option), "投票人");
      long present = 0;
      for (const std::string& entry : text::split(list, ","))
        if (entry == employee_) ++present;
      const long thanked = counts.thanked[{own.id, option}];
      counts.thanked.erase({own.id, option});
      if (present < thanked) add("lost", thanked - present);
      if (present > thanked) add("duplicated", present - thanked);
      if (option == 0) add("recorded", present);
    }
  }
};

}  // namespace

int main(int argc, char** argv) {
  if (argc < 8) return 2;
  MYSQL* connection = vote::testing::TestDatabase::connectForProgram(argv[1], argv[2]);
  if (connection == nullptr) return 2;
  std::vector<Ballot> shared;
  for (int i = 7; i < argc; ++i) {
    const std::vector<std::string> parts = text::split(argv[i], ":");
    if (parts.size() != 3) return 2;
    shared.push_back({text::toInteger(parts[0]), parts[1] == "s", parts[2] == "o", 3});
  }
  const auto deadline = Clock::now() + std::chrono::seconds(std::atoi(argv[4]));
  Worker worker(connection, argv[3], static_cast<unsigned>(std::strtoul(argv[5], nullptr, 10)), deadline);
  worker.run(shared);
  mysql_close(connection);

  const oahost::testing::ConflictCounts conflicts = oahost::testing::conflictCounts();
  worker.counts.totals["conflicts"] += conflicts.conflicts;
  worker.counts.totals["retries"] += conflicts.retries;
  std::ofstream report(argv[6]);
  for (const auto& [name, value] : worker.counts.totals) report << name << ' ' << value << '\n';
  for (const auto& [key, value] : worker.counts.thanked)
    report << "thanked " << key.first << ' ' << key.second << ' ' << value << '\n';
  return report.good() ? 0 : 2;
}
