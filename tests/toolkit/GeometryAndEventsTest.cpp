// What the windows rely on from the toolkit: the geometry set in code is the geometry the
// controls report. The size-changed event is WindowLifeTest's, the splitter's drop
// SplitterDragTest's.
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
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
