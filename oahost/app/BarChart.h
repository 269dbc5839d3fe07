// A small bar chart painted with QPainter: one horizontal bar per option, its length the
// option's share, with the option's label and the count and share beside it. Our own widget:
// the reference host does not take on Qt Charts' licence.
#pragma once

#include <QWidget>

#include <vector>

namespace oahost::app {

class BarChart : public QWidget {
 public:
  struct Bar {
    QString label;
    int count = 0;
    double share = 0;  // 0 … 1, the bar's length against the whole width
  };

  explicit BarChart(QWidget* parent = nullptr);
  void setBars(std::vector<Bar> bars);
  const std::vector<Bar>& bars() const { return bars_; }

  QSize sizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  std::vector<Bar> bars_;
};

}  // namespace oahost::app
