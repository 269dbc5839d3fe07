/*
 * Keeps a list's columns, texts, values and last noted selection as plain data for a backend to
 * show. Writing a text grows the entry's storage up to that column, while reading leaves it as it
 * is. Entry indexes shift on removal; serials do not.
 */
#include "toolkit/ListEntries.h"

#include <algorithm>
#include <utility>

namespace toolkit {

std::string& ListEntry::text(std::size_t column) {
  if (column < first.size()) return first[column];
  const std::size_t at = column - first.size();
  // Column 4 gives at = 2, so more grows to three texts; growing may invalidate references taken
  // into it before.
  if (more.size() <= at) more.resize(at + 1);
  return more[at];
}

const std::string* ListEntry::textIfAny(std::size_t column) const {
  if (column < first.size()) return &first[column];
  const std::size_t at = column - first.size();
  return at < more.size() ? &more[at] : nullptr;
}

// Made in place: a long list is filled one entry at a time.
int ListEntries::add(std::string&& text) {
  ListEntry& entry = entries_.emplace_back();
  entry.first[0] = std::move(text);
  // The counter is not reset by clear, so a new entry is not mistaken for a removed one.
  entry.serial = nextSerial_++;
  return count() - 1;
}

void ListEntries::reserve(int count) {
  if (count > 0) entries_.reserve(static_cast<std::size_t>(count));
}

void ListEntries::remove(int entry) {
  if (isEntry(entry)) entries_.erase(entries_.begin() + entry);
}

void ListEntries::clear() { entries_.clear(); }

int ListEntries::columnPlace(int index) const { return std::clamp(index, 0, columnCount()); }

void ListEntries::insertColumn(int place, ListColumn column) {
  const int count = columnCount();
  place = columnPlace(place);
  columns_.insert(columns_.begin() + place, std::move(column));
  if (place == count) return;
  for (ListEntry& entry : entries_) {
    // Room for the last text first: a text moved from may not move in memory while it moves.
    entry.text(static_cast<std::size_t>(count));
    // Goes from the right so that no text is overwritten before it has moved: with three columns
    // and place 1, 2 moves to 3, then 1 to 2.
    for (int at = count; at > place; --at)
      entry.text(static_cast<std::size_t>(at)) = std::move(entry.text(static_cast<std::size_t>(at) - 1));
    // A moved-from string has unspecified content.
    entry.text(static_cast<std::size_t>(place)).clear();
  }
}

bool ListEntries::setText(int entry, int column, const std::string& text) {
  if (column < 0 || !isEntry(entry)) return false;
  entries_[static_cast<std::size_t>(entry)].text(static_cast<std::size_t>(column)) = text;
  return true;
}

bool ListEntries::setValue(int entry, std::int32_t value) {
  if (!isEntry(entry)) return false;
  entries_[static_cast<std::size_t>(entry)].value = value;
  return true;
}

std::string ListEntries::text(int entry, int column) const {
  if (column < 0 || !isEntry(entry)) return {};
  const std::string* text = this->entry(entry).textIfAny(static_cast<std::size_t>(column));
  return text != nullptr ? *text : std::string();
}

std::int32_t ListEntries::value(int entry) const { return isEntry(entry) ? this->entry(entry).value : 0; }

bool ListEntries::noteSelection(int entry) {
  // When entry 0 is removed while entry 1 is selected, index 0 then carries the same serial and no
  // change is reported.
  const long long serial = isEntry(entry) ? this->entry(entry).serial : 0;
  if (serial == selectedSerial_) return false;
  selectedSerial_ = serial;
  return true;
}

}  // namespace toolkit
