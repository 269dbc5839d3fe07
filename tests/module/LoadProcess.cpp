// One employee at work for a while, as one host process: loads the module, opens it again and
// again, votes through the window on the shared ballots and on ballots of its own, which it
// publishes through the tool bar and the editor and deletes through the tool bar. It counts
// what it did and what it was thanked for, and writes the counts:
//   vote_load <server address> <database> <employee> <seconds> <seed> <report file> <ballot>...
// A ballot is "<id>:<s|m>:<r|o>" (single or multiple choice, repeated or once-only voting). The
// report holds "name value" lines and, per ballot and option it was thanked for, the counts
// "thanked <ballot> <option|0> <n>" (option 0: the ballot's own list).
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "host/Host.h"
#include "module/Exports.h"
#include "oahost/core/Connection.h"
#include "oahost/testing/Testing.h"
#include "store/Statements.h"
#include "tests/support/HostSession.h"
#include "tests/support/ManagerDriver.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"
#include "toolkit/Controls.h"
#include "toolkit/Testing.h"

namespace {

using Clock = std::chrono::steady_clock;
using vote::testing::EditorDriver;
using vote::testing::ManagerDriver;

struct Ballot {
  std::int32_t id = 0;
  bool single = true;
  bool onceOnly = false;
  int options = 3;
};

struct Counts {
  std::map<std::string, long> totals;
  std::map<std::pair<std::int32_t, int>, long> thanked;  // (ballot, option or 0) -> thanks
  std::map<std::pair<std::int32_t, int>, long> unknown;  // the same for outcomes not known
};

class Worker {
 public:
  Worker(MYSQL* connection, std::string employee, unsigned seed, Clock::time_point deadline)
      : mysql_(reinterpret_cast<VoteHandle>(connection)),
        employee_(std::move(employee)),
        random_(seed),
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
  int published_ = 0;

  // The host's box saying that the database does not answer: counted and closed.
  bool hostNotice(toolkit::Window& window) {
    if (window.name() != "HostDatabaseNotice") return false;
    add("database_notices");
    window.destroy();
    return true;
  }

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }
  void add(const std::string& name, long n = 1) { counts.totals[name] += n; }

  // Opens the window at one ballot (the list loads), then votes up to `votes` times on the
  // listed ballots among `ballots`, and closes it.
  void session(const std::vector<Ballot>& ballots, std::int32_t at, int votes) {
    toolkit::testing::setWindowShownHook([&](toolkit::Window& window) {
      if (hostNotice(window)) return;
      ManagerDriver manager(window);
      add("list_loads");
      for (int n = 0; n < votes && Clock::now() < deadline_; ++n) {
        const Ballot& b = ballots[pick(static_cast<int>(ballots.size()))];
        if (!manager.selectBallot(b.id)) {
          add("not_listed");
          continue;
        }
        vote(manager, b);
      }
      window.destroy();
    });
    外部接口_最新投票(mysql_, text::toGb18030(employee_).c_str(), "077", at);
    toolkit::testing::setWindowShownHook(nullptr);
  }

  void vote(const ManagerDriver& manager, const Ballot& b) {
    toolkit::Grid& grid = manager.grid();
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
    manager.press(vote::testing::kVote);
    add("votes_attempted");
    std::string code;
    for (const auto& call : oahost::testing::journalOf("外部接口_信息框")) code = call.arguments.at(1);
    if (code == "001_077_00010") {
      add("thanks");
      ++counts.thanked[{b.id, 0}];
      for (int row : rows) ++counts.thanked[{b.id, text::toInteger(grid.cellText(row, 1))}];
    } else if (code == "001_077_00009") {
      add("refused_as_repeated");
    } else if (code == "001_077_00017") {
      // Maybe applied: the lists may hold this vote once more than thanked.
      add("outcome_unknown");
      ++counts.unknown[{b.id, 0}];
      for (int row : rows) ++counts.unknown[{b.id, text::toInteger(grid.cellText(row, 1))}];
    } else {
      add("other_endings");
      // Why, for whoever reads a failed run: the host calls of this vote.
      std::fprintf(stderr, "vote_load %s: a vote on ballot %d ended with \"%s\"; conflicts so far %ld\n",
                   employee_.c_str(), b.id, code.c_str(),
                   static_cast<long>(oahost::testing::conflictCounts().conflicts));
      for (const auto& call : oahost::testing::journal())
        if (call.function != "外部接口_错误报告")
          std::fprintf(stderr, "  %s %s\n", call.function.c_str(),
                       call.arguments.size() > 1 ? call.arguments[1].c_str() : "");
    }
  }

  std::string single(const std::string& sql, const char* column) {
    return host::外部接口_单项查询(mysql_, sql, column);
  }

  // The message codes shown while action ran.
  static std::vector<std::string> messagesDuring(const std::function<void()>& action) {
    oahost::testing::clearJournal();
    action();
    return vote::testing::messageCodes();
  }

  // Fills the editor with a ballot addressed to this employee alone and publishes it.
  void publishFromEditor(const EditorDriver& editor, const Ballot& own, const std::string& title) {
    editor.setTitle(title);
    editor.radio(own.single ? "单选框" : "多选框").setChecked(true);
    editor.radio(own.onceOnly ? "不重复单选框" : "重复单选框").setChecked(true);
    std::vector<std::string> options;
    for (int n = 1; n <= own.options; ++n) options.push_back("选项" + std::to_string(n));
    editor.setOptionTexts(options);
    editor.chooseEmployees(employee_);
    const std::vector<std::string> codes = messagesDuring([&] { editor.click(vote::testing::kPublishButton); });
    add(codes == std::vector<std::string>{"001_077_00005"} ? "publishes" : "publish_failed");
  }

  // Publishes a ballot of its own through the tool bar and the editor, votes on it, checks its
  // lists against the thanks and deletes it through the tool bar.
  void ownBallot() {
    Ballot own;
    own.single = pick(2) == 0;
    own.onceOnly = pick(2) == 0;
    const std::string title = "自己的投票 " + employee_ + " " + std::to_string(++published_);
    toolkit::testing::setWindowShownHook([&](toolkit::Window& window) {
      if (hostNotice(window)) return;
      if (window.name() == vote::testing::kEditorWindow) {
        publishFromEditor(EditorDriver(window), own, title);
        window.destroy();
        return;
      }
      add("list_loads");
      ManagerDriver manager(window);
      manager.press(vote::testing::kInitiate);  // the list loads again once the editor has closed
      add("list_loads");
      const int entry = manager.entryTitled(title);
      if (entry >= 0) {
        own.id = manager.list().entryValue(entry);
        for (int n = 1 + pick(5); n > 0 && Clock::now() < deadline_; --n) {
          manager.selectBallot(own.id);
          vote(manager, own);
        }
        checkOwn(own);
        manager.selectBallot(own.id);
        oahost::testing::scriptMessageAnswer("001_077_00011", 1);  // anything but 6 confirms
        const std::vector<std::string> codes = messagesDuring([&] { manager.press(vote::testing::kDelete); });
        const bool gone = single(store::ballotById(own.id), "id").empty();
        add(gone && !codes.empty() && codes.back() == "001_019_00018" ? "deletes" : "delete_failed");
      }
      window.destroy();
    });
    外部接口_最新投票(mysql_, text::toGb18030(employee_).c_str(), "077", 0);
    toolkit::testing::setWindowShownHook(nullptr);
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
      const long unknown = counts.unknown[{own.id, option}];
      counts.thanked.erase({own.id, option});
      counts.unknown.erase({own.id, option});
      if (present < thanked) add("lost", thanked - present);
      // A vote whose outcome was not known and that the server applied is no duplicate.
      const long late = std::min(std::max(present - thanked, 0L), unknown);
      if (option == 0) add("applied_late", late);
      if (present > thanked + late) add("duplicated", present - thanked - late);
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
  oahost::disconnect(connection);

  const oahost::testing::ConflictCounts conflicts = oahost::testing::conflictCounts();
  worker.counts.totals["conflicts"] += conflicts.conflicts;
  worker.counts.totals["retries"] += conflicts.retries;
  std::ofstream report(argv[6]);
  for (const auto& [name, value] : worker.counts.totals) report << name << ' ' << value << '\n';
  for (const auto& [key, value] : worker.counts.thanked)
    report << "thanked " << key.first << ' ' << key.second << ' ' << value << '\n';
  for (const auto& [key, value] : worker.counts.unknown)
    report << "unknown " << key.first << ' ' << key.second << ' ' << value << '\n';
  return report.good() ? 0 : 2;
}
