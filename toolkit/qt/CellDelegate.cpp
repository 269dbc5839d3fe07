/*
 * Long cell texts are shortened before Qt lays them out. paint hands everything except a CellModel
 * cell over kLongText bytes to the base class; for such a cell it fills the style option, cuts the
 * text through visiblePart and draws with the style.
 */
#include "toolkit/qt/CellDelegate.h"

#include <QApplication>
#include <QFontMetrics>
#include <QStyle>
#include <string_view>

#include "toolkit/VisibleLength.h"
#include "toolkit/qt/CellModel.h"

namespace toolkit {
namespace {

// The part of a text that an elided cell shows; other elide modes lay out the whole.
QString visiblePart(const QString& text, Qt::TextElideMode mode, const QRect& cell, const QFontMetrics& metrics) {
  // Only an ellipsis on the right leaves the start of the text in place; the other modes may show
  // its tail, which a cut would change.
  if (mode != Qt::ElideRight) return text;
  const std::u16string_view units(reinterpret_cast<const char16_t*>(text.utf16()),
                                  static_cast<std::size_t>(text.size()));
  // A 100 by 20 cell with line spacing 16 has 20 / 16 + 1 = 2 lines and 2 * 100 * 2 = 400 pixels
  // to fill: 50 units of 8 pixels, plus 16 spare, so 66.
  const std::size_t keep = visibleLength(units, cell.width(), cell.height(), metrics.lineSpacing(),
                                         [&metrics](char16_t c) { return metrics.horizontalAdvance(QChar(c)); });
  return keep == units.size() ? text : text.left(static_cast<qsizetype>(keep));
}

}  // namespace

void CellDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  const auto* model = dynamic_cast<const CellModel*>(index.model());
  if (model == nullptr || !model->isCell(index.row(), index.column()) ||
      model->cell(index.row(), index.column()).text.size() <= kLongText) {
    QStyledItemDelegate::paint(painter, option, index);
    return;
  }
  QStyleOptionViewItem opt = option;
  initStyleOption(&opt, index);
  // Must follow initStyleOption, which puts the whole text into opt.
  opt.text = visiblePart(opt.text, opt.textElideMode, opt.rect, opt.fontMetrics);
  const QWidget* widget = option.widget;
  QStyle* style = widget ? widget->style() : QApplication::style();
  style->drawControl(QStyle::CE_ItemViewItem, &opt, painter, widget);
}

}  // namespace toolkit
