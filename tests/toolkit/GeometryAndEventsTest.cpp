// What the windows rely on from the toolkit: a splitter reports where the user drops it, and
// the geometry set in code is the geometry the controls report. The size-changed event is
// WindowLifeTest's.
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

class ToolkitWindow : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"TestWindow", {40, 40, 400, 300}};
  ~ToolkitWindow() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
};

struct DragRow {
  const char* name;
  toolkit::Splitter::Orientation orientation;
  int grabX, grabY;  // where in the bar the mouse is pressed
  int dx, dy;
  int expected;  // the new leading edge in the window's client coordinates
};
void PrintTo(const DragRow& row, std::ostream* out) { *out << row.name; }

class SplitterDrag : public ToolkitWindow, public ::testing::WithParamInterface<DragRow> {};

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
  EXPECT_EQ(drops, std::vector<int>{row.expected});
  EXPECT_EQ(bar.rect(), vertical ? (Rect{100, 50, 5, 150}) : (Rect{100, 50, 150, 5})) << "the bar itself stays";
}

INSTANTIATE_TEST_SUITE_P(
    Drops, SplitterDrag,
    ::testing::Values(
        DragRow{"vertical_right", toolkit::Splitter::Orientation::Vertical, 2, 70, 56, 9, 156},
        DragRow{"vertical_left_grabbed_at_its_edge", toolkit::Splitter::Orientation::Vertical, 4, 10, -40, 0, 60},
        DragRow{"vertical_past_the_left_edge", toolkit::Splitter::Orientation::Vertical, 1, 10, -130, 0, -30},
        DragRow{"horizontal_down", toolkit::Splitter::Orientation::Horizontal, 70, 3, -20, 33, 83},
        DragRow{"horizontal_up", toolkit::Splitter::Orientation::Horizontal, 10, 0, 0, -25, 25}),
    vote::testing::RowName());

struct GeometryRow {
  const char* name;
  Rect rect;
};
void PrintTo(const GeometryRow& row, std::ostream* out) { *out << row.name; }

class ReportedGeometry : public ToolkitWindow, public ::testing::WithParamInterface<GeometryRow> {};

// A width or height the widget cannot take (negative, say) is still what the control reports,
// since the layouts compute further from it.
TEST_P(ReportedGeometry, IsTheGeometrySetInCode) {
  const Rect r = GetParam().rect;
  std::vector<toolkit::Control*> controls{&window.create<toolkit::Label>("标签", {1, 1, 10, 10}),
                                          &window.create<toolkit::ListView>("列表", {1, 1, 10, 10}),
                                          &window.create<toolkit::Grid>("表格", {1, 1, 10, 10}),
                                          &window.create<toolkit::EditBox>("编辑框", {1, 1, 10, 10}),
                                          &window.create<toolkit::Splitter>("分隔条", {1, 1, 10, 10}),
                                          &window.create<toolkit::PictureButton>("按钮", {1, 1, 10, 10}),
                                          &window.create<toolkit::TransparentLabel>("透明标签", {1, 1, 10, 10})};
  window.showModeless();
  toolkit::processEvents();
  for (toolkit::Control* control : controls) {
    control->move(r);
    toolkit::processEvents();
    EXPECT_EQ(control->rect(), r) << control->name();
  }
}

INSTANTIATE_TEST_SUITE_P(Rects, ReportedGeometry,
                         ::testing::Values(GeometryRow{"inside", {8, 145, 180, 207}},
                                           GeometryRow{"beyond_the_window", {390, 290, 600, 500}},
                                           GeometryRow{"negative_width", {0, 145, -8, 207}},
                                           GeometryRow{"negative_left_and_height", {-20, 10, 30, -4}},
                                           GeometryRow{"empty", {5, 5, 0, 0}}),
                         vote::testing::RowName());

}  // namespace
