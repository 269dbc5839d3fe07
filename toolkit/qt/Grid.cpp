#include "toolkit/Grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QFont>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <algorithm>
#include <optional>
#include <unordered_map>
#include <vector>

#include "toolkit/GridCells.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {
namespace {

const QColor kHeaderBackground(0xE0, 0xE0, 0xE0);
// Room for a check box.
constexpr int kSmallestRowHeight = 20;

// Texts longer than this are painted from the part that can show, instead of being laid out
// whole on every paint (a tally cell holds the names of every voter).
constexpr int kLongText = 256;

using Cells = GridCells<QString>;
using Cell = Cells::Cell;

// What the view is given, converted once per text.
const QString& display(const Cell& cell) {
  if (!cell.shown) cell.shown = QString::fromStdString(cell.text);
  return *cell.shown;
}

class GridImpl;

// The cells as a table model: Qt::DisplayRole texts, Qt::CheckStateRole ticks, header cells
// bold on grey. Changes the view makes (a click on a tick, a typed text) come in through setData.
class CellModel : public QAbstractTableModel {
 public:
  explicit CellModel(GridImpl& grid) : grid_(grid) {}

  Cells cells;

  bool isCell(int row, int column) const { return cells.isCell(row, column); }
  Cell& cell(int row, int column) { return cells.cell(row, column); }
  const Cell& cell(int row, int column) const { return cells.cell(row, column); }

  void setRowCount(int count) {
    const int before = cells.rowCount();
    if (count > before) {
      beginInsertRows(QModelIndex(), before, count - 1);
      cells.setRowCount(count);
      endInsertRows();
    } else if (count < before) {
      beginRemoveRows(QModelIndex(), count, before - 1);
      cells.setRowCount(count);
      endRemoveRows();
    }
  }

  void setColumnCount(int count) {
    const int before = cells.columnCount();
    if (count > before) {
      beginInsertColumns(QModelIndex(), before, count - 1);
      cells.setColumnCount(count);
      endInsertColumns();
    } else if (count < before) {
      beginRemoveColumns(QModelIndex(), count, before - 1);
      cells.setColumnCount(count);
      endRemoveColumns();
    }
  }

  void insertRowAt(int row) {
    beginInsertRows(QModelIndex(), row, row);
    cells.insertRow(row);
    endInsertRows();
    // Only row 0 is the header, whichever row sits there now.
    if (row == 0) changed(1, 0, 1, columnCount());
  }

  void removeRowAt(int row) {
    beginRemoveRows(QModelIndex(), row, row);
    cells.removeRow(row);
    endRemoveRows();
    if (row == 0) changed(0, 0, 1, columnCount());
  }

  // Tells the view that a rectangle of cells changed (values, flags or style).
  void changed(int row, int column, int rowCount, int columnCount) {
    const int lastRow = std::min(row + rowCount, cells.rowCount()) - 1;
    const int lastColumn = std::min(column + columnCount, cells.columnCount()) - 1;
    if (lastRow < row || lastColumn < column) return;
    emit dataChanged(index(row, column), index(lastRow, lastColumn));
  }

  int rowCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : cells.rowCount();
  }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : cells.columnCount();
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || !isCell(index.row(), index.column())) return {};
    const Cell& c = cell(index.row(), index.column());
    switch (role) {
      case Qt::DisplayRole:
      case Qt::EditRole:
        return display(c);
      case Qt::CheckStateRole:
        if (!c.check) return {};
        return *c.check ? Qt::Checked : Qt::Unchecked;
      case Qt::FontRole:
        if (!c.header) return {};
        {
          QFont font;
          font.setBold(true);
          return font;
        }
      case Qt::BackgroundRole:
        return c.header ? QVariant(QBrush(kHeaderBackground)) : QVariant();
      case Qt::TextAlignmentRole:
        return c.header ? QVariant(static_cast<int>(Qt::AlignCenter)) : QVariant();
      default:
        return {};
    }
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 private:
  GridImpl& grid_;
};

// No character is narrower than a pixel, and shaping never halves the width the characters have
// one by one: a text cut off at the right or below shows the same when it is laid out only up
// to where its characters would fill the cell's lines twice over. A whole tally cell would be
// shaped glyph by glyph on every paint.
QString visiblePart(const QString& text, Qt::TextElideMode mode, const QRect& cell, const QFontMetrics& metrics) {
  if (mode != Qt::ElideRight) return text;
  const qsizetype lines = cell.height() / std::max(1, metrics.lineSpacing()) + 1;
  const qint64 room = 2 * static_cast<qint64>(std::max(cell.width(), 0)) * lines;
  std::unordered_map<char16_t, int> widths;  // a names cell has a few dozen different characters
  qint64 filled = 0;
  qsizetype keep = 0;
  for (; keep < text.size() && filled < room; ++keep) {
    const QChar c = text.at(keep);
    auto [width, added] = widths.try_emplace(c.unicode(), 1);
    // Half a surrogate pair has no width of its own: it counts as the narrowest.
    if (added && !c.isSurrogate()) width->second = std::max(1, metrics.horizontalAdvance(c));
    filled += width->second;
  }
  keep = std::min(text.size(), keep + 16);
  if (keep == text.size()) return text;
  // Not between the two halves of a surrogate pair.
  return text.left(text.at(keep - 1).isHighSurrogate() ? keep + 1 : keep);
}

// Paints long texts from the part that can show, exactly as Qt paints the whole; everything
// else as Qt paints it.
class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    const auto* model = dynamic_cast<const CellModel*>(index.model());
    if (model == nullptr || !model->isCell(index.row(), index.column()) ||
        model->cell(index.row(), index.column()).text.size() <= static_cast<std::size_t>(kLongText)) {
      QStyledItemDelegate::paint(painter, option, index);
      return;
    }
    QStyleOptionViewItem opt = option;
    initStyleOption(&opt, index);
    opt.text = visiblePart(opt.text, opt.textElideMode, opt.rect, opt.fontMetrics);
    const QWidget* widget = option.widget;
    QStyle* style = widget ? widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
  }
};

// The table paints row 0's cells in its header row as it paints the cells of its other rows.
class GridTable : public QTableView {
 public:
  using QTableView::QTableView;

  void paintHeaderCell(QPainter& painter, const QRect& cell, int column) const {
    const QModelIndex index = model()->index(0, column);
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    const int line = showGrid() ? 1 : 0;
    option.rect = cell.adjusted(0, 0, -line, -line);
    if (selectionModel()->isSelected(index)) option.state |= QStyle::State_Selected;
    if (option.state & QStyle::State_Enabled) option.palette.setCurrentColorGroup(QPalette::Normal);
    if (index == currentIndex() && (hasFocus() || viewport()->hasFocus())) option.state |= QStyle::State_HasFocus;
    style()->drawPrimitive(QStyle::PE_PanelItemViewRow, &option, &painter, this);
    itemDelegateForIndex(index)->paint(&painter, option, index);
    if (line == 0) return;
    const QColor colour =
        QColor::fromRgba(static_cast<QRgb>(style()->styleHint(QStyle::SH_Table_GridLineColor, &option, this)));
    painter.save();
    painter.setPen(QPen(colour, 1, gridStyle()));
    painter.drawLine(cell.left(), cell.bottom(), cell.right(), cell.bottom());
    painter.drawLine(cell.right(), cell.top(), cell.right(), cell.bottom());
    painter.restore();
  }

 protected:
  // The table's own copy of row 0 is hidden, so Qt would stop at row 1: Up from there reaches the
  // header row, as it did when the header row scrolled with the others.
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    const QModelIndex current = currentIndex();
    if (action == MoveUp && current.isValid() && current.row() == 1) return model()->index(0, current.column());
    return QTableView::moveCursor(action, modifiers);
  }
  // With the focus the grid has a current cell, the first option cell when it had none, drawn
  // selected (Qt makes a cell current on entry without selecting it); the header row shows it as
  // the other rows do.
  void focusInEvent(QFocusEvent* event) override {
    QTableView::focusInEvent(event);
    if (!currentIndex().isValid() && model()->rowCount() > 1 && model()->columnCount() > 0)
      setCurrentIndex(model()->index(1, 0));
    const QModelIndex current = currentIndex();
    if (current.isValid() && (model()->flags(current) & Qt::ItemIsSelectable) && !selectionModel()->isSelected(current))
      selectionModel()->select(current, QItemSelectionModel::ClearAndSelect);
    horizontalHeader()->viewport()->update();
  }
  void focusOutEvent(QFocusEvent* event) override {
    QTableView::focusOutEvent(event);
    horizontalHeader()->viewport()->update();
  }
};

// Row 0 in the table's top margin, where Qt keeps its column header: it stays in sight while the
// other rows scroll and follows the columns' widths and the sideways scrolling. The table hides
// its own copy of row 0.
class HeaderRow : public QHeaderView {
 public:
  explicit HeaderRow(GridTable* table) : QHeaderView(Qt::Horizontal, table), table_(table) {
    setSectionsClickable(false);
    setSectionsMovable(false);
    setHighlightSections(false);
    setSectionResizeMode(QHeaderView::Fixed);
    setFocusPolicy(Qt::NoFocus);
  }

  QSize sizeHint() const override { return {length(), table_->verticalHeader()->defaultSectionSize()}; }

 protected:
  void paintEvent(QPaintEvent* event) override {
    QPainter painter(viewport());
    painter.fillRect(event->rect(), table_->palette().brush(QPalette::Base));
    if (table_->model()->rowCount() == 0) return;
    for (int column = 0; column < count(); ++column) {
      const QRect cell(sectionViewportPosition(column), 0, sectionSize(column), height());
      if (isSectionHidden(column) || cell.width() <= 0 || !cell.intersects(event->rect())) continue;
      table_->paintHeaderCell(painter, cell, column);
    }
  }
  // A press on a header cell makes it the current cell; the columns keep their widths and places.
  void mousePressEvent(QMouseEvent* event) override {
    if (event->button() != Qt::LeftButton) return;
    const int column = logicalIndexAt(event->position().toPoint());
    if (column >= 0) table_->setCurrentIndex(table_->model()->index(0, column));
  }
  void mouseMoveEvent(QMouseEvent*) override {}
  void mouseReleaseEvent(QMouseEvent*) override {}
  void mouseDoubleClickEvent(QMouseEvent*) override {}

 private:
  GridTable* table_;
};

class GridImpl : public Control::Impl {
 public:
  GridImpl(Window& window, std::string name, Rect geometry, GridTable* widget)
      : Impl(window, std::move(name), geometry, widget), table(widget), model(new CellModel(*this)) {
    model->setParent(widget);
    table->setHorizontalHeader(new HeaderRow(widget));
    table->setModel(model);
    table->setItemDelegate(new CellDelegate(widget));
  }

  GridTable* table;
  CellModel* model;
  Grid* grid = nullptr;
  std::vector<int> widths;  // as last set; -1 while never set
  bool editable = true;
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
  d.table->setEditTriggers(d.editable ? QAbstractItemView::DoubleClicked | QAbstractItemView::SelectedClicked |
                                            QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed
                                      : QAbstractItemView::NoEditTriggers);
}

// A change the user made: raised unless code is changing the grid.
void userChanged(GridImpl& d) {
  if (d.quiet == 0 && d.grid != nullptr && d.grid->onCellChanged) runHandler(d.grid->onCellChanged);
}

Qt::ItemFlags CellModel::flags(const QModelIndex& index) const {
  if (!index.isValid() || !isCell(index.row(), index.column())) return Qt::NoItemFlags;
  if (!Cells::selectable(index.row())) return Qt::ItemIsEnabled;
  Qt::ItemFlags result = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
  if (cells.userMayChange(index.row(), index.column(), grid_.editable))
    result |= cell(index.row(), index.column()).check ? Qt::ItemIsUserCheckable : Qt::ItemIsEditable;
  return result;
}

bool CellModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || !isCell(index.row(), index.column())) return false;
  Cell& c = cell(index.row(), index.column());
  if (role == Qt::CheckStateRole) {
    if (!c.check) return false;
    const bool ticked = value.toInt() == Qt::Checked;
    if (*c.check == ticked) return true;
    c.check = ticked;
  } else if (role == Qt::EditRole || role == Qt::DisplayRole) {
    std::string text = value.toString().toStdString();
    if (c.text == text) return true;
    c.setText(std::move(text));
  } else {
    return false;
  }
  emit dataChanged(index, index);
  userChanged(grid_);
  return true;
}

}  // namespace

Grid::Grid(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GridImpl>(window, std::move(name), geometry,
                                         new GridTable(parentWidgetFor(window, parent)))) {
  GridImpl& d = implOf(*this);
  d.grid = this;
  GridTable* table = d.table;
  table->verticalHeader()->hide();
  // Rows as tall as a line of text and a small margin, not the style's roomier default, so a
  // grid shows the number of rows it was laid out for.
  const int rowHeight = std::max(table->fontMetrics().height() + 6, kSmallestRowHeight);
  table->verticalHeader()->setMinimumSectionSize(kSmallestRowHeight);
  table->verticalHeader()->setDefaultSectionSize(rowHeight);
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
  columns = std::max(columns, 0);
  d.widths.resize(static_cast<std::size_t>(columns), -1);
  d.model->setColumnCount(columns);
}

int Grid::columnCount() const { return implOf(*this).model->columnCount(); }

void Grid::setColumnWidth(int column, int width) {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= columnCount()) return;
  d.widths[column] = width;
  d.table->setColumnWidth(column, std::max(width, 0));
}

int Grid::columnWidth(int column) const {
  GridImpl& d = implOf(*this);
  if (column < 0 || column >= columnCount()) return 0;
  return d.widths[column] >= 0 ? d.widths[column] : d.table->columnWidth(column);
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
  const int firstRow = std::max(row, 0);
  const int firstColumn = std::max(column, 0);
  const int endRow = std::min(row + rows, rowCount());
  const int endColumn = std::min(column + columns, columnCount());
  for (int r = firstRow; r < endRow; ++r)
    for (int c = firstColumn; c < endColumn; ++c) model.cell(r, c).readOnly = on;
  model.changed(firstRow, firstColumn, endRow - firstRow, endColumn - firstColumn);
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
  if (d.editable == editable) return;
  QuietChange quiet(*this);
  d.editable = editable;
  applyEditTriggers(d);
  d.model->changed(0, 0, rowCount(), columnCount());
}

bool Grid::isEditable() const { return implOf(*this).editable; }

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
