#include "toolkit/ListView.h"

#include <QHeaderView>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <vector>

#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/ControlImpl.h"

namespace toolkit {
namespace {

// A serial number per entry tells one entry from another even after the indexes move.
constexpr int kSerialRole = Qt::UserRole + 1;

struct Column {
  std::string title;
  int width = 0;
};

struct ListViewImpl : Control::Impl {
  ListViewImpl(Window& window, std::string name, Rect geometry, QTreeWidget* widget)
      : Impl(window, std::move(name), geometry, widget), tree(widget) {}
  ~ListViewImpl() override {
    for (const auto& connection : connections) QObject::disconnect(connection);
  }

  QTreeWidget* tree;
  std::vector<Column> columns;
  long long nextSerial = 1;
  long long selectedSerial = 0;  // 0: nothing selected
  // While code rebuilds the list the selection signal is not passed on; the change is
  // reported once afterwards.
  int quiet = 0;
  std::vector<QMetaObject::Connection> connections;
};

ListViewImpl& implOf(const ListView& list) { return static_cast<ListViewImpl&>(list.impl()); }

QTreeWidgetItem* entryItem(const ListViewImpl& d, int entry) {
  if (entry < 0 || entry >= d.tree->topLevelItemCount()) return nullptr;
  return d.tree->topLevelItem(entry);
}

long long serialOfSelection(const ListViewImpl& d) {
  const QList<QTreeWidgetItem*> selected = d.tree->selectedItems();
  return selected.isEmpty() ? 0 : selected.front()->data(0, kSerialRole).toLongLong();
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

// Qt needs one column to show anything; titles and widths are ours.
void applyColumns(ListViewImpl& d) {
  const int count = static_cast<int>(d.columns.size());
  d.tree->setColumnCount(std::max(count, 1));
  QStringList titles;
  for (const Column& column : d.columns) titles << QString::fromStdString(column.title);
  d.tree->setHeaderLabels(titles);
  for (int i = 0; i < count; ++i) d.tree->setColumnWidth(i, std::max(d.columns[i].width, 0));
}

}  // namespace

ListView::ListView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ListViewImpl>(window, std::move(name), geometry,
                                             new QTreeWidget(parentWidgetFor(window, parent)))) {
  ListViewImpl& d = implOf(*this);
  QTreeWidget* tree = d.tree;
  tree->setRootIsDecorated(false);
  tree->setItemsExpandable(false);
  tree->setUniformRowHeights(true);
  tree->setSelectionMode(QAbstractItemView::SingleSelection);
  tree->setSelectionBehavior(QAbstractItemView::SelectRows);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  tree->header()->setStretchLastSection(false);
  tree->header()->setSectionsMovable(false);
  applyColumns(d);

  d.connections.push_back(QObject::connect(tree, &QTreeWidget::itemSelectionChanged, [this] {
    if (implOf(*this).quiet > 0) return;
    raiseIfChanged(*this);
  }));
}

void ListView::insertColumn(int index, const std::string& title, int width) {
  ListViewImpl& d = implOf(*this);
  const int count = static_cast<int>(d.columns.size());
  index = std::clamp(index, 0, count);
  d.columns.insert(d.columns.begin() + index, Column{title, width});
  // Entry texts move right with the columns after the new one.
  for (int entry = 0; entry < d.tree->topLevelItemCount(); ++entry) {
    QTreeWidgetItem* item = d.tree->topLevelItem(entry);
    for (int column = count; column > index; --column) item->setText(column, item->text(column - 1));
    if (index < count) item->setText(index, QString());
  }
  applyColumns(d);
}

int ListView::columnCount() const { return static_cast<int>(implOf(*this).columns.size()); }

std::string ListView::columnTitle(int column) const {
  const ListViewImpl& d = implOf(*this);
  if (column < 0 || column >= static_cast<int>(d.columns.size())) return {};
  return d.columns[column].title;
}

int ListView::columnWidth(int column) const {
  const ListViewImpl& d = implOf(*this);
  if (column < 0 || column >= static_cast<int>(d.columns.size())) return 0;
  return d.columns[column].width;
}

int ListView::addEntry(const std::string& text) {
  ListViewImpl& d = implOf(*this);
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(text));
  item->setData(0, Qt::UserRole, 0);
  item->setData(0, kSerialRole, d.nextSerial++);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  d.tree->addTopLevelItem(item);
  return d.tree->topLevelItemCount() - 1;
}

void ListView::setEntryText(int entry, int column, const std::string& text) {
  if (column < 0) return;
  if (QTreeWidgetItem* item = entryItem(implOf(*this), entry))
    item->setText(column, QString::fromStdString(text));
}

std::string ListView::entryText(int entry, int column) const {
  const QTreeWidgetItem* item = entryItem(implOf(*this), entry);
  if (!item || column < 0) return {};
  return item->text(column).toStdString();
}

void ListView::setEntryValue(int entry, std::int32_t value) {
  if (QTreeWidgetItem* item = entryItem(implOf(*this), entry))
    item->setData(0, Qt::UserRole, value);
}

std::int32_t ListView::entryValue(int entry) const {
  const QTreeWidgetItem* item = entryItem(implOf(*this), entry);
  return item ? item->data(0, Qt::UserRole).toInt() : 0;
}

int ListView::entryCount() const { return implOf(*this).tree->topLevelItemCount(); }

// Removing an entry in code is not a selection: when it was the selected one, nothing is
// selected afterwards and no selection event is raised.
void ListView::removeEntry(int entry) {
  ListViewImpl& d = implOf(*this);
  QTreeWidgetItem* item = entryItem(d, entry);
  if (!item) return;
  ++d.quiet;
  const bool wasSelected = item->isSelected();
  delete d.tree->takeTopLevelItem(entry);
  if (wasSelected) d.tree->clearSelection();
  --d.quiet;
  takeSelection(d);
}

void ListView::clear() {
  ListViewImpl& d = implOf(*this);
  ++d.quiet;
  d.tree->clear();
  --d.quiet;
  raiseIfChanged(*this);
}

int ListView::selectedIndex() const {
  const ListViewImpl& d = implOf(*this);
  const QList<QTreeWidgetItem*> selected = d.tree->selectedItems();
  return selected.isEmpty() ? -1 : d.tree->indexOfTopLevelItem(selected.front());
}

void ListView::select(int entry) {
  ListViewImpl& d = implOf(*this);
  ++d.quiet;
  if (QTreeWidgetItem* item = entryItem(d, entry)) {
    d.tree->setCurrentItem(item, 0, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
  } else {
    d.tree->clearSelection();
  }
  --d.quiet;
  raiseIfChanged(*this);
}

void ListView::ensureVisible(int entry) {
  ListViewImpl& d = implOf(*this);
  if (QTreeWidgetItem* item = entryItem(d, entry)) d.tree->scrollToItem(item);
}

}  // namespace toolkit
