// The ballot list: who sees which ballot, validity by date, left-out titles and the
// preselection of the latest ballot.
#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "ui/manager/BallotList.h"

namespace vote::testing {
namespace {

class BallotList : public ManagerTest {};

// Numbers are stored between commas, which keeps them whole: ,13, does not match department 3, and
// ,11001, does not match employee 1001. 自己发起 is listed because 1001 initiated it, although only
// 1002 receives it. 两者皆是 matches by department and by person but appears once.
TEST_F(BallotList, ListsBallotsAddressedToTheEmployeeTheDepartmentOrInitiatedOnce) {
  host.employee("1001", "张三", "3");
  host.employee("1013", "李四", "13");
  ballot({.投票名称 = "部门3", .接收部门 = ",3,", .接收人员 = ""});
  ballot({.投票名称 = "部门13", .接收部门 = ",13,", .接收人员 = ""});
  ballot({.投票名称 = "自己发起", .投票发起人 = "1001", .接收人员 = ",1002,"});
  ballot({.投票名称 = "两者皆是", .接收部门 = ",3,", .接收人员 = ",1001,"});
  ballot({.投票名称 = "长号码", .接收人员 = ",11001,1002,"});
  ballot({.投票名称 = "点名", .接收人员 = ",1002,1001,"});
  open([](toolkit::Window& w) {
    EXPECT_EQ(titles(w), (std::vector<std::string>{"部门3", "自己发起", "两者皆是", "点名"}));
  });
  // The employee and the callback are set before the second window is shown, because its list is
  // filled and checked inside showModal.
  callContext().employee = "1013";
  host.windows().onShown("VoteManagerWindow",
                         [](toolkit::Window& w) { EXPECT_EQ(titles(w), (std::vector<std::string>{"部门13"})); });
  VoteManagerWindow second;
  second.showModal();
  // The titles are checked inside callbacks, so a window that never opened would go unnoticed
  // without this count.
  EXPECT_EQ(host.windows().shownCount("VoteManagerWindow"), 2);
}

TEST_F(BallotList, EntriesCarryTheBallotIdAndNothingIsSelectedOutsideRefresh) {
  const std::int32_t first = ballot({.投票名称 = "甲"});
  const std::int32_t second = ballot({.投票名称 = "乙"});
  open([&](toolkit::Window& w) {
    ASSERT_EQ(list(w).entryCount(), 2);
    EXPECT_EQ(list(w).entryValue(0), first);
    EXPECT_EQ(list(w).entryValue(1), second);
    EXPECT_EQ(list(w).selectedIndex(), -1);
  });
}

struct ValidityRow {
  const char* name;
  const char* closing;
  const char* status;
};

class Validity : public BallotList, public ::testing::WithParamInterface<ValidityRow> {};

// The start lies in 2027, after the server's clock, and still the status depends on the closing
// date alone.
TEST_P(Validity, ComparesDatesOnly) {
  // The server's clock stands at 2026-12-23 09:30.
  ballot({.起始时间 = "2027-01-10 08:00:00.000", .结束时间 = GetParam().closing});
  open([](toolkit::Window& w) { EXPECT_EQ(list(w).entryText(0, 1), GetParam().status); });
}

// Closing at 00:00 today is earlier than 09:30 but counts as 有效, as the day is the same; one
// millisecond before midnight yesterday is 无效. A time without milliseconds is read too, and a text
// that is no date counts as closed.
INSTANTIATE_TEST_SUITE_P(Closing, Validity,
                         ::testing::Values(ValidityRow{"today_early", "2026-12-23 00:00:00.000", "有效"},
                                           ValidityRow{"today_late", "2026-12-23 23:59:59.999", "有效"},
                                           ValidityRow{"tomorrow", "2026-12-24 00:00:00.000", "有效"},
                                           ValidityRow{"yesterday_late", "2026-12-22 23:59:59.999", "无效"},
                                           ValidityRow{"last_year", "2025-12-23 09:30:00.000", "无效"},
                                           ValidityRow{"server_form", "2026-12-23 18:00:00", "有效"},
                                           ValidityRow{"unreadable", "年底", "无效"}),
                         vote::testing::RowName());

// Without the server's date no ballot can be shown as open, however late it closes.
TEST_F(BallotList, AnUnreadableServerTimeListsEveryBallotAsClosed) {
  ballot({.结束时间 = "2099-12-31 00:00:00.000"});
  oahost::testing::setServerTime("服务器时间不可读");
  open([](toolkit::Window& w) { EXPECT_EQ(list(w).entryText(0, 1), "无效"); });
}

// Three ballots, two calls: the blank title costs no call, and the time is fetched anew for each
// remaining row.
TEST_F(BallotList, AsksTheServerTimeOncePerListedRow) {
  ballot({.投票名称 = "甲"});
  ballot({.投票名称 = "  "});
  ballot({.投票名称 = "乙"});
  open([](toolkit::Window&) {});
  EXPECT_EQ(oahost::testing::journalOf("外部接口_取服务器时间").size(), 2u);
}

// A title made up of blanks alone is left out, the full-width blank included. A title with other
// text is shown untrimmed.
TEST_F(BallotList, LeavesOutBlankTitlesAndKeepsALeadingBlank) {
  ballot({.投票名称 = "  "});
  ballot({.投票名称 = ""});
  ballot({.投票名称 = " 前导空格"});
  ballot({.投票名称 = "　"});
  open([](toolkit::Window& w) { EXPECT_EQ(titles(w), (std::vector<std::string>{" 前导空格"})); });
}

struct PreselectRow {
  const char* name;
  const char* mode;
  int latest;    // index of the ballot made the latest id; -1 for an id that is not listed
  int ballots;   // how many listed ballots
  int selected;  // expected selected index
};

class Preselection : public BallotList, public ::testing::WithParamInterface<PreselectRow> {};

TEST_P(Preselection, SelectsTheLatestBallotOrTheFirstEntry) {
  const PreselectRow& row = GetParam();
  std::vector<std::int32_t> ids;
  for (int i = 0; i < row.ballots; ++i) ids.push_back(ballot({.投票名称 = "投票" + std::to_string(i)}));
  callContext().editorMode = row.mode;
  callContext().latestBallotId = row.latest >= 0 ? ids.at(row.latest) : 999999;
  open([&](toolkit::Window& w) {
    EXPECT_EQ(list(w).selectedIndex(), row.selected);
    // The selection shows the ballot, as a click does.
    if (row.selected >= 0) {
      // The list shows the ballots in the order they were created, so its index also picks the
      // right entry of ids.
      EXPECT_EQ(callContext().currentBallotId, ids.at(row.selected));
    }
  });
}

// Only 刷新 preselects. With three ballots and the third as latest, index 2 is selected; a latest id
// that is not listed falls back to index 0, and an empty list gives -1. In the last two cases the
// latest ballot is listed at index 1 and still nothing is selected.
INSTANTIATE_TEST_SUITE_P(Modes, Preselection,
                         ::testing::Values(PreselectRow{"latest_listed", "刷新", 2, 3, 2},
                                           PreselectRow{"latest_not_listed", "刷新", -1, 3, 0},
                                           PreselectRow{"empty_list", "刷新", -1, 0, -1},
                                           PreselectRow{"other_mode", "发起投票", 1, 3, -1},
                                           PreselectRow{"no_mode", "", 1, 3, -1}),
                         vote::testing::RowName());

TEST_F(BallotList, AFailedListQueryLeavesTheListEmptyWithoutAMessage) {
  ballot({});
  oahost::testing::injectFailure("select DISTINCT");
  open([](toolkit::Window& w) { EXPECT_EQ(list(w).entryCount(), 0); });
  EXPECT_TRUE(messages().empty());
  EXPECT_TRUE(host.windows().messageBoxes().empty());
}

// When the lookup fails, {wrong} takes the place of the department number. That matches no stored
// department, so 部门3 drops out, while 点名 is still found through its recipients.
TEST_F(BallotList, AFailedDepartmentLookupMatchesNoDepartment) {
  host.employee("1001", "张三", "3");
  ballot({.投票名称 = "部门3", .接收部门 = ",3,", .接收人员 = ""});
  ballot({.投票名称 = "点名"});
  oahost::testing::injectFailure("select * from `personnel_file`");
  open([](toolkit::Window& w) { EXPECT_EQ(titles(w), (std::vector<std::string>{"点名"})); });
  const auto queries = sentSql("外部接口_多项查询");
  const auto listQuery = std::find_if(queries.begin(), queries.end(),
                                      [](const std::string& q) { return q.find("DISTINCT") != std::string::npos; });
  // Other queries go through the same call, so the list query is picked out by its DISTINCT;
  // stopping here avoids dereferencing the end iterator.
  ASSERT_NE(listQuery, queries.end());
  EXPECT_NE(listQuery->find("LOCATE(',{wrong},',`接收部门`)"), std::string::npos) << *listQuery;
}

}  // namespace
}  // namespace vote::testing
