// A list view with columns (a QTableView over a model of its own, drawn and driven as a list of rows). Every
// entry carries an integer value; the selection event fires whenever the selected entry changes.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class ListView : public Control {
 public:
  void insertColumn(int index, const std::string& title, int width);
  int columnCount() const;
  std::string columnTitle(int column) const;
  int columnWidth(int column) const;

  // Appends an entry with text in column 0; returns its index.
  int addEntry(const std::string& text);
  int addEntry(std::string&& text);
  // Makes room for count entries in all, so that filling a long list moves no entry.
  void reserveEntries(int count);
  void setEntryText(int entry, int column, const std::string& text);
  std::string entryText(int entry, int column) const;
  void setEntryValue(int entry, std::int32_t value);
  // 0 for an index that names no entry (-1 included).
  std::int32_t entryValue(int entry) const;
  int entryCount() const;
  void removeEntry(int entry);
  void clear();

  // -1 when nothing is selected.
  int selectedIndex() const;
  // Selects the entry (-1 clears the selection), as a click would; raises onSelectionChanged
  // when the selection changes.
  void select(int entry);
  void ensureVisible(int entry);
  std::function<void()> onSelectionChanged;

 private:
  friend class Window;
  ListView(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
