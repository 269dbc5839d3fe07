// The host's reports against the real server: the counts equal the module's tally window for
// named and anonymous ballots, an anonymous ballot's report and CSV name no voter, the CSV reads
// back as the result, a reminder reaches exactly the addressees who have not voted, and "needs
// my vote" holds exactly the open ballots addressed to the employee that the employee has not
// voted on.
#include <gtest/gtest.h>

#include <QApplication>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "oahost/app/ModuleLibrary.h"
#include "oahost/report/HomeLists.h"
#include "oahost/report/ReportStore.h"
#include "oahost/report/ResultCsv.h"
#include "oahost/testing/Testing.h"
#include "tests/support/HostSession.h"
#include "tests/support/ManagerDriver.h"
#include "tests/support/ShownWindows.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Grid.h"

namespace {

using vote::testing::BallotRow;

// Each test writes ballots and votes as plain table rows, then reads them back through the report
// functions and compares the outcome with the module's window or with a worked-out answer.
// Department 10 holds 1001 to 1004, department 20 holds 1005 and department 30 holds 1009, who
// starts ballots unless a test names someone else. Votes are stored twice, per option and per
// ballot, so a test that casts votes on options has to fill both.
class ResultServerTest : public ::testing::Test {
 protected:
  ResultServerTest() {
    for (const char* number : {"1001", "1002", "1003", "1004"})
      host.employee(number, std::string("员工") + number, "10");
    host.employee("1005", "员工1005", "20");
    host.employee("1009", "发起人", "30");
    // 1001 holds one right more than 1009, so the tests can tell what a right allows from what
    // starting a ballot allows.
    host.grant("1001", "077", ",01,02,03,");
    host.grant("1009", "077", ",01,03,");
  }
  // Runs before the members are destroyed, so windows close while the application and the database
  // session still exist.
  ~ResultServerTest() override {
    for (toolkit::Window* w : toolkit::Window::openWindows()) w->destroy();
    toolkit::processEvents();
    oahost::testing::reset();
  }

  // A date around the server's today, in the stored form.
  std::string day(int offset) {
    // Takes the server's clock, not the test machine's, because whether a ballot is open is judged
    // by the server's time.
    const text::OleDate now = text::toDateTime(oahost::report::serverNow(host.db().connection()));
    // One unit is one day, so 0.5 puts the result at noon. Offset -1 therefore lies 12 to 36 hours
    // back and offset 1 as far ahead, which keeps ballots clearly open or closed at whatever hour
    // the test runs.
    return text::formatDateTime(text::datePart(now) + offset + 0.5);
  }

  // Departments and employees are lists with a comma at both ends, such as ",10,"; an empty string
  // addresses nobody by that route. The ballot runs from yesterday noon to noon in three days.
  std::int32_t openBallot(const std::string& named, const std::string& departments, const std::string& employees,
                          const std::string& initiator = "1009") {
    BallotRow row;
    row.是否记名 = named;
    row.接收部门 = departments;
    row.接收人员 = employees;
    row.投票发起人 = initiator;
    row.起始时间 = day(-1);
    row.结束时间 = day(3);
    return host.ballot(row);
  }
  // Replaces the ballot's whole voter list, which has no outer commas, and leaves the voters
  // stored with the options as they are.
  void voted(std::int32_t id, const std::string& voters) {
    host.db().exec("UPDATE ballot_person SET `投票人`='" + voters + "' WHERE `关联id`=" + std::to_string(id));
  }

  // The module's tally window for the ballot, opened as a holder of the tally right: option
  // number → the count it shows.
  std::map<std::string, std::string> tallyCounts(std::int32_t id) {
    // Drives the real windows: the export opens the manager window, the hook presses its view
    // button, and the tally window that follows is read. Both window settings must be in place
    // before the export is called. The tally window stays open afterwards, so the caller has to
    // close it before asking again.
    oahost::app::ModuleLibrary module;
    std::string error;
    EXPECT_TRUE(module.load(VOTE_MODULE_FILE, error)) << error;
    std::map<std::string, std::string> counts;
    host.windows().keepOpen("VoteTallyWindow");
    host.windows().onShown("VoteManagerWindow", [](toolkit::Window& manager) {
      vote::testing::ManagerDriver(manager).press(vote::testing::kView);
    });
    module.外部接口_最新投票(host.handle(), host.gb("1001"), host.gb("077"), id);
    for (toolkit::Window* window : toolkit::Window::openWindows()) {
      if (window->name() != "VoteTallyWindow") continue;
      auto* grid = window->findAs<toolkit::Grid>("查看投票高级表格");
      // Row 0 holds the headings; column 0 is the option number and column 2 its count.
      for (int row = 1; row < grid->rowCount(); ++row) counts[grid->cellText(row, 0)] = grid->cellText(row, 2);
    }
    return counts;
  }

  // Reads the ballot as the given employee sees it. ASSERT cannot be used in a function that
  // returns a value, so an invisible ballot records a failure and gives an empty result.
  oahost::report::BallotResult result(std::int32_t id, const std::string& employee = "1001") {
    MYSQL* connection = host.db().connection();
    std::optional<oahost::report::BallotFacts> facts = oahost::report::visibleBallot(connection, employee, id);
    EXPECT_TRUE(facts.has_value());
    if (!facts) return {};
    return oahost::report::computeResult(*facts, oahost::report::membersOf(connection, *facts));
  }

  // Declaration order matters: QApplication refers to argc and argv, and the session is built
  // after the application and destroyed before it.
  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
  vote::testing::HostSession host;
};

TEST_F(ResultServerTest, CountsEqualTheTallyWindowForNamedAndAnonymousBallots) {
  for (const std::string named : {"记名", "不记名"}) {
    SCOPED_TRACE(named);
    const std::int32_t id = openBallot(named, ",10,", ",1005,");
    // Options are stored out of order and 1002 appears twice, so the test also covers sorting and
    // repeated voters.
    host.option(id, 2, "乙", "1002,1003,1002");
    host.option(id, 1, "甲", "1001");
    host.option(id, 3, "丙", "");
    voted(id, "1001,1002,1003,1002");
    std::map<std::string, std::string> tally = tallyCounts(id);
    ASSERT_EQ(tally.size(), 3u);
    const oahost::report::BallotResult shown = result(id);
    ASSERT_EQ(shown.options.size(), 3u);
    for (std::size_t i = 0; i < shown.options.size(); ++i) {
      EXPECT_EQ(shown.options[i].number, std::to_string(i + 1));
      // Compared with what the window shows, not with a fixed number, so the report has to treat
      // the repeated 1002 just as the module does.
      EXPECT_EQ(std::to_string(shown.options[i].votes), tally[shown.options[i].number]);
      EXPECT_NEAR(shown.options[i].share, double(shown.options[i].voters) / shown.voters, 1e-9);
    }
    // The ballot's list has four entries but three people, since 1002 is counted once.
    EXPECT_EQ(shown.voters, 3);
    // 1001–1004 of department 10 and 1005 by name; 1001, 1002 and 1003 voted.
    EXPECT_EQ(shown.addressed, 5);
    EXPECT_EQ(shown.addressedVoted, 3);
    EXPECT_NEAR(shown.turnout, 3.0 / 5, 1e-9);
    // tallyCounts reads every open tally window, so the one from this pass must be gone before the
    // next ballot is opened.
    for (toolkit::Window* w : toolkit::Window::openWindows()) w->destroy();
    toolkit::processEvents();
  }
}

TEST_F(ResultServerTest, AnAnonymousBallotsReportAndCsvHoldNoVoter) {
  const std::int32_t id = openBallot("不记名", "", ",1001,1002,1003,");
  host.option(id, 1, "甲", "1002,1003");
  host.option(id, 2, "乙", "");
  voted(id, "1002,1003");
  MYSQL* connection = host.db().connection();
  std::optional<oahost::report::BallotFacts> facts = oahost::report::visibleBallot(connection, "1001", id);
  ASSERT_TRUE(facts);
  // Even a holder of the tally right gets no voter of an anonymous ballot.
  const oahost::report::ResultAccess access = oahost::report::accessFor("1001", ",01,02,03,", *facts);
  // The counts stay visible; only the identities are withheld.
  EXPECT_TRUE(access.counts);
  // The restriction comes before the table is built, so the CSV is made from the reduced result.
  const oahost::report::BallotResult shown = oahost::report::restricted(result(id), access);
  for (const auto& option : shown.options) EXPECT_TRUE(option.voterNumbers.empty());
  const std::map<std::string, std::string> names = oahost::report::namesOf(connection, {"1002", "1003"});
  const std::string csv = oahost::report::toCsv(
      oahost::report::resultTable(shown, [&](const std::string& number) { return names.at(number); }));
  // Looks for numbers and names alike, since either would identify a voter.
  for (const char* voter : {"1002", "1003", "员工1002", "员工1003"})
    EXPECT_EQ(csv.find(voter), std::string::npos) << voter;
}

TEST_F(ResultServerTest, TheCsvReadBackEqualsTheResult) {
  const std::int32_t id = openBallot("记名", ",10,", "");
  // The first title begins like a spreadsheet formula and contains quotes, the second contains a
  // comma: the cases where a plain join would not read back.
  host.option(id, 1, "=HYPERLINK(\"x\")", "1001,1002");
  host.option(id, 2, "午饭, 晚饭", "1003");
  voted(id, "1001,1002,1003");
  MYSQL* connection = host.db().connection();
  const oahost::report::BallotResult shown = result(id);
  const std::map<std::string, std::string> names = oahost::report::namesOf(connection, {"1001", "1002", "1003"});
  const oahost::report::Table table =
      oahost::report::resultTable(shown, [&](const std::string& number) { return names.at(number); });
  const std::string csv = oahost::report::toCsv(table);
  // The file carries an apostrophe before the equals sign so that a spreadsheet takes the cell as
  // text; parseCsv removes it again, as the comparison with the table shows.
  EXPECT_NE(csv.find("'=HYPERLINK"), std::string::npos);
  const oahost::report::Table read = oahost::report::parseCsv(csv);
  EXPECT_EQ(read, table);
  ASSERT_GE(read.size(), 3u);
  // Shares are taken of the three who voted, not of the four addressed: 2 of 3 is 66.7% and 1 of 3
  // is 33.3%.
  EXPECT_EQ(read[1], (std::vector<std::string>{"1", "=HYPERLINK(\"x\")", "2", "2", "66.7%", "员工1001,员工1002"}));
  EXPECT_EQ(read[2], (std::vector<std::string>{"2", "午饭, 晚饭", "1", "1", "33.3%", "员工1003"}));
  // The last row is the turnout, here 3 of the 4 people in department 10.
  EXPECT_EQ(read.back(), (std::vector<std::string>{"参与率", oahost::report::percent(shown.turnout)}));
}

TEST_F(ResultServerTest, AReminderReachesExactlyTheAddresseesWhoHaveNotVoted) {
  // Department 10 (1001–1004) and 1005 by name; 1002 and 1009 (not addressed) voted.
  const std::int32_t id = openBallot("不记名", ",10,", ",1005,1002,");
  host.option(id, 1, "甲", "1002,1009");
  voted(id, "1002,1009");
  std::string reason;
  // 1001 holds every right granted here but did not start the ballot; the refusal must give a
  // reason and write no notification.
  EXPECT_FALSE(oahost::report::remindNonVoters(host.handle(), "1001", id, reason).has_value());
  EXPECT_FALSE(reason.empty());
  EXPECT_EQ(host.db().scalar("SELECT COUNT(*) FROM host_notifications"), "0");

  std::optional<int> reminded = oahost::report::remindNonVoters(host.handle(), "1009", id, reason);
  ASSERT_TRUE(reminded.has_value()) << reason;
  // 1002 is addressed twice but is one person, so five are addressed. Taking away 1002, who voted,
  // leaves four; 1009's vote changes nothing because 1009 is not an addressee.
  EXPECT_EQ(*reminded, 4);
  EXPECT_EQ(host.db().scalar("SELECT GROUP_CONCAT(`接收人` ORDER BY `接收人`) FROM host_notifications WHERE `投票id`=" +
                             std::to_string(id)),
            "1001,1003,1004,1005");
  EXPECT_EQ(host.db().scalar("SELECT COUNT(DISTINCT `发送人`) FROM host_notifications"), "1");
}

TEST_F(ResultServerTest, NeedsMyVoteHoldsExactlyTheOpenBallotsAddressedToMeNotVotedOn) {
  const std::int32_t byNumber = openBallot("记名", "", ",1001,");
  const std::int32_t byDepartment = openBallot("记名", ",10,", "");
  // Sent to a department 1001 is not in, but started by 1001, which is enough for it to be
  // expected in the list.
  const std::int32_t mine = openBallot("记名", ",20,", "", "1001");
  const std::int32_t votedOn = openBallot("记名", "", ",1002,1001,");
  voted(votedOn, "1002,1001");
  openBallot("记名", ",20,", ",1002,");          // not for me
  openBallot("记名", ",110,", ",11001,10011,");  // numbers that only contain mine
  // Ended yesterday without 1001's vote, so it belongs in neither list; the one after it has not
  // begun.
  BallotRow closed;
  closed.接收人员 = ",1001,";
  closed.起始时间 = day(-9);
  closed.结束时间 = day(-1);
  host.ballot(closed);
  BallotRow future;
  future.接收部门 = ",10,";
  future.起始时间 = day(1);
  future.结束时间 = day(5);
  host.ballot(future);

  MYSQL* connection = host.db().connection();
  std::optional<std::vector<oahost::report::BallotFacts>> visible = oahost::report::visibleBallots(connection, "1001");
  ASSERT_TRUE(visible);
  // Judged by the same server clock that day() used for the ballots' dates.
  const oahost::report::MyBallots lists =
      oahost::report::myBallots(*visible, "1001", text::toDateTime(oahost::report::serverNow(connection)));
  std::set<std::int32_t> needs, done;
  for (const auto& b : lists.needsMyVote) needs.insert(b.id);
  for (const auto& b : lists.voted) done.insert(b.id);
  // Whole sets are compared, so a ballot too many fails just as a missing one does.
  EXPECT_EQ(needs, (std::set<std::int32_t>{byNumber, byDepartment, mine}));
  EXPECT_EQ(done, (std::set<std::int32_t>{votedOn}));
}

TEST_F(ResultServerTest, InboxShowsMyNotificationsUnreadUntilOpened) {
  const std::int32_t id = openBallot("记名", "", ",1001,1002,");
  std::string reason;
  ASSERT_TRUE(oahost::report::remindNonVoters(host.handle(), "1009", id, reason)) << reason;
  MYSQL* connection = host.db().connection();
  std::optional<std::vector<oahost::report::Notification>> mine = oahost::report::inbox(connection, "1001");
  ASSERT_TRUE(mine);
  // The reminder went to 1001 and 1002, yet each inbox holds only its owner's copy.
  ASSERT_EQ(mine->size(), 1u);
  EXPECT_EQ((*mine)[0].ballotId, id);
  EXPECT_EQ((*mine)[0].senderName, "发起人");
  EXPECT_FALSE((*mine)[0].read);
  // Another employee cannot mark it read; its recipient can.
  EXPECT_TRUE(oahost::report::markRead(connection, (*mine)[0].id, "1002"));
  // The call for 1002 reports success although it changed nothing, so the inbox has to be read
  // again to see the effect.
  EXPECT_FALSE(oahost::report::inbox(connection, "1001")->front().read);
  EXPECT_TRUE(oahost::report::markRead(connection, (*mine)[0].id, "1001"));
  EXPECT_TRUE(oahost::report::inbox(connection, "1001")->front().read);
}

}  // namespace
