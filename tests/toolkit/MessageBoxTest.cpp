// The message box as a user sees it: Chinese button captions, and the answer of the button pressed.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTimer>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

namespace {

// Presses a button in a real message box and checks the captions and the returned answer.
// messageBox() blocks until the box closes, so a timer started beforehand does the work from
// inside the box's event loop. Each row gives the button style, the captions expected, the one to
// press and the answer it must yield.
struct BoxCase {
  int buttons;
  std::vector<std::string> captions;  // in the box's button order
  std::string pressed;
  int answer;
};

class MessageBoxButtons : public ::testing::TestWithParam<BoxCase> {
 protected:
  toolkit::ApplicationScope application;
};

TEST_P(MessageBoxButtons, CaptionsAreChineseAndThePressedButtonGivesItsAnswer) {
  const BoxCase& c = GetParam();
  std::vector<std::string> seen;
  bool pressed = false;
  // Runs inside the box's own event loop: read the captions, then press one button.
  QTimer timer;
  timer.setInterval(10);
  QObject::connect(&timer, &QTimer::timeout, [&] {
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    // The timer ticks every 10 ms, before the box is up and perhaps again after the press, so
    // early ticks wait and later ones do nothing.
    if (!box || pressed) return;
    pressed = true;
    QAbstractButton* target = nullptr;
    for (QAbstractButton* button : box->buttons()) {
      const std::string caption = button->text().toStdString();
      seen.push_back(caption);
      if (caption == c.pressed) target = button;
    }
    // If no caption matches, the box is closed anyway, so the test fails on its checks and does
    // not hang.
    if (target)
      target->click();
    else
      box->done(0);
  });
  timer.start();
  const int answer =
      toolkit::messageBox("确定要删除该投票吗？", "办公自动化系统", c.buttons | toolkit::mb::kIconQuestion);
  // Both lists are sorted, so the comparison ignores the order in which the box lists its buttons.
  std::sort(seen.begin(), seen.end());
  std::vector<std::string> expected = c.captions;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(seen, expected);
  EXPECT_EQ(answer, c.answer);
}

INSTANTIATE_TEST_SUITE_P(
    Styles, MessageBoxButtons,
    ::testing::Values(BoxCase{toolkit::mb::kOk, {"确定"}, "确定", toolkit::mb::kIdOk},
                      BoxCase{toolkit::mb::kYesNo, {"是", "否"}, "是", toolkit::mb::kIdYes},
                      BoxCase{toolkit::mb::kYesNo, {"是", "否"}, "否", toolkit::mb::kIdNo},
                      BoxCase{toolkit::mb::kOkCancel, {"确定", "取消"}, "取消", toolkit::mb::kIdCancel},
                      BoxCase{toolkit::mb::kOkCancel, {"确定", "取消"}, "确定", toolkit::mb::kIdOk}),
    [](const ::testing::TestParamInfo<BoxCase>& info) { return "Case" + std::to_string(info.index); });

}  // namespace
