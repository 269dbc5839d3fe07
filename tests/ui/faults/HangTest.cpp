// A server of the test's own that hangs (SIGSTOP, later SIGCONT) or restarts in the middle of
// the module's work: no vote goes to a ballot the person did not select, a vote whose outcome
// cannot be known says so instead of thanking or refusing, and behind a hung server no command
// freezes its window for much more than one read timeout, however many calls it makes.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "host/Host.h"
#include "oahost/core/Answering.h"
#include "oahost/testing/Testing.h"
#include "store/Statements.h"
#include "tests/support/HostSession.h"
#include "tests/support/ThrowawayServer.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Grid.h"
#include "ui/CallContext.h"
#include "ui/manager/VoteManagerWindow.h"

namespace {

using Clock = std::chrono::steady_clock;
using vote::testing::HostSession;
using vote::testing::ThrowawayServer;

// Shorter waits than the host's own (20 s to read, 5 s to connect), so that a test of a hang
// takes seconds; the bounds below scale with them.
constexpr unsigned kReadTimeout = 4;
constexpr unsigned kConnectTimeout = 2;
// Twice the bound of one command: one read timeout, plus one connection attempt after the
// back-off ran out.
constexpr double kCommandBound = 2.0 * (kReadTimeout + kConnectTimeout);

double secondsSince(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

class Hangs : public ::testing::Test {
 protected:
  void SetUp() override {
    server_ = std::make_unique<ThrowawayServer>();
    oahost::ConnectOptions options = server_->address();
    options.readTimeoutSeconds = options.writeTimeoutSeconds = kReadTimeout;
    options.connectTimeoutSeconds = kConnectTimeout;
    host_ = std::make_unique<HostSession>(options);
    vote::testing::callAsEmployee1001(host_->handle());
    vote::callContext().closeGuard = {};
    host_->employee("1001", "张三", "01");
    host_->grant("1001", "077", ",01,02,03,");
    // As the module's entry does first: the host then keeps its message texts.
    host::外部接口_取权限(host_->handle(), "1001", "077");
  }

  void TearDown() override {
    vote::testing::closeAllWindows();
    server_->resume();
    if (!server_->running()) server_->start();
    host_.reset();
    server_.reset();
    vote::callContext().closeGuard = {};
  }

  std::int32_t ballot(const std::string& title, const std::string& repeat) {
    vote::testing::BallotRow row;
    row.投票名称 = title;
    row.投票类型 = "多选";
    row.可否重复投票 = repeat;
    row.结束时间 = "2099-12-31 00:00:00.000";
    const std::int32_t id = host_->ballot(row);
    for (int n = 1; n <= 3; ++n) host_->option(id, n, title + "选项" + std::to_string(n));
    return id;
  }

  std::vector<std::string> lists(std::int32_t id) {
    // Both lists in one statement, so one snapshot: a write the server resumes meanwhile shows
    // in both or in neither.
    const std::string b = std::to_string(id);
    const std::string both = server_->valueAfterRestart(
        host_->db().name(),
        "SELECT CONCAT(IFNULL((SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + b +
            " AND `选项序号`=1), '<none>'), '|', IFNULL((SELECT `投票人` FROM ballot_person WHERE `关联id`=" + b +
            "), '<none>'))");
    const std::size_t bar = both.find('|');
    if (bar == std::string::npos) return {both, both};
    return {both.substr(0, bar), both.substr(bar + 1)};
  }

  // Opens the manager window and runs action while it is shown.
  void openManager(const std::function<void(toolkit::Window&)>& action) { vote::testing::openManager(*host_, action); }

  // Ticks option row 1 where there is one, as the person would, and presses 投票.
  static void tickAndVote(toolkit::Window& w) {
    const vote::testing::ManagerDriver manager(w);
    if (manager.grid().rowCount() > 1) manager.tick(1);
    manager.press(vote::testing::kVote);
  }

  std::unique_ptr<ThrowawayServer> server_;
  toolkit::ApplicationScope application_;
  std::unique_ptr<HostSession> host_;
};

// Ballot A is shown; selecting B hangs its details query past the read timeout. The pane then
// shows no ballot at all, so a tick and 投票 end at "no option ticked" and nothing is written to
// A, which the person no longer has selected.
TEST_F(Hangs, AVoteAfterAHungDetailsQueryGoesNowhere) {
  const std::int32_t a = ballot("甲", "重复");
  const std::int32_t b = ballot("乙", "重复");
  openManager([&](toolkit::Window& w) {
    vote::testing::ManagerDriver manager(w);
    ASSERT_EQ(manager.list().entryCount(), 2);
    manager.list().select(manager.entryOf(a));
    ASSERT_EQ(manager.grid().rowCount(), 4);
    server_->pauseBeforeSending(store::ballotById(b));
    const Clock::time_point start = Clock::now();
    manager.list().select(manager.entryOf(b));
    EXPECT_LT(secondsSince(start), kCommandBound) << "the selection froze the window too long";
    server_->resume();
    const toolkit::Grid& grid = manager.grid();
    EXPECT_EQ(grid.rowCount(), 1) << "the grid keeps no option of the ballot shown before";
    EXPECT_EQ(w.findAs<toolkit::TransparentLabel>("投票方式透明标签")->caption(), "");
    EXPECT_EQ(w.findAs<toolkit::EditBox>("投票内容编辑框")->text(), "");
    EXPECT_EQ(vote::callContext().currentBallotId, 0);
    oahost::testing::clearJournal();
    tickAndVote(w);
  });
  EXPECT_EQ(vote::testing::messageCodes(), std::vector<std::string>{"001_077_00007"});
  EXPECT_EQ(lists(a), std::vector<std::string>(2, ""));
  EXPECT_EQ(lists(b), std::vector<std::string>(2, ""));
}

// The server hangs just before the vote's write and answers only after the read timeout: the
// module cannot know whether the vote will stand, and says so.
TEST_F(Hangs, AVotePausedPastTheReadTimeoutSaysItsOutcomeIsUnknown) {
  const std::int32_t a = ballot("甲", "重复");
  double took = 0;
  openManager([&](toolkit::Window& w) {
    toolkit::ListView& list = vote::testing::ManagerDriver(w).list();
    ASSERT_EQ(list.entryCount(), 1);
    list.select(0);
    server_->pauseBeforeSending("update ballot_poll left join");
    oahost::testing::clearJournal();
    const Clock::time_point start = Clock::now();
    tickAndVote(w);
    took = secondsSince(start);
    server_->resume();
  });
  EXPECT_EQ(vote::testing::messageCodes(), std::vector<std::string>{"001_077_00017"});
  EXPECT_GE(took, kReadTimeout - 0.5) << "the write waited for the server";
  EXPECT_LT(took, kCommandBound);
  // The box had the host's text, not a bare code, though the server did not answer.
  ASSERT_FALSE(host_->windows().messageBoxes().empty());
  EXPECT_EQ(host_->windows().messageBoxes().back().text, "未能确认投票是否成功，请稍后刷新查看。");
  // Whatever the server did with the write later, it did it whole.
  const std::vector<std::string> after = lists(a);
  EXPECT_TRUE(after == std::vector<std::string>(2, "") || after == std::vector<std::string>(2, "1001"))
      << after[0] << " / " << after[1];
}

// The server restarts between the vote's write and the question how many rows it changed: the
// question reaches a new session, whose answer says nothing about the write.
TEST_F(Hangs, AVoteAcrossARestartSaysItsOutcomeIsUnknown) {
  const std::int32_t a = ballot("甲", "不重复");
  openManager([&](toolkit::Window& w) {
    toolkit::ListView& list = vote::testing::ManagerDriver(w).list();
    ASSERT_EQ(list.entryCount(), 1);
    list.select(0);
    server_->restartBeforeSending("ROW_COUNT()");
    oahost::testing::clearJournal();
    tickAndVote(w);
  });
  EXPECT_EQ(vote::testing::messageCodes(), std::vector<std::string>{"001_077_00017"});
  EXPECT_EQ(lists(a), std::vector<std::string>(2, "1001")) << "the write was committed before the restart";
}

// The server hangs for longer than the whole test: opening the window and five commands after
// it each end within about one read timeout, and the host says once, in a box of its own, that
// the database does not answer.
TEST_F(Hangs, BehindAHungServerEveryCommandEndsSoonAndTheHostSaysSoOnce) {
  ballot("甲", "重复");
  host_->windows().keepOpen("HostDatabaseNotice");
  host_->windows().keepOpen(vote::testing::kTallyWindow);
  server_->pause();
  std::vector<double> took;
  Clock::time_point start = Clock::now();
  openManager([&](toolkit::Window& w) {
    took.push_back(secondsSince(start));
    const vote::testing::ManagerDriver manager(w);
    // 发起投票 (the editor opens, the list loads again when it closes) and 查看投票 (the tally
    // reads the ballot), spaced so that some of them come after the back-off ran out.
    using vote::testing::kInitiate;
    using vote::testing::kView;
    for (int button : {kInitiate, kView, kInitiate, kView, kInitiate}) {
      std::this_thread::sleep_for(std::chrono::milliseconds(1500));
      start = Clock::now();
      manager.press(button);
      took.push_back(secondsSince(start));
    }
    start = Clock::now();
  });
  took.push_back(secondsSince(start));  // closing
  ASSERT_EQ(took.size(), 7u);
  std::printf("behind a hung server, seconds: opening %.2f, commands %.2f %.2f %.2f %.2f %.2f, closing %.2f\n", took[0],
              took[1], took[2], took[3], took[4], took[5], took[6]);
  for (std::size_t i = 0; i < took.size(); ++i) EXPECT_LT(took[i], kCommandBound) << "step " << i;
  EXPECT_EQ(host_->windows().shownCount("HostDatabaseNotice"), 1);
  EXPECT_GT(oahost::answerState(host_->db().connection()).refusedCalls, 0)
      << "the calls after the first failure met the back-off";
  for (const auto& box : host_->windows().messageBoxes())
    EXPECT_NE(box.text.rfind("001_", 0), 0u) << "a box showed a bare code: " << box.text;
}

}  // namespace
