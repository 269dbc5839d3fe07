// Paints a grid's long texts from the part that can show, exactly as Qt paints the whole;
// everything else as Qt paints it.
#pragma once

#include <QStyledItemDelegate>

namespace toolkit {

class CellDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;

  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
};

}  // namespace toolkit
