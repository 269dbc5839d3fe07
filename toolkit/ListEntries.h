// What a list view holds, whichever backend puts it on screen: its columns, and its entries with
// their texts by column and an integer value each. Every entry has a serial of its own, so that
// the entry selected now is told from the one selected before even after the indexes moved.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

struct ListColumn {
  std::string title;
  int width = 0;
};

// An entry's texts by column; the first two, which the lists here have, take no allocation of
// their own. Columns never written are empty.
struct ListEntry {
  std::array<std::string, 2> first;
  std::vector<std::string> more;  // columns 2 and on
  std::int32_t value = 0;
  long long serial = 0;

  std::string& text(std::size_t column);
  // nullptr for a column never written.
  const std::string* textIfAny(std::size_t column) const;
};

class ListEntries {
 public:
  int count() const { return static_cast<int>(entries_.size()); }
  int columnCount() const { return static_cast<int>(columns_.size()); }
  bool isEntry(int entry) const { return entry >= 0 && entry < count(); }
  bool isColumn(int column) const { return column >= 0 && column < columnCount(); }
  const std::vector<ListColumn>& columns() const { return columns_; }
  const ListEntry& entry(int entry) const { return entries_[static_cast<std::size_t>(entry)]; }

  // Appends an entry with text in column 0; returns its index.
  int add(std::string&& text);
  // Makes room for count entries in all, so that filling a long list moves no entry.
  void reserve(int count);
  void remove(int entry);
  void clear();

  // Where a column asked for at index goes: within the columns there are, or after the last.
  int columnPlace(int index) const;
  // Inserts a column at a place that columnPlace gave; entry texts move right with the columns
  // after it.
  void insertColumn(int place, ListColumn column);

  // False, and nothing changed, for an index that names no entry or column.
  bool setText(int entry, int column, const std::string& text);
  bool setValue(int entry, std::int32_t value);
  // The empty text / 0 for an index that names no entry or column.
  std::string text(int entry, int column) const;
  std::int32_t value(int entry) const;

  // Takes note of the entry selected now (-1: none); true when it is another one than before.
  bool noteSelection(int entry);

 private:
  std::vector<ListColumn> columns_;
  std::vector<ListEntry> entries_;
  long long nextSerial_ = 1;
  long long selectedSerial_ = 0;  // 0: nothing selected
};

}  // namespace toolkit
