// The vote command: every message path with the store after it, and how the lists grow.
#include "tests/ui/manager/ManagerFixture.h"
#include "ui/manager/VoteCommand.h"

namespace vote::testing {
namespace {

constexpr int kVoteButton = 1;

class VoteCommand : public ManagerTest {
 protected:
  // Shows the ballot, ticks the rows as the user would and presses "投票".
  void vote(std::int32_t id, std::vector<int> rows) {
    open([&](toolkit::Window& w) {
      selectBallot(w, id);
      for (int row : rows) grid(w).userSetChecked(row, 0, true);
      w.findAs<toolkit::ToolBar>("工具条_选项")->click(kVoteButton);
    });
  }
};

TEST_F(VoteCommand, NoTickShowsMessage7AndWritesNothing) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  vote(id, {});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00007"}));
  EXPECT_TRUE(sentSql("外部接口_执行语句").empty());
}

TEST_F(VoteCommand, WithoutOptionRowsItIsMessage7) {
  ballot({});
  open([](toolkit::Window& w) { w.findAs<toolkit::ToolBar>("工具条_选项")->click(kVoteButton); });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00007"}));
}

TEST_F(VoteCommand, TwoTicksOnASingleChoiceBallotShowMessage8AndClearEveryTick) {
  const std::int32_t id = ballot({.type = "单选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    // Ticks set without the user's untick handler, as a host automation could.
    grid(w).setChecked(1, 0, true);
    grid(w).setChecked(3, 0, true);
    w.findAs<toolkit::ToolBar>("工具条_选项")->click(kVoteButton);
    for (int row = 1; row <= 3; ++row) EXPECT_FALSE(grid(w).isChecked(row, 0));
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00008"}));
  EXPECT_EQ(optionVoters(id, 1), "");
  EXPECT_EQ(ballotVoters(id), "");
}

struct DateRow {
  const char* name;
  const char* closing;
  const char* message;
};

class ClosingDate : public VoteCommand, public ::testing::WithParamInterface<DateRow> {};

TEST_P(ClosingDate, AcceptsTheClosingDayAndRefusesTheDayAfter) {
  // The server's clock stands at 2026-12-23 09:30; the opening date lies in the future.
  const std::int32_t id = ballot({.opening = "2027-02-01 00:00:00.000", .closing = GetParam().closing});
  option(id, 1, "a");
  vote(id, {1});
  EXPECT_EQ(messages(), (std::vector<std::string>{GetParam().message}));
  const bool recorded = std::string(GetParam().message) == "001_077_00010";
  EXPECT_EQ(optionVoters(id, 1), recorded ? "1001" : "");
  EXPECT_EQ(ballotVoters(id), recorded ? "1001" : "");
}

INSTANTIATE_TEST_SUITE_P(Closing, ClosingDate,
                         ::testing::Values(DateRow{"today", "2026-12-23 00:00:00.000", "001_077_00010"},
                                           DateRow{"yesterday_late", "2026-12-22 23:59:59.999", "001_077_00015"},
                                           DateRow{"unreadable", "明天", "001_077_00015"}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(VoteCommand, FirstVoterStandsAloneAndTheNextIsJoinedByAComma) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  option(id, 2, "b", "1002");
  vote(id, {1});
  EXPECT_EQ(optionVoters(id, 1), "1001");
  host.db().exec("UPDATE ballot_person SET `投票人`='1002' WHERE `关联id`=" + std::to_string(id));
  vote(id, {2});
  EXPECT_EQ(optionVoters(id, 2), "1002,1001");
  EXPECT_EQ(ballotVoters(id), "1002,1001");
}

TEST_F(VoteCommand, MultipleChoiceRecordsRowsOneAndThreeAndTheBallotOnce) {
  const std::int32_t id = ballot({.type = "多选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  vote(id, {1, 3});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 1), "1001");
  EXPECT_EQ(optionVoters(id, 2), "");
  EXPECT_EQ(optionVoters(id, 3), "1001");
  EXPECT_EQ(ballotVoters(id), "1001");
  // The option numbers go into the statements as integers.
  const auto writes = sentSql("外部接口_执行语句");
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[0], "update ballot_poll set `投票人`='1001' where `关联id`=" + std::to_string(id) + " and `选项序号`=1");
  EXPECT_EQ(writes[1], "update ballot_person set `投票人`='1001'where `关联id`=" + std::to_string(id));
  EXPECT_EQ(writes[2], "update ballot_poll set `投票人`='1001' where `关联id`=" + std::to_string(id) + " and `选项序号`=3");
  EXPECT_EQ(writes[3], writes[1]);
}

TEST_F(VoteCommand, OnceOnlyBallotRefusesASecondVoteEvenForOtherOptions) {
  const std::int32_t id = ballot({.type = "多选", .repeat = "不重复"});
  option(id, 1, "a", "1001");
  option(id, 2, "b");
  host.db().exec("UPDATE ballot_person SET `投票人`='112,1001,5' WHERE `关联id`=" + std::to_string(id));
  vote(id, {2});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00009"}));
  EXPECT_EQ(optionVoters(id, 2), "");
  EXPECT_EQ(ballotVoters(id), "112,1001,5");
}

TEST_F(VoteCommand, OnceOnlyComparesWholeNumbers) {
  callContext().employee = "12";
  const std::int32_t id = ballot({.employees = ",12,", .repeat = "不重复"});
  option(id, 1, "a");
  host.db().exec("UPDATE ballot_person SET `投票人`='112,5' WHERE `关联id`=" + std::to_string(id));
  vote(id, {1});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010"}));
  EXPECT_EQ(ballotVoters(id), "112,5,12");
}

TEST_F(VoteCommand, RepeatedVotingAppendsTheNumberAgain) {
  const std::int32_t id = ballot({.repeat = "重复"});
  option(id, 1, "a");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    auto* bar = w.findAs<toolkit::ToolBar>("工具条_选项");
    bar->click(kVoteButton);
    bar->click(kVoteButton);
    // Nothing is refreshed: the tick stays.
    EXPECT_TRUE(grid(w).isChecked(1, 0));
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010", "001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 1), "1001,1001");
  EXPECT_EQ(ballotVoters(id), "1001,1001");
}

TEST_F(VoteCommand, AFailedVoterQueryEndsSilentlyAndKeepsEarlierRows) {
  const std::int32_t id = ballot({.type = "多选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  oahost::testing::injectFailure("and `选项序号`=3");
  vote(id, {1, 3});
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(optionVoters(id, 1), "1001");
  EXPECT_EQ(optionVoters(id, 3), "");
  EXPECT_EQ(ballotVoters(id), "1001");
  // The lock is released on this way out as on every other.
  const auto singles = sentSql("外部接口_单项查询");
  ASSERT_FALSE(singles.empty());
  EXPECT_EQ(singles.back(), "select RELEASE_LOCK('vote077_ballot_" + std::to_string(id) + "') as `released`");
}

TEST_F(VoteCommand, AFailedBallotQueryEndsWithoutAMessage) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    oahost::testing::injectFailure("select * from ballot_initiate");
    w.findAs<toolkit::ToolBar>("工具条_选项")->click(kVoteButton);
  });
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(optionVoters(id, 1), "");
}

TEST_F(VoteCommand, ReportsItsLocationAtTheStartAndAfterEachHostCall) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    oahost::testing::clearJournal();
    w.findAs<toolkit::ToolBar>("工具条_选项")->click(kVoteButton);
  });
  std::vector<std::string> calls;
  for (const auto& call : oahost::testing::journal()) {
    if (call.function == "外部接口_错误报告" && call.arguments[0] == "001_qx_公共接口_2001_003") continue;
    calls.push_back(call.function == "外部接口_错误报告" ? call.arguments[0] : call.function);
  }
  const std::string r = "001_077_2004_020";
  EXPECT_EQ(calls, (std::vector<std::string>{"001_077_2004_018", r, "外部接口_多项查询", r, "外部接口_取服务器时间",
                                             "外部接口_单项查询", r, "外部接口_单项查询", r, "外部接口_单项查询", r,
                                             "外部接口_执行语句", r, "外部接口_执行语句", r, "外部接口_单项查询", r,
                                             "外部接口_信息框", r}));
}

TEST(VoterLists, AppendAndFindWholeNumbers) {
  EXPECT_EQ(manager::withVoter("", "1001"), "1001");
  EXPECT_EQ(manager::withVoter("1002", "1001"), "1002,1001");
  EXPECT_TRUE(manager::hasVoted("112,12,5", "12"));
  EXPECT_FALSE(manager::hasVoted("112,5", "12"));
  EXPECT_FALSE(manager::hasVoted("", "12"));
}

}  // namespace
}  // namespace vote::testing
