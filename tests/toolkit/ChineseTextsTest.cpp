// The users read Chinese: a date box's calendar names months and days in Chinese, and Qt's own
// texts (the edit boxes' menus) come in Chinese too, whichever locale the process runs in.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QCoreApplication>
#include <QDateEdit>
#include <QTableView>
#include <QToolButton>

#include <string>

#include "text/DateTime.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"

namespace {

template <class W>
W* widgetNamed(const char* name) {
  for (QWidget* widget : QApplication::allWidgets())
    if (auto* w = qobject_cast<W*>(widget); w && w->objectName() == name) return w;
  return nullptr;
}

class ChineseTexts : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
};

TEST_F(ChineseTexts, TheCalendarNamesMonthsAndDaysInChinese) {
  toolkit::Window window{"Window", {0, 0, 300, 200}};
  auto& date = window.create<toolkit::DateBox>("起始日期框", {8, 8, 112, 20});
  date.setValue(text::makeDateTime(2026, 12, 23));
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  auto* edit = widgetNamed<QDateEdit>("起始日期框");
  ASSERT_NE(edit, nullptr);
  // F4 opens the calendar, as in a date box of the desktop.
  date.setFocus();
  toolkit::testing::pressKey(window, toolkit::testing::Key::F4);
  QCalendarWidget* calendar = edit->calendarWidget();
  ASSERT_NE(calendar, nullptr);
  ASSERT_TRUE(calendar->isVisible()) << "F4 did not open the calendar";
  auto* month = calendar->findChild<QToolButton*>("qt_calendar_monthbutton");
  ASSERT_NE(month, nullptr);
  EXPECT_EQ(month->text().toStdString(), "十二月");
  auto* days = calendar->findChild<QTableView*>("qt_calendar_calendarview");
  ASSERT_NE(days, nullptr);
  // Row 0 of the calendar's table holds the names of the days, Monday first here.
  std::string names;
  for (int column = 0; column < days->model()->columnCount(); ++column)
    names += days->model()->index(0, column).data().toString().toStdString() + " ";
  EXPECT_EQ(names, "周一 周二 周三 周四 周五 周六 周日 ");
  calendar->window()->hide();
  window.destroy();
}

TEST_F(ChineseTexts, QtsOwnTextsComeInChineseOnceAWindowExists) {
  toolkit::Window window{"Window", {0, 0, 300, 200}};
  EXPECT_NE(QCoreApplication::translate("QLineEdit", "&Undo").toStdString(), "&Undo");
  EXPECT_NE(QCoreApplication::translate("QLineEdit", "Select All").toStdString(), "Select All");
}

}  // namespace
