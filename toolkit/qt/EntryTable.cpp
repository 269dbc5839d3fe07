/*
 * Sets up a table view to act as a plain list: one whole row selected at a time, no editing, no
 * grid lines. Rows share one height, measured from the style at construction and again when the
 * font or style changes.
 */
#include "toolkit/qt/EntryTable.h"

#include <QEvent>
#include <QHeaderView>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <algorithm>

namespace toolkit {

EntryTable::EntryTable(QWidget* parent) : QTableView(parent) {
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectRows);
  setEditTriggers(QAbstractItemView::NoEditTriggers);
  setTabKeyNavigation(false);
  setShowGrid(false);
  setWordWrap(false);
  setCornerButtonEnabled(false);
  QHeaderView* top = horizontalHeader();
  top->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  top->setSectionsClickable(false);
  top->setHighlightSections(false);
  top->setSectionsMovable(false);
  top->setStretchLastSection(false);
  QHeaderView* side = verticalHeader();
  side->hide();
  side->setSectionResizeMode(QHeaderView::Fixed);
  fitRowHeight();
}

QModelIndex EntryTable::moveCursor(CursorAction action, Qt::KeyboardModifiers modifiers) {
  const QModelIndex current = currentIndex();
  const int rows = model() != nullptr ? model()->rowCount() : 0;
  switch (action) {
    case MoveHome:
      // With no current cell the column is -1, which max turns into column 0.
      return rows > 0 ? model()->index(0, std::max(current.column(), 0)) : QModelIndex();
    case MoveEnd:
      return rows > 0 ? model()->index(rows - 1, std::max(current.column(), 0)) : QModelIndex();
    case MoveLeft:
    case MoveRight: {
      QScrollBar* bar = horizontalScrollBar();
      // Right-to-left layout swaps the two: there MoveLeft gives true != true, so the bar's value
      // goes up. Returning the current index keeps the selection where it is.
      const bool back = (action == MoveLeft) != isRightToLeft();
      bar->setValue(bar->value() + (back ? -bar->singleStep() : bar->singleStep()));
      return current;
    }
    default:
      return QTableView::moveCursor(action, modifiers);
  }
}

void EntryTable::changeEvent(QEvent* event) {
  QTableView::changeEvent(event);
  if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) fitRowHeight();
}

void EntryTable::fitRowHeight() {
  QStyleOptionViewItem option;
  initViewItemOption(&option);
  // Without this flag the style would leave the text out of the size.
  option.features |= QStyleOptionViewItem::HasDisplay;
  option.text = QStringLiteral("Xg\u7968");
  const int height = style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), this).height();
  // Lowered first, since a header holds its default size to at least its minimum: with a height of
  // 17 and a minimum of 24, rows would otherwise be 24 high.
  verticalHeader()->setMinimumSectionSize(std::min(height, verticalHeader()->minimumSectionSize()));
  verticalHeader()->setDefaultSectionSize(height);
}

}  // namespace toolkit
