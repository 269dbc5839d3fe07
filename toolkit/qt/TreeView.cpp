/*
 * Shows a tree of items that callers name by integer ids, never by Qt pointers. Reads and changes
 * of an item look its id up in one map, while adding a column or item, setting root decoration or
 * showing the control first makes the Qt tree. Code that changes items raises a quiet count, so
 * Qt's change signal reaches the owner's handler for ticks made by the user but not for changes
 * made by code. The combo box constructor is here too.
 */
#include "toolkit/TreeView.h"

#include <QComboBox>
#include <QShowEvent>
#include <QTreeWidget>
#include <QTreeWidgetItem>
#include <algorithm>
#include <functional>
#include <map>
#include <utility>

#include "toolkit/ComboBox.h"
#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {

namespace {

// Qt::UserRole itself holds the caller's value, so the id takes the next role.
constexpr int kIdRole = Qt::UserRole + 1;

// Stands in for the tree widget until the tree is first used or shown, so that a tree view that
// stays hidden and empty (the manager's 树型框1) costs no item view at all. It holds the tree's
// place among the window's children and in the Tab order.
class TreeStandIn : public QWidget {
 public:
  // Qt's Tab order takes in only widgets that accept focus, so the placeholder must accept it to
  // hold a place there.
  explicit TreeStandIn(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }
  std::function<void()> onShown;

 protected:
  void showEvent(QShowEvent* event) override {
    QWidget::showEvent(event);
    // The member is emptied before the call, because the callback runs realTree(), which assigns
    // to onShown; the function being run lives on in the temporary.
    if (onShown) std::exchange(onShown, nullptr)();
  }
};

struct TreeViewImpl : Control::Impl {
  TreeViewImpl(Window& window, std::string name, Rect geometry, TreeStandIn* standIn)
      : Impl(window, std::move(name), geometry, standIn) {}
  ~TreeViewImpl() override {
    if (tree == nullptr && widgetAlive()) static_cast<TreeStandIn*>(widget)->onShown = nullptr;
  }

  // The tree widget, made when it is first needed.
  QTreeWidget& realTree();

  QTreeWidget* tree = nullptr;  // null while the stand-in holds its place
  std::function<void()> onItemChanged;
  std::vector<std::string> titles;
  // Plain pointers to items the tree widget owns: an entry must go before its item is deleted.
  std::map<int, QTreeWidgetItem*> items;
  // Starts at 1 because 0 means "no item" or "top level". Ids are not reused, even after clear(),
  // so an old id finds nothing rather than a newer item.
  int nextId = 1;
  // Depth of changes made in code: item signals seen meanwhile are not the user's.
  int quiet = 0;
};

QTreeWidget& TreeViewImpl::realTree() {
  if (tree != nullptr) return *tree;
  QWidget* standIn = widget;
  static_cast<TreeStandIn*>(standIn)->onShown = nullptr;
  tree = new QTreeWidget(standIn->parentWidget());
  tree->setHeaderHidden(true);
  tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
  connections.push_back(
      QObject::connect(tree, &QTreeWidget::itemChanged, tree, [this](QTreeWidgetItem* item, int column) {
        // Qt sends this signal for text, value and flag changes too. The check box is in column 0,
        // so other columns are passed over, as are items without a user check box.
        if (quiet > 0 || column != 0 || !(item->flags() & Qt::ItemIsUserCheckable)) return;
        if (onItemChanged) onItemChanged();
      }));
  QWidget::setTabOrder(standIn, tree);
  replaceWidget(tree);
  return *tree;
}

TreeViewImpl& implOf(const TreeView& view) { return static_cast<TreeViewImpl&>(view.impl()); }

QTreeWidgetItem* itemOf(const TreeViewImpl& d, int item) {
  auto found = d.items.find(item);
  return found == d.items.end() ? nullptr : found->second;
}

// A null item gives 0, which is how a top-level item, whose Qt parent is null, reports parent 0.
int idOf(const QTreeWidgetItem* item) { return item == nullptr ? 0 : item->data(0, kIdRole).toInt(); }

// Drops the ids of a whole branch, children first, without touching the Qt items. It reads each id
// from the item itself, so it must run before Qt deletes them.
void forget(TreeViewImpl& d, QTreeWidgetItem* item) {
  for (int i = 0; i < item->childCount(); ++i) forget(d, item->child(i));
  d.items.erase(idOf(item));
}

}  // namespace

TreeView::TreeView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<TreeViewImpl>(window, std::move(name), geometry,
                                             new TreeStandIn(parentWidgetFor(window, parent)))) {
  TreeViewImpl& d = implOf(*this);
  d.onItemChanged = [this] {
    if (onItemChecked) runHandler(onItemChecked);
  };
  static_cast<TreeStandIn*>(d.widget)->onShown = [&d] { d.realTree(); };
}

void TreeView::addColumn(const std::string& title, int width) {
  TreeViewImpl& d = implOf(*this);
  QTreeWidget& tree = d.realTree();
  d.titles.push_back(title);
  QStringList labels;
  for (const std::string& t : d.titles) labels << QString::fromStdString(t);
  tree.setColumnCount(static_cast<int>(d.titles.size()));
  tree.setHeaderLabels(labels);
  // The count is set first so that the column exists. With a second title the size is 2 and the
  // width goes to column 1; a negative width becomes 0.
  tree.setColumnWidth(static_cast<int>(d.titles.size()) - 1, std::max(width, 0));
  tree.setHeaderHidden(false);
}

int TreeView::columnCount() const { return static_cast<int>(implOf(*this).titles.size()); }

std::string TreeView::columnTitle(int column) const {
  const TreeViewImpl& d = implOf(*this);
  if (column < 0 || column >= static_cast<int>(d.titles.size())) return {};
  return d.titles[static_cast<std::size_t>(column)];
}

int TreeView::addItem(int parent, const std::string& text) {
  TreeViewImpl& d = implOf(*this);
  QTreeWidgetItem* above = parent == 0 ? nullptr : itemOf(d, parent);
  // An unknown parent returns 0 before an id is used up or the tree is made.
  if (parent != 0 && above == nullptr) return 0;
  QuietScope quiet(d.quiet);
  const int id = d.nextId++;
  QTreeWidget& tree = d.realTree();
  auto* item = new QTreeWidgetItem;
  item->setText(0, QString::fromStdString(text));
  item->setData(0, Qt::UserRole, 0);
  item->setData(0, kIdRole, id);
  // Replaces Qt's default flags, which include user-checkable, so a new item has no check box
  // until setItemCheckable() gives it one.
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  if (above != nullptr)
    above->addChild(item);
  else
    tree.addTopLevelItem(item);
  d.items[id] = item;
  return id;
}

void TreeView::setItemText(int item, int column, const std::string& text) {
  TreeViewImpl& d = implOf(*this);
  if (QTreeWidgetItem* it = itemOf(d, item); it != nullptr && column >= 0) {
    QuietScope quiet(d.quiet);
    it->setText(column, QString::fromStdString(text));
  }
}

std::string TreeView::itemText(int item, int column) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it == nullptr || column < 0 ? std::string() : it->text(column).toStdString();
}

void TreeView::setItemValue(int item, std::int32_t value) {
  TreeViewImpl& d = implOf(*this);
  if (QTreeWidgetItem* it = itemOf(d, item)) {
    QuietScope quiet(d.quiet);
    it->setData(0, Qt::UserRole, value);
  }
}

std::int32_t TreeView::itemValue(int item) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it == nullptr ? 0 : it->data(0, Qt::UserRole).toInt();
}

// Returns 0 for a top-level item and also for an unknown id.
int TreeView::parentItem(int item) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it == nullptr ? 0 : idOf(it->parent());
}

// Parent 0 lists the top level, and is empty while no tree exists; an unknown id also gives an
// empty list.
std::vector<int> TreeView::childItems(int parent) const {
  const TreeViewImpl& d = implOf(*this);
  std::vector<int> ids;
  if (parent == 0) {
    if (d.tree != nullptr)
      for (int i = 0; i < d.tree->topLevelItemCount(); ++i) ids.push_back(idOf(d.tree->topLevelItem(i)));
  } else if (const QTreeWidgetItem* it = itemOf(d, parent)) {
    for (int i = 0; i < it->childCount(); ++i) ids.push_back(idOf(it->child(i)));
  }
  return ids;
}

void TreeView::clear() {
  TreeViewImpl& d = implOf(*this);
  if (d.tree == nullptr) return;
  QuietScope quiet(d.quiet);
  // The ids go first, since clear() deletes the items they are read from. Columns and their titles
  // stay.
  for (int i = 0; i < d.tree->topLevelItemCount(); ++i) forget(d, d.tree->topLevelItem(i));
  d.tree->clear();
}

void TreeView::setItemCheckable(int item, bool checkable) {
  TreeViewImpl& d = implOf(*this);
  QTreeWidgetItem* it = itemOf(d, item);
  if (it == nullptr) return;
  QuietScope quiet(d.quiet);
  if (checkable) {
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    // Qt draws a box only when a check state is stored. An existing state is kept, so a repeated
    // call does not untick the item.
    if (!it->data(0, Qt::CheckStateRole).isValid()) it->setCheckState(0, Qt::Unchecked);
  } else {
    it->setFlags(it->flags() & ~Qt::ItemIsUserCheckable);
    // An invalid value removes the box and the tick with it: made checkable again, the item starts
    // unticked.
    it->setData(0, Qt::CheckStateRole, QVariant());
  }
}

bool TreeView::isItemCheckable(int item) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it != nullptr && (it->flags() & Qt::ItemIsUserCheckable);
}

void TreeView::setItemChecked(int item, bool checked) {
  TreeViewImpl& d = implOf(*this);
  QTreeWidgetItem* it = itemOf(d, item);
  // Storing a state on an item that is not checkable would make a box appear, so the call is
  // ignored.
  if (it == nullptr || !(it->flags() & Qt::ItemIsUserCheckable)) return;
  QuietScope quiet(d.quiet);
  it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

bool TreeView::isItemChecked(int item) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it != nullptr && it->data(0, Qt::CheckStateRole).isValid() && it->checkState(0) == Qt::Checked;
}

void TreeView::setItemHidden(int item, bool hidden) {
  TreeViewImpl& d = implOf(*this);
  if (QTreeWidgetItem* it = itemOf(d, item)) {
    QuietScope quiet(d.quiet);
    it->setHidden(hidden);
  }
}

bool TreeView::isItemHidden(int item) const {
  const QTreeWidgetItem* it = itemOf(implOf(*this), item);
  return it != nullptr && it->isHidden();
}

void TreeView::expandAll() {
  // Without a tree there is no item to expand.
  if (QTreeWidget* tree = implOf(*this).tree) tree->expandAll();
}

void TreeView::setRootDecorated(bool decorated) { implOf(*this).realTree().setRootIsDecorated(decorated); }

// Acts as a user's click would: a disabled tree or an item without a check box ignores it, and the
// item becomes current even if its tick already matches.
void TreeView::userSetChecked(int item, bool checked) {
  TreeViewImpl& d = implOf(*this);
  QTreeWidgetItem* it = itemOf(d, item);
  if (it == nullptr || !(it->flags() & Qt::ItemIsUserCheckable) || !it->treeWidget()->isEnabled()) return;
  d.tree->setCurrentItem(it);
  // With no change of state there is nothing to report, so the handler is not called.
  if (isItemChecked(item) == checked) return;
  // Not quiet: the item's change signal carries the user's tick to onItemChecked.
  it->setCheckState(0, checked ? Qt::Checked : Qt::Unchecked);
}

ComboBox::ComboBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(
          std::make_unique<Impl>(window, std::move(name), geometry, new QComboBox(parentWidgetFor(window, parent)))) {}

}  // namespace toolkit
