// The manager's options grid with 30 options keeps its header row at the top, over its columns,
// when the options scroll down and sideways, and the cursor can still stand on the header row.
#include "tests/support/HeaderRowPicture.h"
#include "tests/ui/manager/ManagerFixture.h"

namespace vote::testing {
namespace {

class GridHeader : public ManagerTest {};

TEST_F(GridHeader, ThirtyOptionsKeepTheHeaderRowAtTheTop) {
  const std::int32_t id = ballot({.投票名称 = "年会节目"});
  for (int n = 1; n <= 30; ++n) option(id, n, "节目" + std::to_string(n));
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    toolkit::Grid& g = grid(w);
    ASSERT_EQ(g.rowCount(), 31);
    EXPECT_EQ(g.cellText(0, 1), "序号");
    EXPECT_EQ(g.cellText(0, 2), "选项");
    EXPECT_EQ(g.cellText(30, 2), "节目30");
    mirrorHeaderRow(g, 30);
    // The cursor's cell is drawn selected: away from the rows compared.
    g.setCurrentCell(1, 0);
    g.scrollToRow(30);
    toolkit::processEvents();
    EXPECT_FALSE(g.isRowInSight(1)) << "30 options fit without scrolling";
    EXPECT_TRUE(headerRowAtTop(g, 30)) << "scrolled to the last row";
    g.setColumnWidth(2, g.width());
    ASSERT_TRUE(toolkit::testing::scrollToLastColumn(g));
    EXPECT_TRUE(headerRowAtTop(g, 30)) << "scrolled sideways";
    g.setCurrentCell(0, 0);
    EXPECT_EQ(g.currentRow(), 0);
    EXPECT_EQ(g.currentColumn(), 0);
    EXPECT_EQ(g.rowCount(), 31);
  });
}

}  // namespace
}  // namespace vote::testing
