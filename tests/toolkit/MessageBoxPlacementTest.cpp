// Where a message box opens: centred on the window that raised it, and wide enough for its
// whole title.
#include <gtest/gtest.h>

#include <QApplication>
#include <QMessageBox>
#include <QTimer>
#include <QWidget>

#include <string>

#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

namespace {

TEST(MessageBoxPlacement, CentredOnTheActiveWindowWithItsWholeTitle) {
  toolkit::ApplicationScope application;
  QWidget raiser;
  // Inside the offscreen screen (800 × 600), where a dialog is kept.
  raiser.setGeometry(60, 80, 520, 360);
  raiser.show();
  raiser.activateWindow();
  QApplication::setActiveWindow(&raiser);
  const std::string title = "办公自动化系统 — 投票管理 — 一个很长很长的窗口标题，不能被截断";
  QRect shown;
  QWidget* parent = nullptr;
  int titleWidth = 0;
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr || !box->isVisible()) return;
    shown = box->frameGeometry();
    parent = box->parentWidget();
    titleWidth = box->fontMetrics().horizontalAdvance(box->windowTitle());
    box->done(QMessageBox::Ok);
  });
  timer.start();
  toolkit::messageBox("短", title, toolkit::mb::kOk | toolkit::mb::kIconInformation);
  timer.stop();
  EXPECT_EQ(parent, &raiser);
  ASSERT_TRUE(shown.isValid());
  EXPECT_LE(std::abs(shown.center().x() - raiser.frameGeometry().center().x()), 2) << shown.x();
  EXPECT_LE(std::abs(shown.center().y() - raiser.frameGeometry().center().y()), 2) << shown.y();
  EXPECT_GT(shown.width(), titleWidth);
}

}  // namespace
