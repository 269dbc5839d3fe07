/*
 * Shows a modal message box and returns the toolkit's id of the button that ended it. A handler
 * set through messageBoxHandler() answers in its place, before anything of Qt is touched.
 * Otherwise the style number is split into an icon and a set of buttons, the buttons get their
 * captions, and the result of exec() is translated back into an id.
 */
#include "toolkit/MessageBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

#include <utility>

#include "toolkit/Application.h"
#include "toolkit/qt/MessageBoxHandler.h"

namespace toolkit {

namespace {

QMessageBox::Icon iconOf(int style) {
  // The second hex digit of the style picks the icon and the lowest one the buttons: 0x24 splits
  // into 0x20 here and 0x04 in messageBox(). An icon value not listed gives a box without an icon.
  switch (style & 0xF0) {
    case mb::kIconError:
      return QMessageBox::Critical;
    case mb::kIconQuestion:
      return QMessageBox::Question;
    case mb::kIconWarning:
      return QMessageBox::Warning;
    case mb::kIconInformation:
      return QMessageBox::Information;
    default:
      return QMessageBox::NoIcon;
  }
}

}  // namespace

int messageBox(const std::string& text, const std::string& title, int style) {
  if (const auto& handler = messageBoxHandler()) return handler(testing::MessageBoxRequest{text, title, style});
  // Declared before the box, so that it is destroyed after it.
  ApplicationScope application;
  // Over the window that raised it, which a parent's dialog is centred on.
  QWidget* raiser =
      QApplication::activeWindow() != nullptr ? QApplication::activeWindow() : QApplication::activeModalWidget();
  QMessageBox box(iconOf(style), QString::fromStdString(title), QString::fromStdString(text), QMessageBox::NoButton,
                  raiser);
  // Wide enough for the whole title beside the title bar's buttons.
  if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
    grid->addItem(new QSpacerItem(box.fontMetrics().horizontalAdvance(box.windowTitle()) + 120, 0, QSizePolicy::Minimum,
                                  QSizePolicy::Expanding),
                  grid->rowCount(), 0, 1, grid->columnCount());
  const int buttons = style & 0x0F;
  if (buttons == mb::kYesNo) {
    box.setStandardButtons(QMessageBox::Yes | QMessageBox::No);
    // Esc and the window's close button count as this button, so closing a yes/no box returns
    // kIdNo.
    box.setEscapeButton(QMessageBox::No);
  } else if (buttons == mb::kOkCancel) {
    box.setStandardButtons(QMessageBox::Ok | QMessageBox::Cancel);
    box.setEscapeButton(QMessageBox::Cancel);
  } else {
    // Any other button value ends here too. With a single button Qt takes it for the escape
    // button, so closing the box returns kIdOk.
    box.setStandardButtons(QMessageBox::Ok);
  }
  // The host's users read Chinese: the buttons say so too, whatever locale Qt runs in.
  const std::pair<QMessageBox::StandardButton, const char*> captions[] = {
      {QMessageBox::Ok, "确定"}, {QMessageBox::Cancel, "取消"}, {QMessageBox::Yes, "是"}, {QMessageBox::No, "否"}};
  // Runs after the buttons are set: button() gives nullptr for those the box does not have, and
  // they are passed over. A new text leaves the result of exec() unchanged.
  for (const auto& [which, caption] : captions)
    if (QAbstractButton* button = box.button(which)) button->setText(QString::fromUtf8(caption));
  switch (box.exec()) {
    case QMessageBox::Yes:
      return mb::kIdYes;
    case QMessageBox::No:
      return mb::kIdNo;
    case QMessageBox::Cancel:
      return mb::kIdCancel;
    default:
      return mb::kIdOk;
  }
}

}  // namespace toolkit
