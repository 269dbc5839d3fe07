#include "toolkit/RadioButton.h"

#include <QRadioButton>

#include "toolkit/qt/ControlImpl.h"
#include "toolkit/qt/Handlers.h"

namespace toolkit {

namespace {

QRadioButton* radio(const RadioButton& button) { return static_cast<QRadioButton*>(button.impl().widget); }

}  // namespace

RadioButton::RadioButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<Impl>(window, std::move(name), geometry,
                                     new QRadioButton(parentWidgetFor(window, parent)))) {
  // Only the user's click is an event; setChecked from code is not.
  QObject::connect(radio(*this), &QRadioButton::clicked, radio(*this), [this] {
    if (onClicked) runHandler(onClicked);
  });
}

void RadioButton::setCaption(const std::string& caption) { radio(*this)->setText(QString::fromStdString(caption)); }
std::string RadioButton::caption() const { return radio(*this)->text().toStdString(); }
void RadioButton::setChecked(bool checked) {
  QRadioButton* button = radio(*this);
  if (checked || !button->isChecked()) {
    button->setChecked(checked);
    return;
  }
  // An exclusive button refuses to be unchecked, so exclusivity is lifted for the moment.
  button->setAutoExclusive(false);
  button->setChecked(false);
  button->setAutoExclusive(true);
}
bool RadioButton::isChecked() const { return radio(*this)->isChecked(); }
void RadioButton::click() {
  if (radio(*this)->isEnabled()) radio(*this)->click();
}

}  // namespace toolkit
