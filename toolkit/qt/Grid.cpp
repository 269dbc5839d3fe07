#include "toolkit/Grid.h"

#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QTableView>
#include <algorithm>

#include "toolkit/GridCells.h"
#include "toolkit/qt/CellDelegate.h"
#include "toolkit/qt/CellModel.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/GridTable.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {
namespace {

class GridImpl : public Control::Impl {
 public:
  GridImpl(Window& window, std::string name, Rect geometry, GridTable* widget)
      : Impl(window, std::move(name), geometry, widget), table(widget), model(new CellModel) {
    model->setParent(widget);
    table->setHorizontalHeader(new HeaderRow(widget));
    table->setModel(model);
    table->setItemDelegate(new CellDelegate(widget));
  }

  GridTable* table;
  CellModel* model;
  Grid* grid = nullptr;
  // Depth of changes made in code: changes seen meanwhile are not the user's.
  int quiet = 0;
  bool movedWhileQuiet = false;
};

GridImpl& implOf(const Grid& grid) { return static_cast<GridImpl&>(grid.impl()); }

// A press on a check box is taken by the box alone, so Qt would leave the current cell where it
// was; a press on any cell below the header makes that cell current first, as a click on text does.
class CurrentCellOnPress : public QObject {
 public:
  explicit CurrentCellOnPress(QTableView* table) : QObject(table), table_(table) {}

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::MouseButtonPress) return false;
    const auto* press = static_cast<QMouseEvent*>(event);
    if (press->button() != Qt::LeftButton) return false;
    const QModelIndex index = table_->indexAt(press->position().toPoint());
    if (index.isValid() && index.row() > 0 && index != table_->currentIndex()) table_->setCurrentIndex(index);
    return false;
  }

 private:
  QTableView* table_;
};

// Holds the grid quiet while code changes it; a current-cell move that happened meanwhile is
// raised once the change is complete, so handlers never run in the middle of one.
class QuietChange {
 public:
  explicit QuietChange(Grid& grid) : grid_(grid), d_(implOf(grid)) { ++d_.quiet; }
  ~QuietChange() {
    if (--d_.quiet == 0 && d_.movedWhileQuiet) {
      d_.movedWhileQuiet = false;
      if (grid_.onCurrentCellMoved) runHandler(grid_.onCurrentCellMoved);
    }
  }
  QuietChange(const QuietChange&) = delete;
  QuietChange& operator=(const QuietChange&) = delete;

 private:
  Grid& grid_;
  GridImpl& d_;
};

void applyEditTriggers(GridImpl& d) {
  d.table->setEditTriggers(d.model->editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                                   QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                             : QAbstractItemView::NoEditTriggers);
}

// A change the user made: raised unless code is changing the grid.
void userChanged(GridImpl& d) {
  if (d.quiet == 0 && d.grid != nullptr && d.grid->onCellChanged) runHandler(d.grid->onCellChanged);
}

}  // namespace

Grid::Grid(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GridImpl>(window, std::move(name), geometry,
                                         new GridTable(parentWidgetFor(window, parent)))) {
  GridImpl& d = implOf(*this);
  d.grid = this;
  d.model->onUserChange = [&d] { userChanged(d); };
  GridTable* table = d.table;
  table->verticalHeader()->hide();
  table->verticalHeader()->setMinimumSectionSize(kSmallestGridRowHeight);
  table->verticalHeader()->setDefaultSectionSize(gridRowHeight(table->fontMetrics().height()));
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control; the arrow keys move between cells.
  table->setTabKeyNavigation(false);
  applyEditTriggers(d);
  setRowCount(1);
  table->viewport()->installEventFilter(new CurrentCellOnPress(table));

  // Whichever row is row 0 now shows in the header row, and only there.
  auto keepHeaderRow = [table] {
    if (table->model()->rowCount() > 0) table->setRowHidden(0, true);
    if (table->model()->rowCount() > 1) table->setRowHidden(1, false);
    table->horizontalHeader()->viewport()->update();
  };
  d.connections.push_back(QObject::connect(d.model, &QAbstractItemModel::rowsInserted, keepHeaderRow));
  d.connections.push_back(QObject::connect(d.model, &QAbstractItemModel::rowsRemoved, keepHeaderRow));
  d.connections.push_back(
      QObject::connect(d.model, &QAbstractItemModel::dataChanged, [table](const QModelIndex& topLeft) {
        if (topLeft.row() == 0) table->horizontalHeader()->viewport()->update();
      }));
  keepHeaderRow();

  d.connections.push_back(QObject::connect(table->selectionModel(), &QItemSelectionModel::currentChanged, [this] {
    GridImpl& self = implOf(*this);
    self.table->horizontalHeader()->viewport()->update();
    if (self.quiet > 0) {
      self.movedWhileQuiet = true;
      return;
    }
    if (onCurrentCellMoved) runHandler(onCurrentCellMoved);
  }));
}

void Grid::setRowCount(int rows) {
  QuietChange quiet(*this);
  implOf(*this).model->setRowCount(std::max(rows, 0));
}

int Grid::rowCount() const { return implOf(*this).model->rowCount(); }

void Grid::setColumnCount(int columns) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  d.model->setColumnCount(std::max(columns, 0));
}

int Grid::columnCount() const { return implOf(*this).model->columnCount(); }

void Grid::setColumnWidth(int column, int width) {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= columnCount()) return;
  d.model->cells.setWidth(column, width);
  d.table->setColumnWidth(column, std::max(width, 0));
}

int Grid::columnWidth(int column) const {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= columnCount()) return 0;
  const int set = d.model->cells.width(column);
  return set >= 0 ? set : d.table->columnWidth(column);
}

void Grid::setColumnKind(int column, CellKind kind) {
  GridImpl& d = implOf(*this);
  CellModel& model = *d.model;
  if (column < 0 || column >= columnCount()) return;
  QuietChange quiet(*this);
  model.cells.setColumnKind(column, kind);
  model.changed(1, column, rowCount(), 1);
}

Grid::CellKind Grid::columnKind(int column) const { return implOf(*this).model->cells.kindOf(column); }

void Grid::insertRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row > rowCount()) return;
  QuietChange quiet(*this);
  d.model->insertRowAt(row);
}

void Grid::deleteRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row >= rowCount()) return;
  QuietChange quiet(*this);
  d.model->removeRowAt(row);
}

void Grid::setCellText(int row, int column, const std::string& text) {
  CellModel& model = *implOf(*this).model;
  if (!model.isCell(row, column)) return;
  QuietChange quiet(*this);
  Cell& cell = model.cell(row, column);
  if (cell.text == text) return;
  cell.setText(text);
  model.changed(row, column, 1, 1);
}

std::string Grid::cellText(int row, int column) const {
  const CellModel& model = *implOf(*this).model;
  return model.isCell(row, column) ? model.cell(row, column).text : std::string();
}

void Grid::setChecked(int row, int column, bool checked) {
  CellModel& model = *implOf(*this).model;
  if (!model.isCell(row, column)) return;
  QuietChange quiet(*this);
  Cell& cell = model.cell(row, column);
  // A box that already shows this tick asks the view for nothing.
  if (cell.check == checked) return;
  cell.check = checked;
  model.changed(row, column, 1, 1);
}

bool Grid::isChecked(int row, int column) const {
  const CellModel& model = *implOf(*this).model;
  if (!model.isCell(row, column)) return false;
  const Cell& cell = model.cell(row, column);
  return cell.check && *cell.check;
}

void Grid::setHeaderFormat(int row, int column) {
  CellModel& model = *implOf(*this).model;
  if (!model.isCell(row, column)) return;
  QuietChange quiet(*this);
  model.cell(row, column).header = true;
  model.changed(row, column, 1, 1);
}

bool Grid::hasHeaderFormat(int row, int column) const {
  const CellModel& model = *implOf(*this).model;
  return model.isCell(row, column) && model.cell(row, column).header;
}

void Grid::setRangeReadOnly(int row, int column, int rows, int columns, bool on) {
  CellModel& model = *implOf(*this).model;
  QuietChange quiet(*this);
  const CellRange marked = model.cells.setReadOnly({row, column, rows, columns}, on);
  model.changed(marked.row, marked.column, marked.rows, marked.columns);
}

int Grid::currentRow() const { return implOf(*this).table->currentIndex().row(); }

int Grid::currentColumn() const { return implOf(*this).table->currentIndex().column(); }

void Grid::setCurrentCell(int row, int column) {
  GridImpl& d = implOf(*this);
  if (row < 0 || column < 0) {
    d.table->setCurrentIndex(QModelIndex());
    return;
  }
  if (!d.model->isCell(row, column)) return;
  d.table->setCurrentIndex(d.model->index(row, column));
}

void Grid::scrollToRow(int row) {
  GridImpl& d = implOf(*this);
  // Row 0 is always in sight.
  if (!d.model->isCell(row, 0) || row == 0) return;
  // Rows inserted just before are not yet in the scroll range: lay the view out first.
  d.table->doItemsLayout();
  d.table->scrollTo(d.model->index(row, 0), QAbstractItemView::EnsureVisible);
}

bool Grid::isRowInSight(int row) const {
  const GridImpl& d = implOf(*this);
  if (!d.model->isCell(row, 0)) return false;
  if (row == 0) return !d.table->horizontalHeader()->isHidden();
  const int top = d.table->rowViewportPosition(row);
  return top >= 0 && top + d.table->rowHeight(row) <= d.table->viewport()->height();
}

void Grid::setEditable(bool editable) {
  GridImpl& d = implOf(*this);
  if (d.model->editable == editable) return;
  QuietChange quiet(*this);
  d.model->editable = editable;
  applyEditTriggers(d);
  d.model->changed(0, 0, rowCount(), columnCount());
}

bool Grid::isEditable() const { return implOf(*this).model->editable; }

namespace {

// The user's cell becomes current first, as a click makes it; an invalid index for no cell.
QModelIndex userCell(Grid& grid, int row, int column) {
  const CellModel& model = *implOf(grid).model;
  if (!model.isCell(row, column)) return {};
  if (grid.currentRow() != row || grid.currentColumn() != column) grid.setCurrentCell(row, column);
  return model.index(row, column);
}

}  // namespace

// Both go the user's road: the value changes through the model's setData outside a quiet
// change, so onCellChanged is raised, and the cell's flags decide as they do for a click.
void Grid::userSetChecked(int row, int column, bool checked) {
  GridImpl& d = implOf(*this);
  const QModelIndex index = userCell(*this, row, column);
  if (!index.isValid()) return;
  if (!d.model->cell(row, column).check || !(d.model->flags(index) & Qt::ItemIsUserCheckable)) return;
  d.model->setData(index, checked ? Qt::Checked : Qt::Unchecked, Qt::CheckStateRole);
}

void Grid::userSetText(int row, int column, const std::string& text) {
  GridImpl& d = implOf(*this);
  const QModelIndex index = userCell(*this, row, column);
  if (!index.isValid()) return;
  if (!(d.model->flags(index) & Qt::ItemIsEditable)) return;
  d.model->setData(index, QString::fromStdString(text), Qt::EditRole);
}

}  // namespace toolkit
