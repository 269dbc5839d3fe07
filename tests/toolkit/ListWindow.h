// A window with a list of 40 entries in two columns and an edit box after it, shown and active.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/TestingInput.h"
#include "toolkit/Window.h"

namespace vote::testing {

inline constexpr int kEntries = 40;

class ListWindow : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  toolkit::Window window{"ListWindow", {40, 40, 400, 300}};
  toolkit::ListView& list = window.create<toolkit::ListView>("列表", {10, 10, 200, 180});
  toolkit::EditBox& after = window.create<toolkit::EditBox>("after", {10, 200, 100, 20});

  ListWindow() {
    list.insertColumn(0, "标题", 300);
    list.insertColumn(1, "状态", 120);
    for (int i = 0; i < kEntries; ++i) {
      const int entry = list.addEntry("第" + std::to_string(i) + "项");
      list.setEntryText(entry, 1, "进行中");
      list.setEntryValue(entry, 100 + i);
    }
    window.showModeless();
    toolkit::testing::waitUntilActive(window);
  }
  ~ListWindow() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
};

}  // namespace vote::testing
