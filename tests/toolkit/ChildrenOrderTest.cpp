// The C API for host libraries lists a window's children in the order they were made, which is
// also the order in which they lie on each other: a later one over an earlier one.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowProc.h"

namespace {

TEST(ChildrenOrder, TheChildrenOfAWindowAreListedInTheOrderTheyWereMade) {
  toolkit::ApplicationScope application;
  toolkit::Window window{"Window", {0, 0, 300, 200}};
  std::vector<std::intptr_t> made{window.create<toolkit::ToolBar>("工具条", {0, 0, 300, 40}).handle(),
                                  window.create<toolkit::PictureBox>("图片框", {0, 40, 48, 48}).handle(),
                                  window.create<toolkit::Splitter>("分隔条", {60, 40, 5, 100}).handle(),
                                  window.create<toolkit::PictureButton>("图形按钮", {80, 40, 16, 16}).handle()};
  window.showModeless();
  toolkit::processEvents();
  std::vector<std::intptr_t> listed(8, 0);
  ASSERT_EQ(toolkit_children(window.handle(), listed.data(), 8), 4);
  listed.resize(4);
  EXPECT_EQ(listed, made);
  window.destroy();
}

}  // namespace
