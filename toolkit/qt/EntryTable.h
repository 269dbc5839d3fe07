// A table drawn and driven as a flat list of rows: Qt's tree view finds a row's place by walking
// its rows, which makes every selection in a long list slow, while a table's fixed-height rows
// are placed by arithmetic. The keys keep the list's meaning: Home and End go to the first and
// last entry, the left and right arrows scroll sideways, Tab leaves the list.
#pragma once

#include <QTableView>

namespace toolkit {

class EntryTable : public QTableView {
 public:
  explicit EntryTable(QWidget* parent);

 protected:
  QModelIndex moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) override;
  void changeEvent(QEvent* event) override;

 private:
  // Every row is as tall as one line of item text, Chinese included: the height the item delegate
  // asks for such a line.
  void fitRowHeight();
};

}  // namespace toolkit
