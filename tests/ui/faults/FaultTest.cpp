// The database server stopped or killed at chosen moments of a vote, a list load and a tally,
// on a server of the test's own: the module shows what it shows for a failed host call (no
// thanks for a vote it could not confirm), it neither crashes nor hangs, and once the server is
// back every list holds the vote or none does.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "oahost/testing/Testing.h"
#include "tests/support/HostSession.h"
#include "tests/support/RowName.h"
#include "tests/support/ThrowawayServer.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Grid.h"
#include "ui/CallContext.h"
#include "ui/manager/VoteManagerWindow.h"
#include "ui/tally/ViewCommand.h"

namespace {

using vote::testing::HostSession;
using vote::testing::ThrowawayServer;

enum class Ending { Stopped, Killed };

struct Fault {
  const char* name;
  Ending ending;
  const char* sentSql;  // the server goes away just before this SQL is sent
};

std::ostream& operator<<(std::ostream& os, const Fault& fault) { return os << fault.name; }

class Faults : public ::testing::TestWithParam<Fault> {
 protected:
  // A server of each test's own (a failure to start it fails the test).
  void SetUp() override {
    server_ = std::make_unique<ThrowawayServer>();
    host_ = std::make_unique<HostSession>(server_->address());
    vote::testing::callAsEmployee1001(host_->handle());
    vote::callContext().tallyNamedFlag.clear();
    vote::callContext().closeGuard = {};
    host_->employee("1001", "张三", "01");
    vote::testing::BallotRow row;
    row.投票类型 = "多选";
    row.结束时间 = "2099-12-31 00:00:00.000";
    ballot_ = host_->ballot(row);
    for (int n = 1; n <= 3; ++n) host_->option(ballot_, n, "选项" + std::to_string(n));
  }

  void TearDown() override {
    vote::testing::closeAllWindows();
    if (!server_->running()) server_->start();
    host_.reset();
    server_.reset();
    vote::callContext().closeGuard = {};
  }

  // The server goes away the way the case says, just before its SQL is sent.
  void arm() { server_->goAwayBeforeSending(GetParam().sentSql, GetParam().ending == Ending::Killed); }

  std::string afterRestart(const std::string& sql) { return server_->valueAfterRestart(host_->db().name(), sql); }

  std::vector<std::string> lists() {
    const std::string id = std::to_string(ballot_);
    return {afterRestart("SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + id + " AND `选项序号`=1"),
            afterRestart("SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + id + " AND `选项序号`=3"),
            afterRestart("SELECT `投票人` FROM ballot_person WHERE `关联id`=" + id)};
  }

  static std::vector<std::string> messages() { return vote::testing::messageCodes(); }

  // Opens the manager window and runs action while it is shown; fails unless it was shown.
  void openManager(const std::function<void(toolkit::Window&)>& action) { vote::testing::openManager(*host_, action); }

  std::unique_ptr<ThrowawayServer> server_;
  toolkit::ApplicationScope application_;
  std::unique_ptr<HostSession> host_;
  std::int32_t ballot_ = 0;
};

class FaultInAVote : public Faults {};

// Before the vote's statement the server is gone: the statement fails, nothing is thanked and
// no list holds the vote. After it, the vote is in every list, but its confirmation is lost
// with the server, so nothing is thanked either. Either way the module cannot know the
// outcome (a lost reply looks like a refused write) and says so.
TEST_P(FaultInAVote, ShowsNoThanksAndLeavesEveryListWithTheVoteOrNone) {
  openManager([&](toolkit::Window& w) {
    const vote::testing::ManagerDriver manager(w);
    ASSERT_EQ(manager.list().entryCount(), 1);
    manager.list().select(0);
    manager.tick(1);
    manager.tick(3);
    arm();
    manager.press(vote::testing::kVote);
  });
  EXPECT_EQ(messages(), std::vector<std::string>{"001_077_00017"});
  const std::vector<std::string> after = lists();
  const bool written = std::string(GetParam().sentSql) == "ROW_COUNT()";
  EXPECT_EQ(after, std::vector<std::string>(3, written ? "1001" : ""));
}

INSTANTIATE_TEST_SUITE_P(
    Moments, FaultInAVote,
    ::testing::Values(Fault{"stopped_before_the_write", Ending::Stopped, "update ballot_poll left join"},
                      Fault{"killed_before_the_write", Ending::Killed, "update ballot_poll left join"},
                      Fault{"stopped_after_the_write", Ending::Stopped, "ROW_COUNT()"},
                      Fault{"killed_after_the_write", Ending::Killed, "ROW_COUNT()"}),
    vote::testing::RowName());

class FaultInAListLoad : public Faults {};

// The list stays empty, with no message; the window still opens and closes.
TEST_P(FaultInAListLoad, LeavesTheListEmptyWithoutAMessage) {
  arm();
  int entries = -1;
  openManager([&](toolkit::Window& w) { entries = vote::testing::ManagerDriver(w).list().entryCount(); });
  EXPECT_EQ(entries, 0);
  EXPECT_EQ(messages(), std::vector<std::string>{});
  EXPECT_EQ(lists(), std::vector<std::string>(3, ""));
}

INSTANTIATE_TEST_SUITE_P(Moments, FaultInAListLoad,
                         ::testing::Values(Fault{"stopped", Ending::Stopped, "select DISTINCT"},
                                           Fault{"killed", Ending::Killed, "select DISTINCT"}),
                         vote::testing::RowName());

class FaultInATally : public Faults {};

// The tally window opens with its header row alone and closes again.
TEST_P(FaultInATally, OpensWithTheHeaderRowOnly) {
  vote::testing::StandInManager manager;
  manager.show(host_->windows());
  arm();
  vote::tally::runViewCommand(manager.window, ballot_);
  toolkit::Window* tally = vote::testing::openWindow(vote::testing::kTallyWindow);
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->findAs<toolkit::Grid>(vote::testing::kTallyGrid)->rowCount(), 1);
  tally->requestClose();
  EXPECT_EQ(lists(), std::vector<std::string>(3, ""));
}

INSTANTIATE_TEST_SUITE_P(Moments, FaultInATally,
                         ::testing::Values(Fault{"stopped", Ending::Stopped, "select * from ballot_poll"},
                                           Fault{"killed", Ending::Killed, "select * from ballot_poll"}),
                         vote::testing::RowName());

}  // namespace
