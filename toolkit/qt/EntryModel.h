// A list view's entries as a flat Qt table model: column 0's Qt::UserRole is the entry value.
// Appends are announced to the view in one batch (before the view is next used, or from the
// event loop), so that filling a long list costs one insertion rather than one per entry.
#pragma once

#include <QAbstractTableModel>
#include <string>

#include "toolkit/ListEntries.h"

namespace toolkit {

class EntryModel : public QAbstractTableModel {
 public:
  // Read freely; changed only through the model, which tells the view.
  const ListEntries& entries() const { return entries_; }

  // Tells the view about the entries appended since it was last told.
  void announce();
  // Returns the new entry's index.
  int append(std::string&& text);
  void reserve(int count) { entries_.reserve(count); }
  void remove(int entry);
  void removeAll();
  void insertColumn(int index, ListColumn column);
  void setText(int entry, int column, const std::string& text);
  void setValue(int entry, std::int32_t value) { entries_.setValue(entry, value); }
  // Takes note of the entry selected now (-1: none); true when it is another one than before.
  bool noteSelection(int entry) { return entries_.noteSelection(entry); }

  // Qt needs one column to show anything; titles and widths are ours.
  int rowCount(const QModelIndex& parent = QModelIndex()) const override;
  int columnCount(const QModelIndex& parent = QModelIndex()) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;

 private:
  ListEntries entries_;
  int announced_ = 0;  // entries the view has been told about
};

}  // namespace toolkit
