/*
 * Presents a list with columns in a QTableView whose contents live in an EntryModel. Reads go
 * straight to the model's entries, and changes go through the model. The selection is kept by Qt's
 * selection model; the entry model only notes which entry was last selected, and
 * onSelectionChanged is raised when that note changes. Methods that disturb the selection from
 * code work inside a QuietScope and settle the note afterwards, so one call raises at most one
 * event from here.
 */
#include "toolkit/ListView.h"

#include <QItemSelectionModel>
#include <QTableView>
#include <algorithm>
#include <utility>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/EntryModel.h"
#include "toolkit/qt/EntryTable.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {
namespace {

struct ListViewImpl : Control::Impl {
  ListViewImpl(Window& window, std::string name, Rect geometry, QTableView* widget)
      : Impl(window, std::move(name), geometry, widget), table(widget), model(new EntryModel) {
    // The table becomes the model's Qt parent and deletes it, so the raw pointer below must not be
    // used once the widget is gone.
    model->setParent(widget);
    table->setModel(model);
  }

  QTableView* table;
  EntryModel* model;
  // While code rebuilds the list the selection signal is not passed on; the change is
  // reported once afterwards.
  int quiet = 0;
};

ListViewImpl& implOf(const ListView& list) { return static_cast<ListViewImpl&>(list.impl()); }

const ListEntries& entriesOf(const ListView& list) { return implOf(list).model->entries(); }

// The selected row, from the selection model's one range: no scan over the entries.
int selectedRow(const ListViewImpl& d) {
  // selectedRows() lists a row only when all its columns are selected, so code that selects an
  // entry has to select the whole row.
  const QModelIndexList selected = d.table->selectionModel()->selectedRows();
  return selected.isEmpty() ? -1 : selected.front().row();
}

// Takes note of the entry selected now; true when it is another one than before.
bool takeSelection(ListViewImpl& d) { return d.model->noteSelection(selectedRow(d)); }

// Takes the note first and calls the handler second: a handler that itself calls select() then
// compares with the new selection, not with the old one.
void raiseIfChanged(ListView& list) {
  if (takeSelection(implOf(list)) && list.onSelectionChanged) runHandler(list.onSelectionChanged);
}

void applyWidths(ListViewImpl& d) {
  const std::vector<ListColumn>& columns = d.model->entries().columns();
  // Every width is applied again, since a column inserted in the middle shifts the numbers of
  // those after it. A negative width is shown as 0, while columnWidth() still returns the stored
  // number.
  for (std::size_t i = 0; i < columns.size(); ++i)
    d.table->setColumnWidth(static_cast<int>(i), std::max(columns[i].width, 0));
}

}  // namespace

ListView::ListView(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ListViewImpl>(window, std::move(name), geometry,
                                             new EntryTable(parentWidgetFor(window, parent)))) {
  ListViewImpl& d = implOf(*this);
  QTableView* table = d.table;
  // setModel() gives a view a new selection model, so this connection must come after the one in
  // ListViewImpl's constructor; with another model set later it would listen to the old selection.
  d.connections.push_back(QObject::connect(table->selectionModel(), &QItemSelectionModel::selectionChanged, [this] {
    if (implOf(*this).quiet > 0) return;
    raiseIfChanged(*this);
  }));
}

void ListView::insertColumn(int index, const std::string& title, int width) {
  ListViewImpl& d = implOf(*this);
  d.model->insertColumn(index, ListColumn{title, width});
  applyWidths(d);
}

int ListView::columnCount() const { return entriesOf(*this).columnCount(); }

std::string ListView::columnTitle(int column) const {
  const ListEntries& entries = entriesOf(*this);
  return entries.isColumn(column) ? entries.columns()[static_cast<std::size_t>(column)].title : std::string();
}

int ListView::columnWidth(int column) const {
  const ListEntries& entries = entriesOf(*this);
  return entries.isColumn(column) ? entries.columns()[static_cast<std::size_t>(column)].width : 0;
}

// The temporary copy selects the && overload below, so this is no call to itself.
int ListView::addEntry(const std::string& text) { return addEntry(std::string(text)); }

int ListView::addEntry(std::string&& text) { return implOf(*this).model->append(std::move(text)); }

void ListView::reserveEntries(int count) { implOf(*this).model->reserve(count); }

void ListView::setEntryText(int entry, int column, const std::string& text) {
  implOf(*this).model->setText(entry, column, text);
}

std::string ListView::entryText(int entry, int column) const { return entriesOf(*this).text(entry, column); }

void ListView::setEntryValue(int entry, std::int32_t value) { implOf(*this).model->setValue(entry, value); }

std::int32_t ListView::entryValue(int entry) const { return entriesOf(*this).value(entry); }

int ListView::entryCount() const { return entriesOf(*this).count(); }

// Removing an entry in code is not a selection: when it was the selected one, nothing is
// selected afterwards and no selection event is raised.
void ListView::removeEntry(int entry) {
  ListViewImpl& d = implOf(*this);
  // An entry number out of range leaves both the list and the noted selection as they were.
  if (!d.model->entries().isEntry(entry)) return;
  {
    QuietScope quiet(d.quiet);
    // Asked before the removal, because the numbers shift afterwards: with entry 2 of five
    // removed, the former entry 3 answers to 2.
    const bool wasSelected = selectedRow(d) == entry;
    d.model->remove(entry);
    // A Qt view in single-selection mode moves the selection to a neighbour of the removed row;
    // clearing it keeps that neighbour from appearing chosen.
    if (wasSelected) d.table->clearSelection();
  }
  // The result is dropped on purpose of the rule above, but the note must still be taken, or the
  // next raiseIfChanged() would report this removal late.
  takeSelection(d);
}

void ListView::clear() {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    d.model->removeAll();
  }
  // Unlike removeEntry(), emptying the list does raise the event when the noted selection changes
  // by it.
  raiseIfChanged(*this);
}

int ListView::selectedIndex() const { return selectedRow(implOf(*this)); }

// Selects one entry in place of the former selection; a number out of range, such as -1, clears
// the selection. Selecting the entry that is already noted raises nothing.
void ListView::select(int entry) {
  ListViewImpl& d = implOf(*this);
  {
    QuietScope quiet(d.quiet);
    if (d.model->entries().isEntry(entry)) {
      d.model->announce();
      // The index names column 0 alone; the Rows flag widens it to the full row, without which
      // selectedRow() would find nothing in a list of several columns.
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
  if (!d.model->entries().isEntry(entry)) return;
  // As in select(), announce() is called before the view is handed an index.
  d.model->announce();
  d.table->scrollTo(d.model->index(entry, 0));
}

}  // namespace toolkit
