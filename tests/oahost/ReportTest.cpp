// The host's result reports without a database: votes per option in option-number order,
// shares of the ballot's voters, turnout among the addressed, who may see what, and the CSV.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oahost/report/BallotResult.h"
#include "oahost/report/HomeLists.h"
#include "oahost/report/ResultCsv.h"
#include "tests/support/RowName.h"
#include "text/DateTime.h"

namespace {

using oahost::report::BallotFacts;
using oahost::report::DepartmentMembers;

// One ballot with its expected result. numbers, votes, voters and shares run in parallel, one
// entry per option in the order shown. votes counts entries and voters counts different people, so
// "1001,1001" is 2 votes from 1 voter.
struct ResultRow {
  const char* name;
  BallotFacts ballot;
  DepartmentMembers members;
  std::vector<std::string> numbers;  // option numbers in the order shown
  std::vector<int> votes;
  std::vector<int> voters;
  std::vector<double> shares;
  // ballotVoters is the divisor of the shares, addressed that of the turnout. addressedVoted can
  // be smaller than ballotVoters when someone voted without being addressed.
  int ballotVoters, addressed, addressedVoted;
};

// Fills a ballot that is always "记名"; tests that need the other kind overwrite named afterwards.
// ballotVoters is a list of its own and is not derived from the options, so a caller has to keep
// the two in agreement.
BallotFacts ballot(const std::string& type, const std::string& departments, const std::string& employees,
                   const std::string& initiator, std::vector<oahost::report::OptionFacts> options,
                   const std::string& ballotVoters) {
  BallotFacts facts;
  facts.id = 7;
  facts.title = "午餐";
  facts.type = type;
  facts.named = "记名";
  facts.departments = departments;
  facts.employees = employees;
  facts.initiator = initiator;
  facts.options = std::move(options);
  facts.ballotVoters = ballotVoters;
  return facts;
}

class Results : public ::testing::TestWithParam<ResultRow> {};

TEST_P(Results, CountsSharesAndTurnout) {
  const ResultRow& row = GetParam();
  const oahost::report::BallotResult result = oahost::report::computeResult(row.ballot, row.members);
  std::vector<std::string> numbers;
  std::vector<int> votes, voters;
  std::vector<double> shares;
  // The options are spread into plain vectors so that a failed comparison prints the whole column
  // and also reveals a wrong order.
  for (const auto& option : result.options) {
    numbers.push_back(option.number);
    votes.push_back(option.votes);
    voters.push_back(option.voters);
    shares.push_back(option.share);
  }
  EXPECT_EQ(numbers, row.numbers);
  EXPECT_EQ(votes, row.votes);
  EXPECT_EQ(voters, row.voters);
  // The loop below indexes both vectors by the same i, so their lengths must agree first.
  ASSERT_EQ(shares.size(), row.shares.size());
  // Shares such as 2.0 / 3 have no exact binary form, hence a tolerance instead of equality.
  for (std::size_t i = 0; i < shares.size(); ++i) EXPECT_NEAR(shares[i], row.shares[i], 1e-9) << i;
  EXPECT_EQ(result.voters, row.ballotVoters);
  EXPECT_EQ(result.addressed, row.addressed);
  EXPECT_EQ(result.addressedVoted, row.addressedVoted);
  // With nobody addressed the turnout must be 0, not the result of dividing by zero. In the first
  // row it is 3 of 4, 0.75.
  EXPECT_NEAR(result.turnout, row.addressed == 0 ? 0.0 : double(row.addressedVoted) / row.addressed, 1e-9);
}

// Shares are voters of the option over voters of the ballot. Two voters choosing 2 and 1 options
// give 1.0 and 0.5, so a multiple choice can pass 100 percent in sum; a repeated vote gives 1 / 1,
// not 2 / 1. Addressees are the department members joined with the named employees, each counted
// once: 1001, 1002, 1003 and 1005 make 4. An initiator outside that set who votes raises the
// voters to 2 but the addressed voters only to 1, a turnout of 0.5.
INSTANTIATE_TEST_SUITE_P(
    Report, Results,
    ::testing::Values(
        ResultRow{"single_choice_named_employees",
                  ballot("单选", "", ",1001,1002,1003,1004,", "1009",
                         {{"1", "甲", "1001,1002"}, {"2", "乙", "1003"}, {"3", "丙", ""}}, "1001,1002,1003"),
                  {},
                  {"1", "2", "3"},
                  {2, 1, 0},
                  {2, 1, 0},
                  {2.0 / 3, 1.0 / 3, 0},
                  3,
                  4,
                  3},
        ResultRow{
            "multiple_choice_shares_pass_100_percent",
            ballot("多选", "", ",1001,1002,", "1009", {{"1", "甲", "1001,1002"}, {"2", "乙", "1001"}}, "1001,1002"),
            {},
            {"1", "2"},
            {2, 1},
            {2, 1},
            {1.0, 0.5},
            2,
            2,
            2},
        ResultRow{"repeated_vote_counts_again_voter_once",
                  ballot("单选", "", ",1001,1002,", "1009", {{"1", "甲", "1001,1001"}, {"2", "乙", ""}}, "1001,1001"),
                  {},
                  {"1", "2"},
                  {2, 0},
                  {1, 0},
                  {1.0, 0},
                  1,
                  2,
                  1},
        ResultRow{
            "options_in_number_order_not_text_order",
            ballot("单选", "", ",1001,", "1009", {{"10", "十", ""}, {"2", "二", "1001"}, {"1", "一", ""}}, "1001"),
            {},
            {"1", "2", "10"},
            {0, 1, 0},
            {0, 1, 0},
            {0, 1.0, 0},
            1,
            1,
            1},
        ResultRow{"department_members_and_named_employee_counted_once",
                  ballot("单选", ",10,", ",1001,1005,", "1009", {{"1", "甲", "1001,1005"}}, "1001,1005"),
                  {{"10", {"1001", "1002", "1003"}}},
                  {"1"},
                  {2},
                  {2},
                  {1.0},
                  2,
                  4,
                  2},
        ResultRow{"initiator_not_addressed_is_no_addressee",
                  ballot("单选", ",10,", "", "1009", {{"1", "甲", "1009,1001"}}, "1009,1001"),
                  {{"10", {"1001", "1002"}}},
                  {"1"},
                  {2},
                  {2},
                  {1.0},
                  2,
                  2,
                  1},
        ResultRow{"initiator_addressed_counts",
                  ballot("单选", ",10,", "", "1001", {{"1", "甲", "1001"}}, "1001"),
                  {{"10", {"1001", "1002"}}},
                  {"1"},
                  {1},
                  {1},
                  {1.0},
                  1,
                  2,
                  1},
        ResultRow{"nobody_voted_nobody_addressed",
                  ballot("单选", ",", ",", "1009", {{"1", "甲", ""}}, ""),
                  {},
                  {"1"},
                  {0},
                  {0},
                  {0},
                  0,
                  0,
                  0}),
    vote::testing::RowName());

// counts says whether the employee may see the numbers of votes, names whether the voters behind
// them may be shown as well.
struct AccessRow {
  const char* name;
  std::string employee, rights, named;
  bool counts, names;
};

class Access : public ::testing::TestWithParam<AccessRow> {};

TEST_P(Access, CountsForInitiatorOrTallyRightNamesForTallyRightOnNamedBallots) {
  const AccessRow& row = GetParam();
  // The initiator is 1009 and the only voter 1001, so the rows can ask as either. The single vote
  // makes sure there is a voter number to hide.
  BallotFacts facts = ballot("单选", "", ",1001,", "1009", {{"1", "甲", "1001"}}, "1001");
  facts.named = row.named;
  const oahost::report::ResultAccess access = oahost::report::accessFor(row.employee, row.rights, facts);
  EXPECT_EQ(access.counts, row.counts);
  EXPECT_EQ(access.names, row.names);
  // The result is always computed in full, and restricted then removes what the access does not
  // allow.
  const oahost::report::BallotResult shown =
      oahost::report::restricted(oahost::report::computeResult(facts, {}), access);
  EXPECT_EQ(shown.options.empty(), !row.counts);
  // Without the right to the counts there are no options, and options[0] would read past the end.
  if (row.counts) {
    EXPECT_EQ(shown.options[0].voterNumbers.empty(), !row.names);
  }
}

// The right 02 opens the counts, and the names too if the ballot is named. 01 and 03 open nothing,
// and the initiator gets the counts without any right. "记名" is compared exactly, so a trailing
// blank makes the ballot anonymous, the more restrictive reading. "{wrong}", the answer of the
// rights service when it finds no row, grants nothing.
INSTANTIATE_TEST_SUITE_P(
    Report, Access,
    ::testing::Values(AccessRow{"initiator_without_right_counts_only", "1009", ",01,", "记名", true, false},
                      AccessRow{"tally_right_named_ballot_names", "1001", ",01,02,", "记名", true, true},
                      AccessRow{"tally_right_anonymous_ballot_no_names", "1001", ",02,", "不记名", true, false},
                      AccessRow{"tally_right_other_value_is_anonymous", "1001", ",02,", "记名 ", true, false},
                      AccessRow{"voter_without_right_sees_nothing", "1001", ",01,03,", "记名", false, false},
                      AccessRow{"no_rights_at_all", "1001", "{wrong}", "记名", false, false}),
    vote::testing::RowName());

struct GuardRow {
  const char* name;
  std::string cell, exported;
};

class CsvGuard : public ::testing::TestWithParam<GuardRow> {};

// Checks both directions: the guard as written, and parseCsv taking it off again, so that an
// exported table reads back unchanged.
TEST_P(CsvGuard, FormulaCellsGetAnApostropheAndReadBackAsTheyWere) {
  const GuardRow& row = GetParam();
  EXPECT_EQ(oahost::report::guardedCell(row.cell), row.exported);
  // The second cell keeps the line from being blank when the cell under test is empty.
  const oahost::report::Table table{{row.cell, "x"}};
  EXPECT_EQ(oahost::report::parseCsv(oahost::report::toCsv(table)), table);
}

// A cell that begins with an apostrophe gets another one. Without it "'=1" would be exported as it
// stands and read back as "=1". Only the first character decides, so the "=" inside "午餐 = 好"
// changes nothing.
INSTANTIATE_TEST_SUITE_P(Report, CsvGuard,
                         ::testing::Values(GuardRow{"equals", "=1+1", "'=1+1"}, GuardRow{"plus", "+1", "'+1"},
                                           GuardRow{"minus", "-2+3", "'-2+3"}, GuardRow{"at", "@SUM(A1)", "'@SUM(A1)"},
                                           GuardRow{"tab", "\t=1", "'\t=1"},
                                           GuardRow{"apostrophe_itself", "'=1", "''=1"},
                                           GuardRow{"plain_text", "午餐 = 好", "午餐 = 好"}, GuardRow{"empty", "", ""}),
                         vote::testing::RowName());

TEST(Csv, HasAByteOrderMarkAndQuotesWhatNeedsIt) {
  // One cell each for the characters that force quoting: the comma, the quote and the line break.
  const oahost::report::Table table{{"序号", "选项"}, {"1", "甲,乙"}, {"2", "说\"好\""}, {"3", "两\n行"}};
  const std::string csv = oahost::report::toCsv(table);
  // The UTF-8 byte order mark, by which spreadsheet programs recognise the encoding of the Chinese
  // text.
  EXPECT_EQ(csv.substr(0, 3), "\xEF\xBB\xBF");
  EXPECT_NE(csv.find("\"甲,乙\""), std::string::npos) << csv;
  // Quotes inside a quoted cell are doubled: 说"好" is written as "说""好""".
  EXPECT_NE(csv.find("\"说\"\"好\"\"\""), std::string::npos) << csv;
  // Reading back must drop the byte order mark, or the first header would differ, and must keep
  // the line break inside its cell instead of starting a new row.
  EXPECT_EQ(oahost::report::parseCsv(csv), table);
}

TEST(Csv, TableOfAResultHoldsVotersOnlyWhenTheResultDoes) {
  // The first option's title begins with "=" to show where the guard is applied: the table still
  // holds "=甲", since the apostrophe is added only when the CSV is written.
  BallotFacts facts =
      ballot("单选", "", ",1001,1002,", "1009", {{"1", "=甲", "1001"}, {"2", "乙", "1002"}}, "1001,1002");
  auto name = [](const std::string& number) { return "员工" + number; };
  oahost::report::Table named = oahost::report::resultTable(oahost::report::computeResult(facts, {}), name);
  EXPECT_EQ(named[0].back(), "投票人");
  // Number, title, votes, voters, share and names. One of two voters gives 50.0%, and the voter
  // number has passed through the name function.
  EXPECT_EQ(named[1], (std::vector<std::string>{"1", "=甲", "1", "1", "50.0%", "员工1001"}));
  // Only the kind of ballot changes. No access restriction is applied here, so the voters must
  // already be missing from an anonymous result.
  facts.named = "不记名";
  oahost::report::Table anonymous = oahost::report::resultTable(oahost::report::computeResult(facts, {}), name);
  EXPECT_EQ(anonymous[0].back(), "比例");
  // Searching for the number covers the names too, as "员工1001" contains it.
  EXPECT_EQ(oahost::report::toCsv(anonymous).find("1001"), std::string::npos);
}

// Seconds are cut off, not rounded: 09:30:59.999 stays 09:30. A bare date counts as midnight, and
// a text that is no time comes back unchanged.
TEST(HomeLists, TimesToTheMinute) {
  EXPECT_EQ(oahost::report::toMinute("2026-12-25 09:30:59.999"), "2026-12-25 09:30");
  EXPECT_EQ(oahost::report::toMinute("2026-12-25"), "2026-12-25 00:00");
  EXPECT_EQ(oahost::report::toMinute("不是时间"), "不是时间");
}

// opening and closing are stored texts, which may be unreadable; open is the answer expected on
// 2026-12-25.
struct OpenRow {
  const char* name;
  std::string opening, closing;
  bool open;
};

class OpenToday : public ::testing::TestWithParam<OpenRow> {};

TEST_P(OpenToday, StartedAndNotClosedByDates) {
  BallotFacts facts;
  facts.opening = GetParam().opening;
  facts.closing = GetParam().closing;
  // The moment asked about is 15:00, between the early closing at 08:00 and the late opening at
  // 23:00 in the rows, so a comparison by time of day would get both wrong.
  EXPECT_EQ(oahost::report::openOn(facts, text::makeDateTime(2026, 12, 25, 15, 0)), GetParam().open);
}

// Only dates count, and both ends are included: a ballot closing today at 08:00 is still open at
// 15:00, and one opening today at 23:00 is open already. One millisecond before midnight yesterday
// is closed. A closing time that cannot be read means closed, not open without end.
INSTANTIATE_TEST_SUITE_P(
    Report, OpenToday,
    ::testing::Values(OpenRow{"inside", "2026-12-01 00:00:00.000", "2026-12-31 00:00:00.000", true},
                      OpenRow{"closes_today_early", "2026-12-01 00:00:00.000", "2026-12-25 08:00:00.000", true},
                      OpenRow{"opens_today_late", "2026-12-25 23:00:00.000", "2026-12-31 00:00:00.000", true},
                      OpenRow{"closed_yesterday_late", "2026-12-01 00:00:00.000", "2026-12-24 23:59:59.999", false},
                      OpenRow{"opens_tomorrow", "2026-12-26 00:00:00.000", "2026-12-31 00:00:00.000", false},
                      OpenRow{"closing_unreadable", "2026-12-01 00:00:00.000", "bald", false}),
    vote::testing::RowName());

}  // namespace
