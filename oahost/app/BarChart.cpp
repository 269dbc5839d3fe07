/*
 * Draws one row per bar: label, coloured bar, then count and percentage. setBars replaces the
 * data, and paintEvent works out the whole layout again from the current width and font, so a
 * resize needs no stored positions.
 */
#include "oahost/app/BarChart.h"

#include <QPainter>

#include <algorithm>

namespace oahost::app {

namespace {

constexpr int kBarHeight = 22;
constexpr int kGap = 8;
constexpr int kMargin = 8;
const QColor kBarColours[] = {QColor(0x3b, 0x7d, 0xd8), QColor(0xe0, 0x8a, 0x1e), QColor(0x3c, 0xa5, 0x5c),
                              QColor(0xc8, 0x46, 0x46), QColor(0x8a, 0x5c, 0xc2), QColor(0x2f, 0xa3, 0xa8)};

}  // namespace

BarChart::BarChart(QWidget* parent) : QWidget(parent) {
  setObjectName("结果图表");
  setMinimumHeight(60);
}

// sizeHint depends on the number of bars, so the layout must be told as well as the painting.
void BarChart::setBars(std::vector<Bar> bars) {
  bars_ = std::move(bars);
  updateGeometry();
  update();
}

// Three bars ask for 8 * 2 + 3 * (22 + 8) = 106 pixels of height.
QSize BarChart::sizeHint() const { return {420, kMargin * 2 + static_cast<int>(bars_.size()) * (kBarHeight + kGap)}; }

void BarChart::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.fillRect(rect(), palette().base());
  if (bars_.empty()) {
    painter.setPen(palette().color(QPalette::PlaceholderText));
    painter.drawText(rect(), Qt::AlignCenter, "没有选项");
    return;
  }
  const QFontMetrics metrics = painter.fontMetrics();
  int labelWidth = 0;
  for (const Bar& bar : bars_) labelWidth = std::max(labelWidth, metrics.horizontalAdvance(bar.label));
  // A label exactly as wide as its text would be elided by rounding.
  labelWidth = std::min(labelWidth + 4, width() / 3);
  // A fixed sample text sets the width of the value column, so the bars do not shift with the
  // actual counts.
  const int valueWidth = metrics.horizontalAdvance("9999 票  100.0%") + kGap;
  const int barLeft = kMargin + labelWidth + kGap;
  // What the label and value columns leave over. With width 420, labelWidth 64 and valueWidth 108,
  // barLeft is 80 and barSpace is 420 - 80 - 108 - 8 = 224. A very narrow widget gives 0 instead
  // of a negative width.
  const int barSpace = std::max(0, width() - barLeft - valueWidth - kMargin);
  int top = kMargin;
  for (std::size_t i = 0; i < bars_.size(); ++i, top += kBarHeight + kGap) {
    const Bar& bar = bars_[i];
    painter.setPen(palette().color(QPalette::Text));
    const QRect labelBox(kMargin, top, labelWidth, kBarHeight);
    painter.drawText(labelBox, Qt::AlignRight | Qt::AlignVCenter,
                     metrics.elidedText(bar.label, Qt::ElideRight, labelWidth));
    // A share of 0.25 in a space of 224 gives 56 pixels. The clamp keeps the bar inside its track,
    // which is painted first at full length.
    const int length = static_cast<int>(barSpace * std::clamp(bar.share, 0.0, 1.0));
    painter.fillRect(QRect(barLeft, top + 3, barSpace, kBarHeight - 6), palette().color(QPalette::AlternateBase));
    // The colours repeat from the seventh bar on.
    painter.fillRect(QRect(barLeft, top + 3, length, kBarHeight - 6), kBarColours[i % std::size(kBarColours)]);
    painter.drawText(QRect(barLeft + barSpace + kGap, top, valueWidth, kBarHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QString("%1 票  %2%").arg(bar.count).arg(bar.share * 100.0, 0, 'f', 1));
  }
}

}  // namespace oahost::app
