#include "toolkit/ListView.h"

#include <QAbstractTableModel>
#include <QEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <algorithm>
#include <array>
#include <vector>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {
namespace {

struct Column {
  std::string title;
  int width = 0;
};

// An entry's texts by column; the first two, which the lists here have, take no allocation of
// their own. Columns never written are empty.
struct Entry {
  std::array<std::string, 2> first;
  std::vector<std::string> more;  // columns 2 and on
  std::int32_t value = 0;
  long long serial = 0;  // tells one entry from another even after the indexes move

  std::string& text(std::size_t column) {
    if (column < first.size()) return first[column];
    const std::size_t at = column - first.size();
    if (more.size() <= at) more.resize(at + 1);
    return more[at];
  }
  const std::string* textIfAny(std::size_t column) const {
    if (column < first.size()) return &first[column];
    const std::size_t at = column - first.size();
    return at < more.size() ? &more[at] : nullptr;
  }
};

// The entries as a flat table model: column 0's Qt::UserRole is the entry value. Appends are
// announced to the view in one batch (before the view is next used, or from the event loop),
// so that filling a long list costs one insertion rather than one per entry.
class EntryModel : public QAbstractTableModel {
 public:
  std::vector<Column> columns;
  std::vector<Entry> entries;
  int announced = 0;  // entries the view has been told about

  void announce() {
    const int count = static_cast<int>(entries.size());
    if (announced >= count) return;
    beginInsertRows(QModelIndex(), announced, count - 1);
    announced = count;
    endInsertRows();
  }

  void append(Entry entry) {
    if (announced == static_cast<int>(entries.size()))
      QMetaObject::invokeMethod(
          this, [this] { announce(); }, Qt::QueuedConnection);
    entries.push_back(std::move(entry));
  }

  void remove(int entry) {
    announce();
    beginRemoveRows(QModelIndex(), entry, entry);
    entries.erase(entries.begin() + entry);
    announced = static_cast<int>(entries.size());
    endRemoveRows();
  }

  void removeAll() {
    beginResetModel();
    entries.clear();
    announced = 0;
    endResetModel();
  }

  // Entry texts move right with the columns after the new one.
  void insertColumn(int index, Column column) {
    const int count = static_cast<int>(columns.size());
    index = std::clamp(index, 0, count);
    announce();
    // Qt's placeholder column stands for the first real one.
    const bool grows = count > 0;
    if (grows) beginInsertColumns(QModelIndex(), index, index);
    columns.insert(columns.begin() + index, std::move(column));
    if (index < count) {
      for (Entry& entry : entries) {
        for (int at = count; at > index; --at)
          entry.text(static_cast<std::size_t>(at)) = std::move(entry.text(static_cast<std::size_t>(at) - 1));
        entry.text(static_cast<std::size_t>(index)).clear();
      }
    }
    if (grows) {
      endInsertColumns();
    } else {
      emit headerDataChanged(Qt::Horizontal, 0, 0);
    }
  }

  void textChanged(int entry, int column) {
    if (entry >= announced || column >= columnCount()) return;
    const QModelIndex at = index(entry, column);
    emit dataChanged(at, at, {Qt::DisplayRole});
  }

  // Qt needs one column to show anything; titles and widths are ours.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override { return parent.isValid() ? 0 : announced; }
  int columnCount(const QModelIndex& parent = QModelIndex()) const override {
    return parent.isValid() ? 0 : std::max(static_cast<int>(columns.size()), 1);
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid() || index.row() >= announced) return {};
    const Entry& entry = entries[static_cast<std::size_t>(index.row())];
    const auto column = static_cast<std::size_t>(index.column());
    if (role == Qt::DisplayRole) {
      const std::string* text = entry.textIfAny(column);
      return text != nullptr ? QString::fromStdString(*text) : QString();
    }
    if (role == Qt::UserRole && column == 0) return entry.value;
    return {};
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 &&
        section < static_cast<int>(columns.size()))
      return QString::fromStdString(columns[static_cast<std::size_t>(section)].title);
    return QAbstractTableModel::headerData(section, orientation, role);
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
  }
};

// A table drawn and driven as a flat list of rows: Qt's tree view finds a row's place by walking
// its rows, which makes every selection in a long list slow, while a table's fixed-height rows
// are placed by arithmetic. The keys keep the list's meaning: Home and End go to the first and
// last entry, the left and right arrows scroll sideways, Tab leaves the list.
class EntryTable : public QTableView {
 public:
  explicit EntryTable(QWidget* parent) : QTableView(parent) {
    setSelectionMode(QAbstractItemView::SingleSelection);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setTabKeyNavigation(false);
    setShowGrid(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    QHeaderView* top = horizontalHeader();
    top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    top->setSectionsClickable(false);
    top->setHighlightSections(false);
    top->setSectionsMovable(false);
    top->setStretchLastSection(false);
    QHeaderView* side = verticalHeader();
    side->hide();
    side->setSectionResizeMode(QHeaderView::Fixed);
    fitRowHeight();
  }

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override {
    const QModelIndex current = currentIndex();
    const int rows = model() != nullptr ? model()->rowCount() : 0;
    switch (action) {
      case MoveHome:
        return rows > 0 ? model()->index(0, std::max(current.column(), 0)) : QModelIndex();
      case MoveEnd:
        return rows > 0 ? model()->index(rows - 1, std::max(current.column(), 0)) : QModelIndex();
      case MoveLeft:
      case MoveRight: {
        QScrollBar* bar = horizontalScrollBar();
        const bool back = (action == MoveLeft) != isRightToLeft();
        bar->setValue(bar->value() + (back ? -bar->singleStep() : bar->singleStep()));
        return current;
      }
      default:
        return QTableView::moveCursor(action, modifiers);
    }
  }

  void changeEvent(QEvent* event) override {
    QTableView::changeEvent(event);
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitRowHeight();
  }

 private:
  // Every row is as tall as one line of item text, Chinese included: the height the item delegate
  // asks for such a line.
  void fitRowHeight() {
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.features |= QStyleOptionViewItem::HasDisplay;
    option.text = QStringLiteral("Xg\u7968");
    const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
    verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
    verticalHeader()->setDefaultSectionSize(height);
  }
};

struct ListViewImpl : Control::Impl {
  ListViewImpl(Window& window, std::string name, Rect geometry, QTableView* widget)
      : Impl(window, std::move(name), geometry, widget), table(widget), model(new EntryModel) {
    model->setParent(widget);
    table->setModel(model);
  }

  QTableView* table;
  EntryModel* model;
  long long nextSerial = 1;
  long long selectedSerial = 0;  // 0: nothing selected
  // While code rebuilds the list the selection signal is not passed on; the change is
  // reported once afterwards.
  int quiet = 0;
};

ListViewImpl& implOf(const ListView& list) { return static_cast<ListViewImpl&>(list.impl()); }

bool isEntry(const ListViewImpl& d, int entry) {
  return entry >= 0 && entry < static_cast<int>(d.model->entries.size());
}

bool isColumn(const ListViewImpl& d, int column) {
  return column >= 0 && column < static_cast<int>(d.model->columns.size());
}

// The selected row, from the selection model's one range: no scan over the entries.
int selectedRow(const ListViewImpl& d) {
  const QModelIndexList selected = d.table->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

long long serialOfSelection(const ListViewImpl& d) {
  const int row = selectedRow(d);
  return row < 0 ? 0 : d.model->entries[static_cast<std::size_t>(row)].serial;
}

// Takes note of the entry selected now; true when it is another one than before.
bool takeSelection(ListViewImpl& d) {
  const long long serial = serialOfSelection(d);
  if (serial == d.selectedSerial) return false;
  d.selectedSerial = serial;
  return true;
}

void raiseIfChanged(ListView& list) {
  if (takeSelection(implOf(list)) && list.onSelectionChanged) runHandler(list.onSelectionChanged);
}

void applyWidths(ListViewImpl& d) {
  for (std::size_t i = 0; i < d.model->columns.size(); ++i)
    d.table->setColumnWidth(static_cast<int>(i), std::max(d.model->columns[i].width, 0));
}

}  // namespace

ListView::ListView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ListViewImpl>(window, std::move(name), geometry,
                                             new EntryTable(parentWidgetFor(window, parent)))) {
  ListViewImpl& d = implOf(*this);
  QTableView* table = d.table;
  d.connections.push_back(QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
    if (implOf(*this).quiet > 0) return;
    raiseIfChanged(*this);
  }));
}

void ListView::insertColumn(int index, const std::string& title, int width) {
  ListViewImpl& d = implOf(*this);
  d.model->insertColumn(index, Column{title, width});
  applyWidths(d);
}

int ListView::columnCount() const { return static_cast<int>(implOf(*this).model->columns.size()); }

std::string ListView::columnTitle(int column) const {
  const ListViewImpl& d = implOf(*this);
  if (!isColumn(d, column)) return {};
  return d.model->columns[column].title;
}

int ListView::columnWidth(int column) const {
  const ListViewImpl& d = implOf(*this);
  if (!isColumn(d, column)) return 0;
  return d.model->columns[column].width;
}

int ListView::addEntry(const std::string& text) { return addEntry(std::string(text)); }

int ListView::addEntry(std::string&& text) {
  ListViewImpl& d = implOf(*this);
  Entry entry;
  entry.first[0] = std::move(text);
  entry.serial = d.nextSerial++;
  d.model->append(std::move(entry));
  return static_cast<int>(d.model->entries.size()) - 1;
}

void ListView::reserveEntries(int count) {
  if (count > 0) implOf(*this).model->entries.reserve(static_cast<std::size_t>(count));
}

void ListView::setEntryText(int entry, int column, const std::string& text) {
  ListViewImpl& d = implOf(*this);
  if (column < 0 || !isEntry(d, entry)) return;
  d.model->entries[static_cast<std::size_t>(entry)].text(static_cast<std::size_t>(column)) = text;
  d.model->textChanged(entry, column);
}

std::string ListView::entryText(int entry, int column) const {
  const ListViewImpl& d = implOf(*this);
  if (column < 0 || !isEntry(d, entry)) return {};
  const std::string* text =
      d.model->entries[static_cast<std::size_t>(entry)].textIfAny(static_cast<std::size_t>(column));
  return text != nullptr ? *text : std::string();
}

void ListView::setEntryValue(int entry, std::int32_t value) {
  ListViewImpl& d = implOf(*this);
  if (isEntry(d, entry)) d.model->entries[static_cast<std::size_t>(entry)].value = value;
}

std::int32_t ListView::entryValue(int entry) const {
  const ListViewImpl& d = implOf(*this);
  return isEntry(d, entry) ? d.model->entries[static_cast<std::size_t>(entry)].value : 0;
}

int ListView::entryCount() const { return static_cast<int>(implOf(*this).model->entries.size()); }

// Removing an entry in code is not a selection: when it was the selected one, nothing is
// selected afterwards and no selection event is raised.
void ListView::removeEntry(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!isEntry(d, entry)) return;
  {
    QuietScope quiet(d.quiet);
    const bool wasSelected = selectedRow(d) == entry;
    d.model->remove(entry);
    if (wasSelected) d.table->clearSelection();
  }
  takeSelection(d);
}

void ListView::clear() {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    d.model->removeAll();
  }
  raiseIfChanged(*this);
}

int ListView::selectedIndex() const { return selectedRow(implOf(*this)); }

void ListView::select(int entry) {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    if (isEntry(d, entry)) {
      d.model->announce();
      d.table->selectionModel()->setCurrentIndex(d.model->index(entry, 0),
                                                 QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    } else {
      d.table->clearSelection();
    }
  }
  raiseIfChanged(*this);
}

void ListView::ensureVisible(int entry) {
  ListViewImpl& d = implOf(*this);
  if (!isEntry(d, entry)) return;
  d.model->announce();
  d.table->scrollTo(d.model->index(entry, 0));
}

}  // namespace toolkit
