/*
 * Keeps two counts apart, the entries stored and the rows the view has been told about. Appending
 * stores the entry and leaves the telling to a queued announce(); removing an entry or inserting a
 * column announces first. Rows are reported from the announced count, so stored entries stay
 * hidden until their insertion is signalled.
 */
#include "toolkit/qt/EntryModel.h"

#include <algorithm>
#include <utility>

namespace toolkit {

void EntryModel::announce() {
  const int count = entries_.count();
  if (announced_ >= count) return;
  // Both ends count: with 3 announced and 5 stored, rows 3 to 4 are inserted.
  beginInsertRows(QModelIndex(), announced_, count - 1);
  announced_ = count;
  endInsertRows();
}

int EntryModel::append(std::string&& text) {
  // Tested before the add: the first append of a batch finds the counts equal and queues the call,
  // and later ones rely on it.
  if (announced_ == entries_.count())
    QMetaObject::invokeMethod(
        this, [this] { announce(); }, Qt::QueuedConnection);
  return entries_.add(std::move(text));
}

void EntryModel::remove(int entry) {
  // Without this, setting announced_ to the full count below would take in entries whose insertion
  // was never signalled.
  announce();
  beginRemoveRows(QModelIndex(), entry, entry);
  entries_.remove(entry);
  announced_ = entries_.count();
  endRemoveRows();
}

void EntryModel::removeAll() {
  beginResetModel();
  entries_.clear();
  announced_ = 0;
  endResetModel();
}

void EntryModel::insertColumn(int index, ListColumn column) {
  const int place = entries_.columnPlace(index);
  announce();
  // Qt's placeholder column stands for the first real one.
  const bool grows = entries_.columnCount() > 0;
  if (grows) beginInsertColumns(QModelIndex(), place, place);
  entries_.insertColumn(place, std::move(column));
  if (grows) {
    endInsertColumns();
  } else {
    // Going from 0 columns to 1 leaves columnCount() at 1, so only the title changes.
    emit headerDataChanged(Qt::Horizontal, 0, 0);
  }
}

void EntryModel::setText(int entry, int column, const std::string& text) {
  if (!entries_.setText(entry, column, text)) return;
  // An entry not yet announced needs no signal: the view can read its text once the row is
  // inserted.
  if (entry >= announced_ || column >= columnCount()) return;
  const QModelIndex at = index(entry, column);
  emit dataChanged(at, at, {Qt::DisplayRole});
}

int EntryModel::rowCount(const QModelIndex& parent) const { return parent.isValid() ? 0 : announced_; }

int EntryModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : std::max(entries_.columnCount(), 1);
}

QVariant EntryModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= announced_) return {};
  const ListEntry& entry = entries_.entry(index.row());
  const auto column = static_cast<std::size_t>(index.column());
  if (role == Qt::DisplayRole) {
    const std::string* text = entry.textIfAny(column);
    return text != nullptr ? QString::fromStdString(*text) : QString();
  }
  if (role == Qt::UserRole && column == 0) return entry.value;
  return {};
}

QVariant EntryModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation == Qt::Horizontal && role == Qt::DisplayRole && entries_.isColumn(section))
    return QString::fromStdString(entries_.columns()[static_cast<std::size_t>(section)].title);
  return QAbstractTableModel::headerData(section, orientation, role);
}

Qt::ItemFlags EntryModel::flags(const QModelIndex& index) const {
  return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}

}  // namespace toolkit
