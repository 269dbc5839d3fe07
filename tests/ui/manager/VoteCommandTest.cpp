// The vote command: every message path with the store after it, and how the lists grow.
#include <functional>

#include "store/Statements.h"
#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "ui/manager/VoteCommand.h"

namespace vote::testing {
namespace {

class VoteCommand : public ManagerTest {
 protected:
  // Shows the ballot, ticks the rows as the user would and presses "投票".
  // Selects the ballot, ticks rows and presses 投票; beforeClick runs between the ticks and the
  // press (something changing meanwhile).
  void vote(std::int32_t id, std::vector<int> rows, const std::function<void()>& beforeClick = {}) {
    open([&](toolkit::Window& w) {
      selectBallot(w, id);
      for (int row : rows) grid(w).userSetChecked(row, 0, true);
      if (beforeClick) beforeClick();
      press(w, kVote);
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
  open([](toolkit::Window& w) { press(w, kVote); });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00007"}));
}

TEST_F(VoteCommand, TwoTicksOnASingleChoiceBallotShowMessage8AndClearEveryTick) {
  const std::int32_t id = ballot({.投票类型 = "单选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    // Ticks set without the user's untick handler, as a host automation could.
    grid(w).setChecked(1, 0, true);
    grid(w).setChecked(3, 0, true);
    press(w, kVote);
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
  const std::int32_t id = ballot({.起始时间 = "2027-02-01 00:00:00.000", .结束时间 = GetParam().closing});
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
                         vote::testing::RowName());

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
  const std::int32_t id = ballot({.投票类型 = "多选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  vote(id, {1, 3});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 1), "1001");
  EXPECT_EQ(optionVoters(id, 2), "");
  EXPECT_EQ(optionVoters(id, 3), "1001");
  EXPECT_EQ(ballotVoters(id), "1001");
  // One statement appends to both options and to the ballot; the option numbers are integers.
  const auto writes = sentSql("外部接口_执行语句");
  ASSERT_EQ(writes.size(), 1u);
  EXPECT_EQ(writes[0], store::voteOnOptions("1001", id, {1, 3}, false));
}

// A ballot whose voter row is missing still takes the vote on its options, as before; with no
// ballot list to hold the employee, once-only cannot refuse a second vote there either.
TEST_F(VoteCommand, ABallotWithoutItsVoterRowRecordsTheOptions) {
  const std::int32_t id = ballot({.投票类型 = "多选", .可否重复投票 = "不重复"});
  for (int n = 1; n <= 2; ++n) option(id, n, "o");
  host.db().exec("DELETE FROM ballot_person WHERE `关联id`=" + std::to_string(id));
  vote(id, {1, 2});
  vote(id, {2});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010", "001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 1), "1001");
  EXPECT_EQ(optionVoters(id, 2), "1001,1001");
  EXPECT_EQ(host.db().scalar("SELECT count(*) FROM ballot_person"), "0");
}

// Lists of any length take another vote: the statement carries the employee alone.
TEST_F(VoteCommand, ALongListTakesAnotherVote) {
  const std::int32_t id = ballot({});
  std::string voters;
  for (int n = 0; n < 20000; ++n) voters += (n ? "," : "") + std::to_string(100000 + n);
  option(id, 1, "a", voters);
  host.db().exec("UPDATE ballot_person SET `投票人`='" + voters + "' WHERE `关联id`=" + std::to_string(id));
  vote(id, {1});
  EXPECT_EQ(optionVoters(id, 1), voters + ",1001");
  EXPECT_EQ(ballotVoters(id), voters + ",1001");
  for (const std::string& sql : sentSql("外部接口_执行语句")) EXPECT_LT(sql.size(), 1000u);
}

TEST_F(VoteCommand, OnceOnlyBallotRefusesASecondVoteEvenForOtherOptions) {
  const std::int32_t id = ballot({.投票类型 = "多选", .可否重复投票 = "不重复"});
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
  const std::int32_t id = ballot({.接收人员 = ",12,", .可否重复投票 = "不重复"});
  option(id, 1, "a");
  host.db().exec("UPDATE ballot_person SET `投票人`='112,5' WHERE `关联id`=" + std::to_string(id));
  vote(id, {1});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010"}));
  EXPECT_EQ(ballotVoters(id), "112,5,12");
}

TEST_F(VoteCommand, RepeatedVotingAppendsTheNumberAgain) {
  const std::int32_t id = ballot({.可否重复投票 = "重复"});
  option(id, 1, "a");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    press(w, kVote);
    press(w, kVote);
    // Nothing is refreshed: the tick stays.
    EXPECT_TRUE(grid(w).isChecked(1, 0));
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010", "001_077_00010"}));
  EXPECT_EQ(optionVoters(id, 1), "1001,1001");
  EXPECT_EQ(ballotVoters(id), "1001,1001");
}

// A write that fails is no vote: no thanks, and no list holds the employee. The module cannot
// tell a refused write from one whose reply was lost, so it says the outcome is unknown.
TEST_F(VoteCommand, AFailedWriteShowsNoThanksAndLeavesEveryListAsItWas) {
  const std::int32_t id = ballot({.投票类型 = "多选"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o");
  oahost::testing::injectFailure("update ballot_poll");
  vote(id, {1, 3});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00017"}));
  EXPECT_EQ(optionVoters(id, 1), "");
  EXPECT_EQ(optionVoters(id, 3), "");
  EXPECT_EQ(ballotVoters(id), "");
}

// The write went through but its count of changed rows is lost: neither thanks nor a refusal.
TEST_F(VoteCommand, AnUnreadableRowCountShowsNoThanks) {
  for (const char* repeat : {"重复", "不重复"}) {
    oahost::testing::clearJournal();
    const std::int32_t id = ballot({.可否重复投票 = repeat});
    option(id, 1, "a");
    oahost::testing::injectFailure("ROW_COUNT()", 1);
    vote(id, {1});
    EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00017"})) << repeat;
    EXPECT_EQ(ballotVoters(id), "1001") << repeat;
  }
}

// Options removed by an editor meanwhile: nothing is recorded, so nothing is thanked.
TEST_F(VoteCommand, AVoteThatChangesNoRowShowsNoThanks) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  vote(id, {1}, [&] { host.db().exec("DELETE FROM ballot_poll WHERE `关联id`=" + std::to_string(id)); });
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(ballotVoters(id), "");
}

TEST_F(VoteCommand, AnUnreadableServerTimeRefusesTheVote) {
  const std::int32_t id = ballot({.结束时间 = "2099-12-31 00:00:00.000"});
  option(id, 1, "a");
  oahost::testing::setServerTime("不是时间");
  vote(id, {1});
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00015"}));
  EXPECT_EQ(optionVoters(id, 1), "");
}

TEST_F(VoteCommand, AFailedBallotQueryEndsWithoutAMessage) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  vote(id, {1}, [] { oahost::testing::injectFailure("select * from ballot_initiate"); });
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(optionVoters(id, 1), "");
}

TEST_F(VoteCommand, ReportsItsLocationAtTheStartAndAfterEachHostCall) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  vote(id, {1}, [] { oahost::testing::clearJournal(); });
  std::vector<std::string> calls;
  for (const auto& call : oahost::testing::journal()) {
    if (call.function == "外部接口_错误报告" && call.arguments[0] == "001_qx_公共接口_2001_003") continue;
    calls.push_back(call.function == "外部接口_错误报告" ? call.arguments[0] : call.function);
  }
  const std::string r = "001_077_2004_020";
  EXPECT_EQ(calls, (std::vector<std::string>{"001_077_2004_018", r, "外部接口_多项查询", r, "外部接口_取服务器时间",
                                             "外部接口_执行语句", r, "外部接口_单项查询", r, "外部接口_信息框", r}));
}

}  // namespace
}  // namespace vote::testing
