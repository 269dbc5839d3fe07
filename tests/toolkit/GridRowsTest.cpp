// A grid laid out for a header and four option rows shows all five without scrolling, so moving
// the cursor to the last row keeps the header row in sight.
#include <gtest/gtest.h>

#include <QAbstractItemModel>
#include <QApplication>
#include <QTableView>

#include <ostream>
#include <string>

#include "tests/support/RowName.h"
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

// The table model Qt's view reads holds row 0 as the grid's rows do, the header row's texts
// included, whichever row has become row 0.
TEST(GridModel, HoldsRowZeroAsTheGridDoes) {
  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 560, 420}};
  auto& grid = window.create<toolkit::Grid>("model", {8, 8, 300, 120});
  grid.setColumnCount(2);
  grid.setRowCount(4);
  grid.setCellText(0, 1, "选项");
  grid.setCellText(1, 1, "选项1");
  window.showModeless();
  toolkit::processEvents();
  QTableView* table = tableNamed("model");
  ASSERT_NE(table, nullptr);
  EXPECT_EQ(table->model()->rowCount(), 4);
  EXPECT_EQ(table->model()->index(0, 1).data(Qt::DisplayRole).toString().toStdString(), "选项");
  grid.deleteRow(0);
  EXPECT_EQ(table->model()->rowCount(), 3);
  EXPECT_EQ(table->model()->index(0, 1).data(Qt::DisplayRole).toString().toStdString(), "选项1");
  window.destroy();
}

// Setting a tick asks the view to redraw the cell only when what the cell shows changes: a box
// given the tick it has stays as it is, a text cell given a tick gains a box.
struct TickCase {
  const char* name;
  toolkit::Grid::CellKind column;
  bool tickedBefore;  // for a check-box column
  bool set;
  int redraws;
};

void PrintTo(const TickCase& c, std::ostream* out) { *out << c.name; }

class GridTicks : public ::testing::TestWithParam<TickCase> {
 protected:
  toolkit::ApplicationScope application;
};

TEST_P(GridTicks, RedrawsOnlyWhatChanged) {
  const TickCase& c = GetParam();
  toolkit::Window window{"Window", {0, 0, 560, 420}};
  auto& grid = window.create<toolkit::Grid>("ticks", {8, 8, 300, 120});
  grid.setColumnCount(2);
  grid.setColumnKind(0, c.column);
  grid.setRowCount(3);
  if (c.tickedBefore) grid.setChecked(1, 0, true);
  window.showModeless();
  toolkit::processEvents();
  QTableView* table = tableNamed("ticks");
  ASSERT_NE(table, nullptr);
  int redraws = 0;
  QObject::connect(table->model(), &QAbstractItemModel::dataChanged, [&] { ++redraws; });

  grid.setChecked(1, 0, c.set);

  EXPECT_EQ(grid.isChecked(1, 0), c.set);
  EXPECT_EQ(redraws, c.redraws);
  EXPECT_EQ(table->model()->index(1, 0).data(Qt::CheckStateRole).toInt(), c.set ? Qt::Checked : Qt::Unchecked);
  window.destroy();
}

INSTANTIATE_TEST_SUITE_P(
    Ticks, GridTicks,
    ::testing::Values(TickCase{"unticked_kept", toolkit::Grid::CellKind::Check, false, false, 0},
                      TickCase{"ticked_kept", toolkit::Grid::CellKind::Check, true, true, 0},
                      TickCase{"ticked", toolkit::Grid::CellKind::Check, false, true, 1},
                      TickCase{"unticked", toolkit::Grid::CellKind::Check, true, false, 1},
                      TickCase{"text_cell_gains_an_unticked_box", toolkit::Grid::CellKind::Text, false, false, 1},
                      TickCase{"text_cell_gains_a_ticked_box", toolkit::Grid::CellKind::Text, false, true, 1}),
    vote::testing::RowName());

}  // namespace
