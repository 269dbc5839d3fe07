/*
 * Shows a line of text in a QLabel, left-aligned and centred in height. Label and TransparentLabel
 * share one implementation and differ in a single flag, passed up through the constructors and
 * fixed from then on. The flag decides whether the background is painted; the caption is stored in
 * the QLabel itself.
 */
#include "toolkit/Label.h"

#include <QLabel>

#include "toolkit/TransparentLabel.h"
#include "toolkit/qt/ControlImpl.h"

namespace toolkit {

namespace {

struct LabelImpl : Control::Impl {
  LabelImpl(Window& window, std::string name, Rect geometry, QLabel* widget, bool transparent_)
      : Impl(window, std::move(name), geometry, widget), label(widget), transparent(transparent_) {
    label->setAttribute(Qt::WA_TranslucentBackground, transparent);
  }
  // A transparent label never paints its own background: the window's colour shows through.
  void applyBackground() override {
    if (!transparent) Impl::applyBackground();
  }
  // The widget that was handed to Impl, held under its own type so that the caption methods need
  // no cast of it.
  QLabel* label;
  bool transparent;
};

QLabel* newLabel(Window& window, GroupBox* parent) {
  auto* label = new QLabel(parentWidgetFor(window, parent));
  label->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
  return label;
}

}  // namespace

Label::Label(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Label(window, std::move(name), geometry, parent, false) {}

// Both public kinds of label end here: Label passes false, TransparentLabel passes true.
Label::Label(Window& window, std::string name, Rect geometry, GroupBox* parent, bool transparent)
    : Control(std::make_unique<LabelImpl>(window, std::move(name), geometry, newLabel(window, parent), transparent)) {}

void Label::setCaption(const std::string& caption) {
  static_cast<LabelImpl&>(impl()).label->setText(QString::fromStdString(caption));
}

std::string Label::caption() const { return static_cast<LabelImpl&>(impl()).label->text().toStdString(); }

TransparentLabel::TransparentLabel(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Label(window, std::move(name), geometry, parent, true) {}

}  // namespace toolkit
