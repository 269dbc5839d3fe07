// A grid laid out for a header and four option rows shows all five without scrolling, so moving
// the cursor to the last row keeps the header row in sight.
#include <gtest/gtest.h>

#include <QApplication>
#include <QTableView>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

QTableView* tableNamed(const char* name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* table = qobject_cast<QTableView*>(widget); table && table->objectName() == name) return table;
  return nullptr;
}

struct GridCase {
  int height;
  int rows;  // header included: all of them fit
};

class GridRows : public ::testing::TestWithParam<GridCase> {
 protected:
  toolkit::ApplicationScope application;
};

TEST_P(GridRows, AllRowsShowAndTheHeaderStaysWhenTheLastRowBecomesCurrent) {
  const GridCase& c = GetParam();
  toolkit::Window window{"Window", {0, 0, 560, 420}};
  auto& grid = window.create<toolkit::Grid>("options", {68, 20, 477, c.height});
  grid.setColumnCount(2);
  grid.setRowCount(c.rows);
  grid.setCellText(0, 0, "序号");
  grid.setCellText(0, 1, "选项");
  for (int row = 1; row < c.rows; ++row) grid.setCellText(row, 0, std::to_string(row));
  window.showModeless();
  grid.setCurrentCell(c.rows - 1, 0);
  toolkit::processEvents();

  QTableView* table = tableNamed("options");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->rowViewportPosition(0), 0) << "the header row scrolled out of sight";
  const int last = c.rows - 1;
  EXPECT_LE(table->rowViewportPosition(last) + table->rowHeight(last), table->viewport()->height())
      << "row " << last << " is cut off";
  window.destroy();
}

// The editor's options grid (header and four rows in 136 pixels) and the manager's (header and
// two option rows in 73).
INSTANTIATE_TEST_SUITE_P(DesignSizes, GridRows, ::testing::Values(GridCase{136, 5}, GridCase{73, 3}),
                         [](const ::testing::TestParamInfo<GridCase>& info) {
                           return "Height" + std::to_string(info.param.height);
                         });

}  // namespace
