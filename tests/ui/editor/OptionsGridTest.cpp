// Adding and deleting option rows: where a row goes, the numbers after each change, and the
// row ids that an edited ballot's rows keep.
#include "tests/support/RowName.h"
#include "tests/ui/editor/EditorFixture.h"
#include "toolkit/Application.h"

namespace vote::testing {
namespace {

using OptionsGrid = EditorTest;

// One step on the grid: put the cursor on a row, then press a button.
struct Step {
  int cursorRow;
  const char* button;  // "添加超级按钮" or "删除超级按钮"
};

struct GridRow {
  const char* name;
  std::vector<Step> steps;
  std::vector<std::string> texts;  // column 1 afterwards
};

class NewBallotGrid : public EditorTest, public ::testing::WithParamInterface<GridRow> {};

TEST_P(NewBallotGrid, RowsGoBelowTheCursorAndNumbersRunFromOne) {
  openNew([](toolkit::Window& w) {
    toolkit::Grid& g = grid(w);
    for (int row = 1; row < g.rowCount(); ++row) g.setCellText(row, 1, "o" + std::to_string(row));
    for (const Step& step : GetParam().steps) {
      g.setCurrentCell(step.cursorRow, 1);
      click(w, step.button);
    }
    std::vector<std::string> numbers;
    for (std::size_t i = 1; i <= GetParam().texts.size(); ++i) numbers.push_back(std::to_string(i));
    EXPECT_EQ(gridColumn(w, 0), numbers);
    EXPECT_EQ(gridColumn(w, 1), GetParam().texts);
  });
  // Neither list is kept for a new ballot.
  EXPECT_TRUE(callContext().editor.optionIds.empty());
  EXPECT_TRUE(callContext().editor.removedOptionIds.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NewBallotGrid,
    ::testing::Values(
        GridRow{"append_after_last", {{4, "添加超级按钮"}}, {"o1", "o2", "o3", "o4", ""}},
        GridRow{"insert_below_row_two", {{2, "添加超级按钮"}}, {"o1", "o2", "", "o3", "o4"}},
        GridRow{"insert_then_delete_it", {{2, "添加超级按钮"}, {3, "删除超级按钮"}}, {"o1", "o2", "o3", "o4"}},
        GridRow{"cursor_on_header_inserts_first", {{0, "添加超级按钮"}}, {"", "o1", "o2", "o3", "o4"}},
        GridRow{"delete_on_header_does_nothing", {{0, "删除超级按钮"}}, {"o1", "o2", "o3", "o4"}},
        GridRow{"delete_row_one", {{1, "删除超级按钮"}}, {"o2", "o3", "o4"}},
        GridRow{"delete_all_then_add",
                {{1, "删除超级按钮"},
                 {1, "删除超级按钮"},
                 {1, "删除超级按钮"},
                 {1, "删除超级按钮"},
                 {0, "删除超级按钮"},
                 {0, "添加超级按钮"}},
                {""}}),
    vote::testing::RowName());

TEST_F(OptionsGrid, RowsAddedBelowTheVisibleOnesAreScrolledIntoSightAndTheCursorStays) {
  openNew([](toolkit::Window& w) {
    toolkit::Grid& g = grid(w);
    toolkit::processEvents();
    // Appending after the last row three times: the grid laid out for five rows then holds eight.
    for (int cursor = 4; cursor <= 6; ++cursor) {
      g.setCurrentCell(cursor, 1);
      click(w, "添加超级按钮");
      toolkit::processEvents();
      EXPECT_TRUE(g.isRowInSight(cursor + 1)) << "row " << cursor + 1;
      EXPECT_EQ(g.currentRow(), cursor);
    }
    EXPECT_EQ(g.rowCount(), 8);
  });
}

TEST_F(OptionsGrid, TypedNumbersAreOverwrittenByTheNextRenumbering) {
  openNew([](toolkit::Window& w) {
    grid(w).setCellText(1, 0, "99");
    grid(w).setCellText(3, 0, "x");
    grid(w).setCurrentCell(4, 1);
    click(w, "添加超级按钮");
    EXPECT_EQ(gridColumn(w, 0), (std::vector<std::string>{"1", "2", "3", "4", "5"}));
  });
}

TEST_F(OptionsGrid, EditedRowsKeepTheirIdsAndNewRowsCarryZero) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  option(id, 2, "b");
  option(id, 3, "c");
  std::vector<std::int32_t> stored;
  openEdit(id, "t", [&](toolkit::Window& w) {
    stored = callContext().editor.optionIds;
    ASSERT_EQ(stored.size(), 3u);
    toolkit::Grid& g = grid(w);
    // A new row below row 1: the ids of b and c move down with their rows.
    g.setCurrentCell(1, 1);
    click(w, "添加超级按钮");
    EXPECT_EQ(callContext().editor.optionIds, (std::vector<std::int32_t>{stored[0], 0, stored[1], stored[2]}));
    EXPECT_EQ(gridColumn(w, 1), (std::vector<std::string>{"a", "", "b", "c"}));
    EXPECT_EQ(gridColumn(w, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    // Deleting b records its id; deleting the new row records 0.
    g.setCurrentCell(3, 1);
    click(w, "删除超级按钮");
    g.setCurrentCell(2, 1);
    click(w, "删除超级按钮");
    EXPECT_EQ(callContext().editor.optionIds, (std::vector<std::int32_t>{stored[0], stored[2]}));
    EXPECT_EQ(callContext().editor.removedOptionIds, (std::vector<std::int32_t>{stored[1], 0}));
    EXPECT_EQ(gridColumn(w, 1), (std::vector<std::string>{"a", "c"}));
    // Appending after the last row puts 0 at the end.
    g.setCurrentCell(2, 1);
    click(w, "添加超级按钮");
    EXPECT_EQ(callContext().editor.optionIds, (std::vector<std::int32_t>{stored[0], stored[2], 0}));
  });
  // Nothing is written until the ballot is saved.
  EXPECT_EQ(count("ballot_poll", "`关联id`=" + std::to_string(id)), "3");
  EXPECT_TRUE(sentSql("外部接口_执行语句").empty());
}

TEST_F(OptionsGrid, ButtonsReportTheirLocationsAndTheRenumbering) {
  openNew([](toolkit::Window& w) {
    oahost::testing::clearJournal();
    grid(w).setCurrentCell(1, 1);
    click(w, "添加超级按钮");
    click(w, "删除超级按钮");
  });
  EXPECT_EQ(reportedLocations(),
            (std::vector<std::string>{"001_077_2001_002", "001_077_2001_004", "001_077_2001_003", "001_077_2001_004"}));
}

}  // namespace
}  // namespace vote::testing
