// What the windows rely on from the toolkit: the geometry set in code is the geometry the
// controls report, and what a host library reads and sets by handle (its layout adjuster) is the
// same. The size-changed event is WindowLifeTest's, the splitter's drop SplitterDragTest's.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowProc.h"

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

struct GeometryRow {
  const char* name;
  Rect rect;
};
void PrintTo(const GeometryRow& row, std::ostream* out) { *out << row.name; }

class ReportedGeometry : public ToolkitWindow, public ::testing::WithParamInterface<GeometryRow> {
 protected:
  std::vector<toolkit::Control*> shownControls() {
    std::vector<toolkit::Control*> controls{&window.create<toolkit::Label>("标签", {1, 1, 10, 10}),
                                            &window.create<toolkit::ListView>("列表", {1, 1, 10, 10}),
                                            &window.create<toolkit::Grid>("表格", {1, 1, 10, 10}),
                                            &window.create<toolkit::EditBox>("编辑框", {1, 1, 10, 10}),
                                            &window.create<toolkit::Splitter>("分隔条", {1, 1, 10, 10}),
                                            &window.create<toolkit::PictureButton>("按钮", {1, 1, 10, 10}),
                                            &window.create<toolkit::TransparentLabel>("透明标签", {1, 1, 10, 10})};
    window.showModeless();
    toolkit::processEvents();
    return controls;
  }
  // What a host library reads by the control's handle.
  static Rect byHandle(const toolkit::Control& control) {
    Rect r{-1, -1, -1, -1};
    EXPECT_EQ(toolkit_get_rect(control.handle(), &r.left, &r.top, &r.width, &r.height), 1);
    return r;
  }
};

// A width or height the widget cannot take (negative, say) is still what the control reports,
// and what its handle reads back, since the module's layouts and the host's adjuster compute
// further from it.
TEST_P(ReportedGeometry, IsTheGeometrySetInCode) {
  const Rect r = GetParam().rect;
  for (toolkit::Control* control : shownControls()) {
    control->move(r);
    toolkit::processEvents();
    EXPECT_EQ(control->rect(), r) << control->name();
    EXPECT_EQ(byHandle(*control), r) << control->name();
  }
}

// A host library that moves a control by its handle: the control reports where it was put.
TEST_P(ReportedGeometry, IsTheGeometrySetByHandle) {
  const Rect r = GetParam().rect;
  for (toolkit::Control* control : shownControls()) {
    control->move(3, 4, 50, 60);
    ASSERT_EQ(toolkit_move(control->handle(), r.left, r.top, r.width, r.height), 1);
    toolkit::processEvents();
    EXPECT_EQ(control->rect(), r) << control->name();
    EXPECT_EQ(byHandle(*control), r) << control->name();
  }
}

// From one height the window cannot take to another: on screen nothing moves, yet the control and
// its handle report the new one.
TEST_F(ToolkitWindow, AMoveByHandleThatLeavesTheControlWhereItIsIsStillReported) {
  auto& pane = window.create<toolkit::EditBox>("投票内容编辑框", {300, 325, 400, 200});
  window.showModeless();
  pane.move(300, 375, 400, -25);
  ASSERT_EQ(toolkit_move(pane.handle(), 300, 375, 400, -88), 1);
  toolkit::processEvents();
  EXPECT_EQ(pane.rect(), (Rect{300, 375, 400, -88}));
  Rect r;
  ASSERT_EQ(toolkit_get_rect(pane.handle(), &r.left, &r.top, &r.width, &r.height), 1);
  EXPECT_EQ(r, (Rect{300, 375, 400, -88}));
}

INSTANTIATE_TEST_SUITE_P(Rects, ReportedGeometry,
                         ::testing::Values(GeometryRow{"inside", {8, 145, 180, 207}},
                                           GeometryRow{"beyond_the_window", {390, 290, 600, 500}},
                                           GeometryRow{"negative_width", {0, 145, -8, 207}},
                                           GeometryRow{"negative_left_and_height", {-20, 10, 30, -4}},
                                           GeometryRow{"empty", {5, 5, 0, 0}},
                                           GeometryRow{"wider_than_win32_holds", {8, 8, 2147483647, 20}},
                                           GeometryRow{"further_than_win32_holds", {40000, -40000, 10, 10}}),
                         vote::testing::RowName());

}  // namespace
