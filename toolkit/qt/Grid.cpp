#include "toolkit/Grid.h"

#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QTableWidget>
#include <QTableWidgetItem>
#include <algorithm>
#include <vector>

#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/ControlImpl.h"

namespace toolkit {
namespace {

// Per-cell marks kept in the item itself, so that they move with inserted and deleted rows.
constexpr int kHeaderFormatRole = Qt::UserRole + 1;
constexpr int kReadOnlyRole = Qt::UserRole + 2;

const QColor kHeaderBackground(0xE0, 0xE0, 0xE0);

struct GridImpl : Control::Impl {
  GridImpl(Window& window, std::string name, Rect geometry, QTableWidget* widget)
      : Impl(window, std::move(name), geometry, widget), table(widget) {}
  ~GridImpl() override {
    for (const auto& connection : connections) QObject::disconnect(connection);
  }

  QTableWidget* table;
  std::vector<Grid::CellKind> kinds;
  std::vector<int> widths;  // as last set; -1 while never set
  bool editable = true;
  // Depth of changes made in code: item signals seen meanwhile are not the user's.
  int quiet = 0;
  bool movedWhileQuiet = false;
  std::vector<QMetaObject::Connection> connections;
};

GridImpl& implOf(const Grid& grid) { return static_cast<GridImpl&>(grid.impl()); }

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

bool hasCheckBox(const QTableWidgetItem& item) {
  return item.data(Qt::CheckStateRole).isValid();
}

Qt::ItemFlags flagsFor(const GridImpl& d, const QTableWidgetItem& item, int row) {
  if (row == 0) return Qt::ItemIsEnabled;
  Qt::ItemFlags flags = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (d.editable && !item.data(kReadOnlyRole).toBool())
    flags |= hasCheckBox(item) ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return flags;
}

void refreshFlags(GridImpl& d, QTableWidgetItem& item) {
  const Qt::ItemFlags flags = flagsFor(d, item, item.row());
  if (item.flags() != flags) item.setFlags(flags);
}

void refreshRow(GridImpl& d, int row) {
  if (row < 0 || row >= d.table->rowCount()) return;
  for (int column = 0; column < d.table->columnCount(); ++column)
    if (QTableWidgetItem* item = d.table->item(row, column)) refreshFlags(d, *item);
}

void refreshAll(GridImpl& d) {
  for (int row = 0; row < d.table->rowCount(); ++row) refreshRow(d, row);
}

Grid::CellKind kindOf(const GridImpl& d, int column) {
  return column >= 0 && column < static_cast<int>(d.kinds.size()) ? d.kinds[column]
                                                                   : Grid::CellKind::Text;
}

// A new or empty cell takes the kind of its column: a check-box column gives it an unticked box.
QTableWidgetItem* placeNewCell(GridImpl& d, int row, int column) {
  auto* item = new QTableWidgetItem;
  if (kindOf(d, column) == Grid::CellKind::Check) item->setCheckState(Qt::Unchecked);
  d.table->setItem(row, column, item);
  refreshFlags(d, *item);
  return item;
}

void fillRow(GridImpl& d, int row) {
  for (int column = 0; column < d.table->columnCount(); ++column)
    if (!d.table->item(row, column)) placeNewCell(d, row, column);
}

bool isCell(const GridImpl& d, int row, int column) {
  return row >= 0 && column >= 0 && row < d.table->rowCount() && column < d.table->columnCount();
}

QTableWidgetItem* cellItem(GridImpl& d, int row, int column) {
  if (!isCell(d, row, column)) return nullptr;
  QTableWidgetItem* item = d.table->item(row, column);
  return item ? item : placeNewCell(d, row, column);
}

void applyEditTriggers(GridImpl& d) {
  d.table->setEditTriggers(d.editable ? QAbstractItemView::DoubleClicked |
                                            QAbstractItemView::SelectedClicked |
                                            QAbstractItemView::EditKeyPressed |
                                            QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

}  // namespace

Grid::Grid(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GridImpl>(window, std::move(name), geometry,
                                         new QTableWidget(parentWidgetFor(window, parent)))) {
  GridImpl& d = implOf(*this);
  QTableWidget* table = d.table;
  // The header row lives inside the grid, so Qt's own headers stay hidden.
  table->horizontalHeader()->hide();
  table->verticalHeader()->hide();
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setSelectionBehavior(QAbstractItemView::SelectItems);
  // Tab leaves the grid for the next control; the arrow keys move between cells.
  table->setTabKeyNavigation(false);
  applyEditTriggers(d);
  setRowCount(1);

  d.connections.push_back(
      QObject::connect(table, &QTableWidget::itemChanged, [this](QTableWidgetItem*) {
        if (implOf(*this).quiet > 0) return;
        if (onCellChanged) runHandler(onCellChanged);
      }));
  d.connections.push_back(
      QObject::connect(table, &QTableWidget::currentCellChanged, [this](int, int, int, int) {
        GridImpl& self = implOf(*this);
        if (self.quiet > 0) {
          self.movedWhileQuiet = true;
          return;
        }
        if (onCurrentCellMoved) runHandler(onCurrentCellMoved);
      }));
}

void Grid::setRowCount(int rows) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  const int before = d.table->rowCount();
  d.table->setRowCount(std::max(rows, 0));
  for (int row = before; row < d.table->rowCount(); ++row) fillRow(d, row);
}

int Grid::rowCount() const { return implOf(*this).table->rowCount(); }

void Grid::setColumnCount(int columns) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  columns = std::max(columns, 0);
  d.kinds.resize(columns, CellKind::Text);
  d.widths.resize(columns, -1);
  d.table->setColumnCount(columns);
  for (int row = 0; row < d.table->rowCount(); ++row) fillRow(d, row);
}

int Grid::columnCount() const { return implOf(*this).table->columnCount(); }

void Grid::setColumnWidth(int column, int width) {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= d.table->columnCount()) return;
  d.widths[column] = width;
  d.table->setColumnWidth(column, std::max(width, 0));
}

int Grid::columnWidth(int column) const {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= d.table->columnCount()) return 0;
  return d.widths[column] >= 0 ? d.widths[column] : d.table->columnWidth(column);
}

void Grid::setColumnKind(int column, CellKind kind) {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= d.table->columnCount()) return;
  QuietChange quiet(*this);
  d.kinds[column] = kind;
  // Empty cells below the header take the new kind; cells holding a value keep it.
  for (int row = 1; row < d.table->rowCount(); ++row) {
    QTableWidgetItem* item = cellItem(d, row, column);
    if (!item->text().isEmpty()) continue;
    if (kind == CellKind::Check && !hasCheckBox(*item)) {
      item->setCheckState(Qt::Unchecked);
    } else if (kind == CellKind::Text && hasCheckBox(*item) &&
               item->checkState() == Qt::Unchecked) {
      item->setData(Qt::CheckStateRole, QVariant());
    }
    refreshFlags(d, *item);
  }
}

Grid::CellKind Grid::columnKind(int column) const { return kindOf(implOf(*this), column); }

void Grid::insertRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row > d.table->rowCount()) return;
  QuietChange quiet(*this);
  d.table->insertRow(row);
  fillRow(d, row);
  // Only row 0 is the header, whichever row sits there now.
  refreshRow(d, row);
  if (row == 0) refreshRow(d, 1);
}

void Grid::deleteRow(int row) {
  GridImpl& d = implOf(*this);
  if (row < 0 || row >= d.table->rowCount()) return;
  QuietChange quiet(*this);
  d.table->removeRow(row);
  if (row == 0) refreshRow(d, 0);
}

void Grid::setCellText(int row, int column, const std::string& text) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  if (QTableWidgetItem* item = cellItem(d, row, column))
    item->setText(QString::fromStdString(text));
}

std::string Grid::cellText(int row, int column) const {
  GridImpl& d = implOf(*this);
  if (!isCell(d, row, column)) return {};
  const QTableWidgetItem* item = d.table->item(row, column);
  return item ? item->text().toStdString() : std::string();
}

void Grid::setChecked(int row, int column, bool checked) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  if (QTableWidgetItem* item = cellItem(d, row, column)) {
    item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
    refreshFlags(d, *item);
  }
}

bool Grid::isChecked(int row, int column) const {
  GridImpl& d = implOf(*this);
  if (!isCell(d, row, column)) return false;
  const QTableWidgetItem* item = d.table->item(row, column);
  return item && hasCheckBox(*item) && item->checkState() == Qt::Checked;
}

void Grid::setHeaderFormat(int row, int column) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  QTableWidgetItem* item = cellItem(d, row, column);
  if (!item) return;
  QFont font = item->font();
  font.setBold(true);
  item->setFont(font);
  item->setBackground(QBrush(kHeaderBackground));
  item->setTextAlignment(Qt::AlignCenter);
  item->setData(kHeaderFormatRole, true);
}

bool Grid::hasHeaderFormat(int row, int column) const {
  GridImpl& d = implOf(*this);
  if (!isCell(d, row, column)) return false;
  const QTableWidgetItem* item = d.table->item(row, column);
  return item && item->data(kHeaderFormatRole).toBool();
}

void Grid::setRangeReadOnly(int row, int column, int rows, int columns, bool on) {
  GridImpl& d = implOf(*this);
  QuietChange quiet(*this);
  const int firstRow = std::max(row, 0);
  const int firstColumn = std::max(column, 0);
  const int endRow = std::min(row + rows, d.table->rowCount());
  const int endColumn = std::min(column + columns, d.table->columnCount());
  for (int r = firstRow; r < endRow; ++r) {
    for (int c = firstColumn; c < endColumn; ++c) {
      QTableWidgetItem* item = cellItem(d, r, c);
      item->setData(kReadOnlyRole, on);
      refreshFlags(d, *item);
    }
  }
}

int Grid::currentRow() const { return implOf(*this).table->currentRow(); }

int Grid::currentColumn() const { return implOf(*this).table->currentColumn(); }

void Grid::setCurrentCell(int row, int column) {
  GridImpl& d = implOf(*this);
  if (row < 0 || column < 0) {
    d.table->setCurrentIndex(QModelIndex());
    return;
  }
  if (!isCell(d, row, column)) return;
  d.table->setCurrentCell(row, column);
}

void Grid::setEditable(bool editable) {
  GridImpl& d = implOf(*this);
  if (d.editable == editable) return;
  QuietChange quiet(*this);
  d.editable = editable;
  applyEditTriggers(d);
  refreshAll(d);
}

bool Grid::isEditable() const { return implOf(*this).editable; }

// Both go the user's road: the item changes outside a quiet change, so the grid's own
// item-changed signal raises onCellChanged, and the item flags decide as they do for a click.
void Grid::userSetChecked(int row, int column, bool checked) {
  GridImpl& d = implOf(*this);
  if (!isCell(d, row, column)) return;
  if (d.table->currentRow() != row || d.table->currentColumn() != column)
    setCurrentCell(row, column);
  QTableWidgetItem* item = d.table->item(row, column);
  if (!item || !hasCheckBox(*item) || !(item->flags() & Qt::ItemIsUserCheckable)) return;
  const Qt::CheckState state = checked ? Qt::Checked : Qt::Unchecked;
  if (item->checkState() != state) item->setCheckState(state);
}

void Grid::userSetText(int row, int column, const std::string& text) {
  GridImpl& d = implOf(*this);
  if (!isCell(d, row, column)) return;
  if (d.table->currentRow() != row || d.table->currentColumn() != column)
    setCurrentCell(row, column);
  QTableWidgetItem* item = d.table->item(row, column);
  if (!item || !(item->flags() & Qt::ItemIsEditable)) return;
  const QString value = QString::fromStdString(text);
  if (item->text() != value) item->setText(value);
}

}  // namespace toolkit
