/*
 * Keeps a bar along the bottom edge of its parent and divides it into sunken text parts, laid from
 * left to right. StatusBarImpl watches the parent through an event filter; a resize leads to
 * dock(), which places the bar and then calls layoutParts(). Changing the number or width of the
 * parts needs only layoutParts(). Part numbers out of range are ignored by the setters and
 * answered with 0 or an empty text by the getters.
 */
#include "toolkit/StatusBar.h"

#include <QEvent>
#include <QLabel>
#include <QObject>
#include <algorithm>
#include <vector>

#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

namespace {

struct Part {
  QLabel* label = nullptr;
  int width = 0;
};

// Docks the bar along the bottom edge of its parent at the full width, now and at every resize
// of the parent.
struct StatusBarImpl : Control::Impl, QObject {
  StatusBarImpl(Window& window, std::string name, Rect geometry, QWidget* parentWidget)
      : Impl(window, std::move(name), geometry, new QWidget(parentWidget)), height(geometry.height) {
    parentWidget->installEventFilter(this);
    dock();
  }
  ~StatusBarImpl() override {
    // The widget may have been deleted with its Qt parent already; it must not be asked for that
    // parent then.
    if (!widgetAlive()) return;
    if (QWidget* parent = widget->parentWidget()) parent->removeEventFilter(this);
  }

  void place(const Rect& r) override {
    // The bar docks at the bottom, as high as asked within what a widget can be.
    height = std::clamp(r.height, 0, QWIDGETSIZE_MAX);
    dock();
  }
  bool eventFilter(QObject*, QEvent* event) override {
    // The parent already has its new size when this event arrives, so dock() can read it.
    // Returning false lets the parent handle the event as well.
    if (event->type() == QEvent::Resize) dock();
    return false;
  }
  // In a parent of 800 by 600 a bar 22 high gets the rectangle 0, 578, 800, 22. Without a parent
  // the former geometry supplies the width and the bottom edge, so a change of height moves the
  // top.
  void dock() {
    QWidget* parent = widget->parentWidget();
    const int w = parent ? parent->width() : geometry.width;
    const int h = parent ? parent->height() : geometry.bottom();
    geometry = Rect{0, h - height, w, height};
    widget->setGeometry(boundedRect(0, h - height, w, height));
    layoutParts();
  }
  void layoutParts() {
    int x = 0;
    for (Part& part : parts) {
      const QRect bounded = boundedRect(x, 0, part.width, height);
      part.label->setGeometry(bounded);
      // Moves on by the width really given, so the next part starts where this one ends; the cap
      // bounds x over many wide parts. partWidth() still returns the width that was asked for.
      x = std::min(x + bounded.width(), QWIDGETSIZE_MAX);
    }
  }

  int height;
  std::vector<Part> parts;
};

StatusBarImpl& implOf(const StatusBar& bar) { return static_cast<StatusBarImpl&>(bar.impl()); }

}  // namespace

StatusBar::StatusBar(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<StatusBarImpl>(window, std::move(name), geometry, parentWidgetFor(window, parent))) {}

void StatusBar::setPartCount(int count) {
  StatusBarImpl& d = implOf(*this);
  count = std::max(0, count);
  while (static_cast<int>(d.parts.size()) > count) {
    // Deleting the label also takes it out of the bar's children, so the bar will not delete it a
    // second time.
    delete d.parts.back().label;
    d.parts.pop_back();
  }
  while (static_cast<int>(d.parts.size()) < count) {
    auto* label = new QLabel(d.widget);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    // A child added to a widget that is already visible stays hidden until it is shown.
    label->show();
    // A new part has no width until setPartWidth() gives it one.
    d.parts.push_back(Part{label, 0});
  }
  d.layoutParts();
}

int StatusBar::partCount() const { return static_cast<int>(implOf(*this).parts.size()); }

void StatusBar::setPartWidth(int part, int width) {
  StatusBarImpl& d = implOf(*this);
  if (part < 0 || part >= partCount()) return;
  d.parts[part].width = width;
  d.layoutParts();
}

int StatusBar::partWidth(int part) const {
  if (part < 0 || part >= partCount()) return 0;
  return implOf(*this).parts[part].width;
}

void StatusBar::setPartText(int part, const std::string& text) {
  if (part < 0 || part >= partCount()) return;
  implOf(*this).parts[part].label->setText(QString::fromStdString(text));
}

std::string StatusBar::partText(int part) const {
  if (part < 0 || part >= partCount()) return {};
  return implOf(*this).parts[part].label->text().toStdString();
}

}  // namespace toolkit
