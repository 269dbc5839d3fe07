// A grid cell holding a tally's worth of names is painted from its kept elided form: what shows
// is what Qt paints for a text cut off after the part that fits.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <ostream>
#include <string>

#include "tests/support/RowName.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Screenshot.h"
#include "toolkit/Window.h"

namespace {

// Pieces joined by "," to about 60 KB.
std::string joined(const std::string& prefix, int first, int count) {
  std::string text;
  for (int n = first; n < first + count; ++n) text += (text.empty() ? "" : ",") + prefix + std::to_string(n);
  return text;
}

// 5 000 names, as a tally cell holds them.
std::string names() { return joined("员工", 20000, 5000); }

std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The window with one grid whose cell (1, 1) holds text, as the screen shows it.
std::string shown(const std::string& text, const std::string& path) {
  toolkit::Window window("GridWindow", {40, 40, 360, 120});
  auto& grid = window.create<toolkit::Grid>("查看投票高级表格", {8, 8, 340, 100});
  grid.setColumnCount(2);
  grid.setRowCount(2);
  grid.setColumnWidth(0, 50);
  grid.setColumnWidth(1, 192);
  grid.setCellText(0, 1, "人名");
  grid.setCellText(1, 1, text);
  window.showModeless();
  window.repaint();
  toolkit::processEvents();
  EXPECT_TRUE(toolkit::testing::saveScreenshot(window, path));
  window.destroy();
  toolkit::processEvents();
  return fileBytes(path);
}

struct LongTextRow {
  const char* name;
  std::string text;
};

void PrintTo(const LongTextRow& row, std::ostream* out) { *out << row.name; }

class GridLongText : public ::testing::TestWithParam<LongTextRow> {};

TEST_P(GridLongText, ShowsWhatQtShowsForTheBeginningOfTheText) {
  toolkit::ApplicationScope application;
  const std::string& whole = GetParam().text;
  ASSERT_GT(whole.size(), 50000u);
  // Short enough for Qt's own painting, long enough to run past the column.
  const std::string beginning = whole.substr(0, 240);
  const std::string dir = ::testing::TempDir() + GetParam().name + "_";
  const std::string expected = shown(beginning, dir + "grid_beginning.png");
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(shown(whole, dir + "grid_whole.png"), expected);
  // Painted again from the kept form, the same.
  EXPECT_EQ(shown(whole, dir + "grid_whole_again.png"), expected);
}

// Names of wide characters and narrow digits; narrow characters only; wide letters only.
INSTANTIATE_TEST_SUITE_P(Texts, GridLongText,
                         ::testing::Values(LongTextRow{"TallyNames", names()},
                                           LongTextRow{"NarrowDigits", joined("", 1, 12000)},
                                           LongTextRow{"WideLetters", joined("WM", 10000, 8500)}),
                         vote::testing::RowName());

}  // namespace
