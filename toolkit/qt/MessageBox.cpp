#include "toolkit/MessageBox.h"

#include <QMessageBox>

#include "toolkit/Application.h"
#include "toolkit/qt/MessageBoxHandler.h"

namespace toolkit {

namespace {

QMessageBox::Icon iconOf(int style) {
  switch (style & 0xF0) {
    case mb::kIconError: return QMessageBox::Critical;
    case mb::kIconQuestion: return QMessageBox::Question;
    case mb::kIconWarning: return QMessageBox::Warning;
    case mb::kIconInformation: return QMessageBox::Information;
    default: return QMessageBox::NoIcon;
  }
}

}  // namespace

int messageBox(const std::string& text, const std::string& title, int style) {
  if (const auto& handler = messageBoxHandler()) return handler(testing::MessageBoxRequest{text, title, style});
  ApplicationScope application;
  QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text));
  const int buttons = style & 0x0F;
  if (buttons == mb::kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    box.setEscapeButton(QMessageBox::No);
  } else if (buttons == mb::kOkCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    box.setStandardButtons(QMessageBox::Ok);
  }
  switch (box.exec()) {
    case QMessageBox::Yes: return mb::kIdYes;
    case QMessageBox::No: return mb::kIdNo;
    case QMessageBox::Cancel: return mb::kIdCancel;
    default: return mb::kIdOk;
  }
}

}  // namespace toolkit
