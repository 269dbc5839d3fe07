// A splitter reports where the user drops it, and stays where it is: the handler moves the panes.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace {

using toolkit::Rect;

// Ends each test with no window open and no event pending. The destructor body runs before the
// members are destroyed, so the application is still there while the window goes and the events
// are processed.
class SplitterWindow : public ::testing::Test {
 protected:
  // Declared before the window, so it is built first and destroyed last.
  toolkit::ApplicationScope application;
  toolkit::Window window{"TestWindow", {40, 40, 400, 300}};
  ~SplitterWindow() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
};

struct DragRow {
  const char* name;
  toolkit::Splitter::Orientation orientation;
  // Offsets from the bar's own top left corner, so the bar's place is not part of them.
  int grabX, grabY;  // where in the bar the mouse is pressed
  int dx, dy;
  // The old leading edge plus the movement across the bar: 100 + dx when vertical, 50 + dy when
  // horizontal. The grab point does not count: pressed at 2 and dragged by 56, the bar reports
  // 156, not 158.
  int expected;  // the new leading edge in the window's client coordinates
};
void PrintTo(const DragRow& row, std::ostream* out) { *out << row.name; }

class SplitterDrag : public SplitterWindow, public ::testing::WithParamInterface<DragRow> {};

// The bar stands at 100, 50 (5 wide, 150 high, or 150 wide and 5 high when horizontal).
TEST_P(SplitterDrag, ReportsTheLeadingEdgeWhereTheUserDropsIt) {
  const DragRow& row = GetParam();
  const bool vertical = row.orientation == toolkit::Splitter::Orientation::Vertical;
  auto& bar = window.create<toolkit::Splitter>("分隔条", vertical ? Rect{100, 50, 5, 150} : Rect{100, 50, 150, 5});
  bar.setOrientation(row.orientation);
  std::vector<int> drops;
  bar.onMoved = [&](int position) { drops.push_back(position); };
  window.showModeless();
  ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  toolkit::testing::drag(bar, row.grabX, row.grabY, row.dx, row.dy);
  // Comparing the whole list also demands a single report for each drag; reports during the
  // movement would fail here.
  EXPECT_EQ(drops, std::vector<int>{row.expected});
  EXPECT_EQ(bar.rect(), vertical ? (Rect{100, 50, 5, 150}) : (Rect{100, 50, 150, 5})) << "the bar itself stays";
}

// Movement along the bar is ignored, such as the 9 down in the first row. A drop outside the
// window is not clamped: 100 - 130 reports -30.
INSTANTIATE_TEST_SUITE_P(
    Drops, SplitterDrag,
    ::testing::Values(
        DragRow{"vertical_right", toolkit::Splitter::Orientation::Vertical, 2, 70, 56, 9, 156},
        DragRow{"vertical_left_grabbed_at_its_edge", toolkit::Splitter::Orientation::Vertical, 4, 10, -40, 0, 60},
        DragRow{"vertical_past_the_left_edge", toolkit::Splitter::Orientation::Vertical, 1, 10, -130, 0, -30},
        DragRow{"horizontal_down", toolkit::Splitter::Orientation::Horizontal, 70, 3, -20, 33, 83},
        DragRow{"horizontal_up", toolkit::Splitter::Orientation::Horizontal, 10, 0, 0, -25, 25}),
    vote::testing::RowName());

TEST_F(SplitterWindow, DragToInCodeReportsThePositionAsGiven) {
  auto& bar = window.create<toolkit::Splitter>("分隔条", {100, 50, 5, 150});
  std::vector<int> drops;
  bar.onMoved = [&](int position) { drops.push_back(position); };
  // The argument is the position itself and not a distance from the bar's 100, and each call
  // reports at once, with no window shown.
  bar.dragTo(-7);
  bar.dragTo(260);
  EXPECT_EQ(drops, (std::vector<int>{-7, 260}));
  EXPECT_EQ(bar.orientation(), toolkit::Splitter::Orientation::Vertical) << "the default";
  bar.setOrientation(toolkit::Splitter::Orientation::Horizontal);
  EXPECT_EQ(bar.orientation(), toolkit::Splitter::Orientation::Horizontal);
}

}  // namespace
