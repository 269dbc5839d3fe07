/*
 * Makes a push button that shows one of three pictures as its icon, swapped on press, release and
 * mouse enter or leave. Qt's clicked signal ends in onClicked by way of runHandler(), whether
 * mouse or key set it off, while ImageButton::click() calls onClicked directly. The widget holds
 * the pictures, so setImage() and hasImage() work on its array.
 */
#include "toolkit/ImageButton.h"

#include <QEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <array>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/Keys.h"
#include "toolkit/qt/Pixmaps.h"

namespace toolkit {

namespace {

// Shows the image of its state as its icon: normal, under the mouse, pressed.
class ImageButtonWidget : public QPushButton {
 public:
  explicit ImageButtonWidget(QWidget* parent) : QPushButton(parent) {
    connect(this, &QPushButton::pressed, this, [this] { show(ImageButton::State::Pressed); });
    connect(this, &QPushButton::released, this,
            [this] { show(underMouse() ? ImageButton::State::Hot : ImageButton::State::Normal); });
  }
  std::array<QPixmap, 3> images;
  void show(ImageButton::State state) {
    // Slot 0 stands in for a state without a picture of its own: with only slot 0 filled, hovering
    // and pressing leave the icon looking the same.
    const QPixmap& image = images[static_cast<int>(state)].isNull() ? images[0] : images[static_cast<int>(state)];
    setIcon(image.isNull() ? QIcon() : QIcon(image));
  }

 protected:
  // Enter presses the button that has the focus, as Space does.
  void keyPressEvent(QKeyEvent* e) override {
    if (isEnterKey(*e)) {
      // A held key repeats; the repeats are swallowed without a click, so one long press clicks
      // once.
      if (!e->isAutoRepeat()) click();
      return;
    }
    QPushButton::keyPressEvent(e);
  }
  bool event(QEvent* e) override {
    if (e->type() == QEvent::Enter) show(ImageButton::State::Hot);
    if (e->type() == QEvent::Leave) show(ImageButton::State::Normal);
    return QPushButton::event(e);
  }
};

ImageButtonWidget* buttonWidget(const ImageButton& button) {
  return static_cast<ImageButtonWidget*>(button.impl().widget);
}

}  // namespace

ImageButton::ImageButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry,
                                     new ImageButtonWidget(parentWidgetFor(window, parent)))) {
  // onClicked is looked up at each click, so it may be set or replaced after construction.
  QObject::connect(buttonWidget(*this), &QPushButton::clicked, buttonWidget(*this), [this] {
    if (onClicked) runHandler(onClicked);
  });
}

void ImageButton::setCaption(const std::string& caption) {
  buttonWidget(*this)->setText(QString::fromStdString(caption));
}

std::string ImageButton::caption() const { return buttonWidget(*this)->text().toStdString(); }

void ImageButton::setImage(State state, const Bytes& image) {
  ImageButtonWidget* widget = buttonWidget(*this);
  widget->images[static_cast<int>(state)] = pixmapFrom(image);
  // The icon does not follow the array by itself, so it is set again here. A new hot or pressed
  // picture appears at the next mouse event that asks for it.
  widget->show(State::Normal);
}

bool ImageButton::hasImage(State state) const { return !buttonWidget(*this)->images[static_cast<int>(state)].isNull(); }

void ImageButton::click() {
  // Runs in the caller's stack without runHandler(), so an exception from onClicked reaches the
  // caller.
  if (buttonWidget(*this)->isEnabled() && onClicked) onClicked();
}

}  // namespace toolkit
