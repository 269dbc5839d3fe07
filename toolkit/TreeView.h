// A tree view (QTreeWidget): items under one another in columns, each with an integer value and,
// where asked for, a tick box. An item is named by the id addItem returns (greater than 0),
// which stays its own while it exists; 0 names the top level.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "toolkit/Control.h"

namespace toolkit {

class GroupBox;

class TreeView : public Control {
 public:
  // Appends a column; the header row shows once the tree has a column.
  void addColumn(const std::string& title, int width);
  int columnCount() const;
  std::string columnTitle(int column) const;

  // Adds an item with text in column 0 as the last child of parent; 0 for an unknown parent.
  int addItem(int parent, const std::string& text);
  void setItemText(int item, int column, const std::string& text);
  std::string itemText(int item, int column) const;
  void setItemValue(int item, std::int32_t value);
  std::int32_t itemValue(int item) const;
  // 0 for a top-level or unknown item.
  int parentItem(int item) const;
  // The items directly under parent (0: the top level), in order.
  std::vector<int> childItems(int parent) const;
  void clear();

  // A tick box in column 0. Ticks set in code raise nothing.
  void setItemCheckable(int item, bool checkable);
  bool isItemCheckable(int item) const;
  void setItemChecked(int item, bool checked);
  bool isItemChecked(int item) const;
  void setItemHidden(int item, bool hidden);
  bool isItemHidden(int item) const;
  void expandAll();
  // Whether top-level items carry the expand marks and the room for them (on at first).
  void setRootDecorated(bool decorated);

  // As the user: ticks or unticks a tickable item; raises onItemChecked when it changed.
  void userSetChecked(int item, bool checked);
  // Raised when the user has ticked or unticked an item; never for changes made in code.
  std::function<void()> onItemChecked;

 private:
  friend class Window;
  TreeView(Window& window, std::string name, Rect geometry, GroupBox* parent);
};

}  // namespace toolkit
