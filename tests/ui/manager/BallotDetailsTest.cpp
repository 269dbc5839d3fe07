// The ballot details: labels, content, options, and the two grid handlers.
#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"

namespace vote::testing {
namespace {

class BallotDetails : public ManagerTest {};

// One ballot is shown in full. Both times are cut to the day, so 2026-12-01 08:00:00.000 reads
// 2026-12-01. The ballot names no initiator itself; the name expected, 王五, belongs to the employee
// registered here as 1009.
TEST_F(BallotDetails, ShowsEveryLabelTheContentAndTheOptionRows) {
  host.employee("1009", "王五", "2");
  const std::int32_t id = ballot({.投票内容 = "去哪里？#2026-12-02 王五修改",
                                  .投票类型 = "多选",
                                  .是否记名 = "不记名",
                                  .可否重复投票 = "不重复",
                                  .起始时间 = "2026-12-01 08:00:00.000",
                                  .结束时间 = "2026-12-31 18:00:00.000"});
  option(id, 1, "海边");
  option(id, 2, "山里");
  option(id, 3, "城里");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    EXPECT_EQ(callContext().currentBallotId, id);
    EXPECT_EQ(caption(w, "投票方式透明标签"), "多选");
    EXPECT_EQ(caption(w, "可否重复投票透明标签"), "不重复");
    EXPECT_EQ(caption(w, "是否记名透明标签"), "不记名");
    EXPECT_EQ(caption(w, "起始时间透明标签"), "2026-12-01");
    EXPECT_EQ(caption(w, "结束时间透明标签"), "2026-12-31");
    EXPECT_EQ(caption(w, "投票发起人透明标签"), "王五");
    EXPECT_EQ(w.findAs<toolkit::EditBox>("投票内容编辑框")->text(), "去哪里？2026-12-02 王五修改");
    toolkit::Grid& g = grid(w);
    // Row 0 is the header, so three options make four rows. In the option rows column 0 holds the
    // tick, column 1 the number and column 2 the text.
    ASSERT_EQ(g.rowCount(), 4);
    for (int row = 1; row <= 3; ++row) {
      EXPECT_EQ(g.cellText(row, 1), std::to_string(row));
      EXPECT_FALSE(g.isChecked(row, 0));
    }
    EXPECT_EQ(g.cellText(1, 2), "海边");
    EXPECT_EQ(g.cellText(3, 2), "城里");
  });
}

struct ContentRow {
  const char* name;
  const char* stored;
  const char* shown;
};

class Content : public BallotDetails, public ::testing::WithParamInterface<ContentRow> {};

// 第1#项#日志 comes out as 第1项#日志: the first hash goes wherever it stands, even in the middle of the
// text, and a later one stays. Text without a hash is unchanged, and a line break survives.
TEST_P(Content, DropsOnlyTheFirstHash) {
  const std::int32_t id = ballot({.投票内容 = GetParam().stored});
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    EXPECT_EQ(w.findAs<toolkit::EditBox>("投票内容编辑框")->text(), GetParam().shown);
  });
}

INSTANTIATE_TEST_SUITE_P(Stored, Content,
                         ::testing::Values(ContentRow{"fresh", "正文#", "正文"},
                                           ContentRow{"with_log", "正文#日志", "正文日志"},
                                           ContentRow{"no_hash", "没有井号", "没有井号"},
                                           ContentRow{"typed_hash", "第1#项#日志", "第1项#日志"},
                                           ContentRow{"lines", "一\r\n二#", "一\r\n二"}),
                         vote::testing::RowName());

TEST_F(BallotDetails, AnEmptyInitiatorMakesNoNameCall) {
  const std::int32_t id = ballot({.投票发起人 = ""});
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    EXPECT_EQ(caption(w, "投票发起人透明标签"), "");
  });
  // Read after the window has closed, so a lookup at any moment while it was open would show up
  // here.
  EXPECT_TRUE(oahost::testing::journalOf("外部接口_取登陆用户").empty());
}

// A ballot is stored but not selected. The window has already queried with id 0, which matches no
// row, so the labels stay blank and the grid has its header only.
TEST_F(BallotDetails, StartsEmptyForBallotIdZeroBeforeTheListIsFilled) {
  ballot({});
  open([](toolkit::Window& w) {
    EXPECT_EQ(callContext().currentBallotId, 0);
    EXPECT_EQ(grid(w).rowCount(), 1);
    for (const char* label : {"投票方式透明标签", "可否重复投票透明标签", "是否记名透明标签", "起始时间透明标签",
                              "结束时间透明标签", "投票发起人透明标签"})
      EXPECT_EQ(caption(w, label), "") << label;
  });
  const auto queries = sentSql("外部接口_多项查询");
  // The two queries for id 0 must come first, the ballot before its options. More may follow, so
  // only a minimum is asked for; the ASSERT keeps the indexing below in range.
  ASSERT_GE(queries.size(), 2u);
  EXPECT_EQ(queries[0], "select * from ballot_initiate where `id`=0");
  EXPECT_EQ(queries[1], "select * from ballot_poll where `关联id`=0");
}

TEST_F(BallotDetails, SelectingAnotherBallotClearsTheTicksAndAFailedQueryEmptiesThePane) {
  const std::int32_t first = ballot({.投票名称 = "甲", .投票类型 = "多选"});
  option(first, 1, "a");
  option(first, 2, "b");
  const std::int32_t second = ballot({.投票名称 = "乙", .投票类型 = "单选"});
  option(second, 1, "c");
  open([&](toolkit::Window& w) {
    selectBallot(w, first);
    // This tick on row 1 must not carry over: the second ballot also has a row 1, and it has to
    // appear unticked.
    grid(w).userSetChecked(1, 0, true);
    selectBallot(w, second);
    EXPECT_EQ(grid(w).rowCount(), 2);
    EXPECT_FALSE(grid(w).isChecked(1, 0));
    EXPECT_EQ(caption(w, "投票方式透明标签"), "单选");
    // With the ballot query failing, the pane shows no ballot and the current id is 0, so that
    // nothing can be voted on a ballot other than the one selected.
    oahost::testing::injectFailure("select * from ballot_initiate where `id`=" + std::to_string(first));
    // The pane holds 乙's data at this point, so the failing selection has to clear it actively.
    selectBallot(w, first);
    EXPECT_EQ(callContext().currentBallotId, 0);
    for (const char* label : {"投票方式透明标签", "可否重复投票透明标签", "是否记名透明标签", "起始时间透明标签",
                              "结束时间透明标签", "投票发起人透明标签"})
      EXPECT_EQ(caption(w, label), "") << label;
    EXPECT_EQ(w.findAs<toolkit::EditBox>("投票内容编辑框")->text(), "");
    EXPECT_EQ(grid(w).rowCount(), 1);
  });
}

TEST_F(BallotDetails, AFailedOptionsQueryLeavesOnlyTheHeaderRow) {
  const std::int32_t id = ballot({.投票类型 = "多选"});
  option(id, 1, "a");
  // Only the options query fails, so the pane is filled in part: the type still shows, the stored
  // option does not.
  oahost::testing::injectFailure("select * from ballot_poll");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    EXPECT_EQ(grid(w).rowCount(), 1);
    EXPECT_EQ(caption(w, "投票方式透明标签"), "多选");
  });
}

struct UntickRow {
  const char* name;
  const char* type;
  bool firstStaysTicked;
};

class Untick : public BallotDetails, public ::testing::WithParamInterface<UntickRow> {};

// Row 1 is ticked, then row 3. Under 单选 the second tick clears row 1; under 多选 both stay. Row 2 is
// never ticked and must stay so.
TEST_P(Untick, SingleChoiceKeepsOnlyTheRowBeingWorkedOn) {
  const std::int32_t id = ballot({.投票类型 = GetParam().type});
  for (int n = 1; n <= 3; ++n) option(id, n, "选项" + std::to_string(n));
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    grid(w).userSetChecked(3, 0, true);
    EXPECT_EQ(grid(w).isChecked(1, 0), GetParam().firstStaysTicked);
    EXPECT_FALSE(grid(w).isChecked(2, 0));
    EXPECT_TRUE(grid(w).isChecked(3, 0));
  });
}

// The last case has a blank after 单选. That text does not count as single choice, so row 1 keeps
// its tick.
INSTANTIATE_TEST_SUITE_P(Types, Untick,
                         ::testing::Values(UntickRow{"single", "单选", false}, UntickRow{"multiple", "多选", true},
                                           UntickRow{"other_text", "单选 ", true}),
                         vote::testing::RowName());

TEST_F(BallotDetails, UntickChangesNothingWhenTheTypeQueryFails) {
  const std::int32_t id = ballot({.投票类型 = "单选"});
  option(id, 1, "a");
  option(id, 2, "b");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    grid(w).userSetChecked(1, 0, true);
    // Set after the selection and the first tick, so only the second tick meets the failure. Row 1
    // staying ticked shows that the handler queries the type again when a tick changes instead of
    // relying on what the pane already shows.
    oahost::testing::injectFailure("select * from ballot_initiate");
    grid(w).userSetChecked(2, 0, true);
    EXPECT_TRUE(grid(w).isChecked(1, 0));
    EXPECT_TRUE(grid(w).isChecked(2, 0));
  });
}

TEST_F(BallotDetails, OnlyTheTickColumnAcceptsInput) {
  const std::int32_t id = ballot({.投票类型 = "多选"});
  option(id, 1, "海边");
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    toolkit::Grid& g = grid(w);
    // Whether the grid is editable follows the current cell: no in columns 1 and 2, yes in column
    // 0. Text typed into the option's cell is refused and 海边 stays.
    g.setCurrentCell(1, 2);
    EXPECT_FALSE(g.isEditable());
    g.userSetText(1, 2, "改过");
    EXPECT_EQ(g.cellText(1, 2), "海边");
    g.setCurrentCell(1, 1);
    EXPECT_FALSE(g.isEditable());
    g.setCurrentCell(1, 0);
    EXPECT_TRUE(g.isEditable());
    g.userSetChecked(1, 0, true);
    EXPECT_TRUE(g.isChecked(1, 0));
  });
  const auto locations = reportedLocations();
  EXPECT_NE(std::find(locations.begin(), locations.end(), "001_077_2004_007"), locations.end());
}

}  // namespace
}  // namespace vote::testing
