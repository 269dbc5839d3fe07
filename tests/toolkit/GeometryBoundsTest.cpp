// Rectangles far beyond any screen: the toolkit keeps them as set and hands Qt one it can hold.
#include <gtest/gtest.h>

#include <QApplication>
#include <QWidget>

#include <climits>
#include <string>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

// Each row's extreme rectangle is given to a window, a label and a status bar before the window is
// shown. The label must still report exactly that rectangle, while the Qt widgets behind all
// three, looked up by object name, must have sizes and horizontal positions within Qt's limit.
struct RectRow {
  const char* name;
  toolkit::Rect rect;
};

class GeometryBounds : public ::testing::TestWithParam<RectRow> {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"GeometryWindow", {0, 0, 300, 200}};

  // Scans every widget in the application and returns the first match, or null if none has that
  // name.
  static QWidget* widgetNamed(const QString& name) {
    for (QWidget* w : QApplication::allWidgets())
      if (w->objectName() == name) return w;
    return nullptr;
  }
  // Sizes must lie between 0 and QWIDGETSIZE_MAX, but x may be negative down to the same
  // magnitude: a left of INT_MIN has to reach Qt as -QWIDGETSIZE_MAX or more.
  static void expectWithinQt(const QWidget& w) {
    EXPECT_GE(w.width(), 0);
    EXPECT_LE(w.width(), QWIDGETSIZE_MAX);
    EXPECT_GE(w.height(), 0);
    EXPECT_LE(w.height(), QWIDGETSIZE_MAX);
    EXPECT_LE(w.x(), QWIDGETSIZE_MAX);
    EXPECT_GE(w.x(), -QWIDGETSIZE_MAX);
  }
};

TEST_P(GeometryBounds, ControlKeepsTheRectAndItsWidgetStaysWithinQt) {
  const toolkit::Rect r = GetParam().rect;
  auto& label = window.create<toolkit::Label>("标签_测试", {8, 8, 20, 20});
  auto& bar = window.create<toolkit::StatusBar>("状态条_测试", {0, 180, 300, 20});
  window.move(r.left, r.top, r.width, r.height);
  label.move(r.left, r.top, r.width, r.height);
  bar.move(r.left, r.top, r.width, r.height);
  window.showModeless();
  EXPECT_EQ(label.rect(), r);
  // Stops the test before the next line dereferences a null pointer.
  ASSERT_NE(widgetNamed("标签_测试"), nullptr);
  expectWithinQt(*widgetNamed("标签_测试"));
  expectWithinQt(*widgetNamed("状态条_测试"));
  expectWithinQt(*widgetNamed("GeometryWindow"));
}

// In negative_size the label reports width INT_MIN and height -5, yet its widget must have neither
// below 0.
INSTANTIATE_TEST_SUITE_P(Rects, GeometryBounds,
                         ::testing::Values(RectRow{"configured_width", {8, 8, 2147483647, 20}},
                                           RectRow{"huge_height", {8, 8, 20, INT_MAX}},
                                           RectRow{"far_right", {INT_MAX, INT_MAX, INT_MAX, INT_MAX}},
                                           RectRow{"far_left", {INT_MIN, INT_MIN, 30, 30}},
                                           RectRow{"negative_size", {8, 8, INT_MIN, -5}}),
                         vote::testing::RowName());

}  // namespace
