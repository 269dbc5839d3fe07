#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "host/Skin.h"
#include "oahost/testing/Testing.h"
#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/Application.h"
#include "toolkit/Grid.h"
#include "toolkit/Window.h"
#include "ui/CallContext.h"
#include "ui/tally/ViewCommand.h"

namespace {

namespace host_testing = oahost::testing;
using Rows = vote::testing::Cells;

using vote::testing::tallyCells;

// The voters are employee numbers joined by commas; an empty text means nobody chose the option.
// The number is what the 序号 column shows.
struct Option {
  std::string text;
  int number;
  std::string voters;
};

class TallyTest : public vote::testing::ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    vote::CallContext& context = vote::callContext();
    // Cleared so that the flag a test reads later was written by its own run of the command.
    context.tallyNamedFlag.clear();
    context.closeGuard = {};
    host.employee("1001", "张三", "01");
    host.employee("1002", "李四", "01");
    host.employee("1003", "王五", "02");
    standIn.show(host.windows());
  }
  void TearDown() override {
    // Tally windows keep themselves alive until closed; let them go while the application runs.
    vote::testing::closeAllWindows();
    // Reset after the windows are closed, since the state can still hold the handle of a tally
    // that is now gone.
    vote::callContext().closeGuard = {};
  }

  // The ballot is stored first because its id ties the option rows to it. The named text goes in
  // unchanged, so a test can store values other than the two usual ones.
  int addBallot(const std::string& named, const std::vector<Option>& options) {
    const std::int32_t id = ballot({.投票名称 = "午餐", .是否记名 = named});
    for (const Option& o : options) option(id, o.number, o.text, o.voters);
    return id;
  }

  // Gives null when no tally is open, which the tests use to show that none was opened or that it
  // has closed.
  static toolkit::Window* tallyWindow() { return vote::testing::openWindow(vote::testing::kTallyWindow); }

  // Keeps the journal's order, so one comparison finds a missing, extra or misplaced call.
  static std::vector<std::string> functionsCalled() {
    std::vector<std::string> names;
    for (const host_testing::Call& call : host_testing::journal()) names.push_back(call.function);
    return names;
  }

  vote::testing::StandInManager standIn;
  // Bound to a member of standIn, so it must stay declared after it.
  toolkit::Window& manager = standIn.window;
};

const std::vector<std::string> kHeader{"序号", "内容", "人数", "人名"};

struct TallyRow {
  const char* name;
  std::string named;
  std::vector<Option> options;
  Rows expected;  // option rows after the header
};
void PrintTo(const TallyRow& row, std::ostream* out) { *out << row.name; }

// TallyTest already brings the GoogleTest base, so only the parameter interface is added;
// TestWithParam would bring that base in a second time.
class TallyRowsTest : public TallyTest, public ::testing::WithParamInterface<TallyRow> {};

TEST_P(TallyRowsTest, ShowsCountsAndNames) {
  const TallyRow& row = GetParam();
  const int ballot = addBallot(row.named, row.options);
  vote::tally::runViewCommand(manager, ballot);

  Rows expected{kHeader};
  expected.insert(expected.end(), row.expected.begin(), row.expected.end());
  EXPECT_EQ(tallyCells(), expected);
  // Only the exact text counts as named: "记名 " with a trailing space gives the anonymous flag and
  // blank names.
  const bool named = row.named == "记名";
  EXPECT_EQ(vote::callContext().tallyNamedFlag, named ? "记名" : "不记名");
  // Blank name cells alone would not show that the host was never asked for a voter's name.
  if (!named) {
    EXPECT_TRUE(host_testing::journalOf("外部接口_取登陆用户").empty());
  }
}

// Entries in the voters text are counted, not distinct people: "1001,1001" gives 2 and "张三,张三".
// The unknown 9999 in "1002,9999" still counts, and its empty name leaves the comma at the end of
// "李四,".
INSTANTIATE_TEST_SUITE_P(
    Ballots, TallyRowsTest,
    ::testing::Values(
        TallyRow{"NobodyChose", "记名", {{"米饭", 1, ""}}, {{"1", "米饭", "0", ""}}},
        TallyRow{"Anonymous",
                 "不记名",
                 {{"米饭", 1, "1001,1002"}, {"面条", 2, "1003"}},
                 {{"1", "米饭", "2", ""}, {"2", "面条", "1", ""}}},
        TallyRow{"AnyOtherValueIsAnonymous", "记名 ", {{"米饭", 1, "1001"}}, {{"1", "米饭", "1", ""}}},
        TallyRow{"NamedTwoVoters",
                 "记名",
                 {{"米饭", 1, "1001,1002"}, {"面条", 2, ""}},
                 {{"1", "米饭", "2", "张三,李四"}, {"2", "面条", "0", ""}}},
        TallyRow{"RepeatedVoteCountsTwice", "记名", {{"米饭", 1, "1001,1001"}}, {{"1", "米饭", "2", "张三,张三"}}},
        TallyRow{
            "UnknownVoterGivesWhatTheHostSays", "记名", {{"米饭", 1, "1002,9999"}}, {{"1", "米饭", "2", "李四,"}}}),
    vote::testing::RowName());

TEST_F(TallyTest, WithoutTheViewRightShowsTheHostMessageAndNoWindow) {
  vote::callContext().permission = ",01,03,";
  host_testing::scriptMessageAnswer("001_026_00004", 1);
  const int ballot = addBallot("记名", {{"米饭", 1, "1001"}});
  vote::tally::runViewCommand(manager, ballot);
  toolkit::processEvents();

  const std::vector<host_testing::Call> messages = host_testing::journalOf("外部接口_信息框");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].arguments.at(1), "001_026_00004");
  // The refusal comes before the ballot is read, so not even the first query is made.
  EXPECT_TRUE(host_testing::journalOf("外部接口_单项查询").empty());
  EXPECT_EQ(tallyWindow(), nullptr);
  EXPECT_EQ(host.windows().shownCount("VoteTallyWindow"), 0);
}

TEST_F(TallyTest, AFailedNamedQueryEndsSilently) {
  const int ballot = addBallot("记名", {{"米饭", 1, "1001"}});
  // Hits the first query, the one for 是否记名. The options query could still succeed, so its absence
  // from the journal shows that the command stopped here.
  host_testing::injectFailure("from ballot_initiate");
  vote::tally::runViewCommand(manager, ballot);
  EXPECT_EQ(tallyWindow(), nullptr);
  EXPECT_TRUE(host_testing::journalOf("外部接口_信息框").empty());
  EXPECT_TRUE(host_testing::journalOf("外部接口_多项查询").empty());
}

TEST_F(TallyTest, AFailedOptionsQueryLeavesTheHeaderRowAndTheWindowClosable) {
  const int ballot = addBallot("记名", {{"米饭", 1, "1001"}});
  // This query runs once the window exists, so unlike a failed first query it leaves a tally open
  // with only its header.
  host_testing::injectFailure("from ballot_poll");
  vote::tally::runViewCommand(manager, ballot);
  ASSERT_NE(tallyWindow(), nullptr);
  EXPECT_EQ(tallyCells(), Rows{kHeader});
  tallyWindow()->requestClose();
  EXPECT_EQ(tallyWindow(), nullptr);
}

TEST_F(TallyTest, SetUpCallsTheHostInOrderAndSizesTheGrid) {
  // One option with one voter, so the name lookup appears just once in the sequence.
  const int ballot = addBallot("记名", {{"米饭", 1, "1002"}});
  vote::tally::runViewCommand(manager, ballot);

  const std::vector<std::string> expected{"外部接口_错误报告",          "外部接口_单项查询",  "外部接口_错误报告",
                                          "外部接口_界面色_取背景颜色", "外部接口_错误报告",  "外部接口_多项查询",
                                          "外部接口_错误报告",          "外部接口_取登陆用户"};
  EXPECT_EQ(functionsCalled(), expected);
  const std::vector<host_testing::Call> reports = host_testing::journalOf("外部接口_错误报告");
  ASSERT_EQ(reports.size(), 4u);
  EXPECT_EQ(reports[0].arguments.at(0), "001_077_2004_005");
  // Report 0 precedes the 是否记名 query; reports 1 to 3 precede the background colour, the options
  // query and the name lookup, and share another code.
  for (std::size_t i = 1; i < reports.size(); ++i) EXPECT_EQ(reports[i].arguments.at(0), "001_077_2005_001");
  const host_testing::Call named = host_testing::journalOf("外部接口_单项查询").at(0);
  EXPECT_EQ(named.arguments.at(2), "是否记名");

  toolkit::Window* tally = tallyWindow();
  ASSERT_NE(tally, nullptr);
  EXPECT_EQ(tally->caption(), "查看投票");
  // The expected value is itself a host call, so this stays below the check of the call sequence.
  EXPECT_EQ(tally->backgroundColour(), host::外部接口_界面色_取背景颜色());
  auto* grid = tally->findAs<toolkit::Grid>("查看投票高级表格");
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->rect(), (toolkit::Rect{8, 8, 498, 341}));
  std::vector<int> widths;
  for (int c = 0; c < grid->columnCount(); ++c) widths.push_back(grid->columnWidth(c));
  EXPECT_EQ(widths, (std::vector<int>{50, 200, 50, 192}));
}

// The tally opens beside the manager, both stay usable, and after its set-up the window asks
// the host nothing: it is neither refreshed nor read back.
TEST_F(TallyTest, StaysOpenBesideTheManagerAndReadsNothingAfterSetUp) {
  const int ballot = addBallot("记名", {{"米饭", 1, "1001"}});
  vote::tally::runViewCommand(manager, ballot);
  toolkit::Window* tally = tallyWindow();
  ASSERT_NE(tally, nullptr);
  // Copied while the window lives: after the close request the pointer must not be used, and the
  // handle can still be looked up.
  const toolkit::Handle tallyHandle = tally->handle();

  host_testing::clearJournal();
  // Goes straight to the database. A refreshed tally would now show 2 and "张三,李四" instead of 1 and
  // "张三".
  host.db().exec("UPDATE ballot_poll SET `投票人`='1001,1002'");
  for (int i = 0; i < 3; ++i) toolkit::processEvents();
  EXPECT_EQ(host.windows().shownCount("VoteTallyWindow"), 1);
  EXPECT_TRUE(manager.isOpen());
  EXPECT_TRUE(tally->isOpen());
  auto* grid = tally->findAs<toolkit::Grid>("查看投票高级表格");
  ASSERT_NE(grid, nullptr);
  // Row 0 is the header, so this types over the first option's count; the cell must still read 1.
  grid->userSetText(1, 2, "99");
  EXPECT_EQ(tallyCells(), (Rows{kHeader, {"1", "米饭", "1", "张三"}}));
  EXPECT_TRUE(host_testing::journal().empty());

  // A second view opens a second window with the new count; the first keeps what it showed.
  vote::tally::runViewCommand(manager, ballot);
  // The manager and two tallies; the newest is last.
  ASSERT_EQ(toolkit::Window::openWindows().size(), 3u);
  auto* second = toolkit::Window::openWindows().back()->findAs<toolkit::Grid>("查看投票高级表格");
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->cellText(1, 3), "张三,李四");
  EXPECT_EQ(grid->cellText(1, 2), "1");

  host_testing::clearJournal();
  tally->requestClose();
  EXPECT_EQ(toolkit::Window::fromHandle(tallyHandle), nullptr);
  toolkit::processEvents();
  EXPECT_TRUE(manager.isOpen());
  EXPECT_TRUE(host_testing::journal().empty());
}

TEST_F(TallyTest, TheGuardMovesToTheTallyAndEndsWithItsSetUp) {
  const int ballot = addBallot("不记名", {{"米饭", 1, "1001"}});
  vote::tally::runViewCommand(manager, ballot);
  toolkit::Window* tally = tallyWindow();
  ASSERT_NE(tally, nullptr);
  // A reference, so the checks read the live state and not a copy.
  const vote::CloseGuardState& guard = vote::callContext().closeGuard;
  EXPECT_EQ(guard.guardedWindow, tally->handle());
  EXPECT_EQ(guard.closeAllowed, 1);
  // The manager has its own procedure back: a close request closes it.
  manager.requestClose();
  EXPECT_FALSE(manager.isOpen());
}

TEST_F(TallyTest, OpensAndWorksWhenTheSkinGivesNoPaths) {
  host_testing::setSkinPathsEmpty(true);
  const int ballot = addBallot("记名", {{"米饭", 1, "1001,1003"}});
  vote::tally::runViewCommand(manager, ballot);
  EXPECT_EQ(tallyCells(), (Rows{kHeader, {"1", "米饭", "2", "张三,王五"}}));
  ASSERT_NE(tallyWindow(), nullptr);
  tallyWindow()->requestClose();
  EXPECT_EQ(tallyWindow(), nullptr);
}

}  // namespace
