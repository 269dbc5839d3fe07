// What code sets on the simple controls comes back as set: Chinese captions, the status bar's
// parts (the bar docked along the bottom at the full width), a date box's day.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "tests/support/RowName.h"
#include "text/DateTime.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

// Drives each control through its own setter and getter, with no input from a person. The fixture
// opens an application scope and then one window in it; a test adds its control to that window by
// name, writes a value and compares what it reads back. The caption and date tests check a second
// time once the window is shown, and the status bar tests also follow the bar's place and its
// parts. Captions and dates run from rows of data, so a new case is a new row.
class SimpleControls : public ::testing::Test {
 protected:
  // The body runs before the members go, so the window is destroyed and its pending events are
  // handled while the application still exists, also after a failed assertion.
  ~SimpleControls() override {
    window.destroy();
    toolkit::processEvents();
  }
  toolkit::ApplicationScope application;
  toolkit::Window window{"SimpleControlsWindow", {20, 20, 300, 200}};
};

struct CaptionRow {
  const char* name;
  // Makes a control of one kind in window, sets caption and reads it back.
  std::function<std::string(toolkit::Window& window, const std::string& caption)> roundTrip;
};
void PrintTo(const CaptionRow& row, std::ostream* out) { *out << row.name; }

class Captions : public SimpleControls, public ::testing::WithParamInterface<CaptionRow> {};

TEST_P(Captions, ComeBackAsSetBeforeAndAfterShowing) {
  // In Qt's button texts a single & marks a shortcut letter; the caption holds one to show that it
  // comes back neither dropped nor doubled.
  const std::string caption = "投票主题：年终聚餐 & “地点”";
  EXPECT_EQ(GetParam().roundTrip(window, caption), caption);
  window.showModeless();
  toolkit::processEvents();
  // A different text from the first, so a value left over from before showing cannot pass.
  EXPECT_EQ(GetParam().roundTrip(window, "第二个标题"), "第二个标题");
}

// The row keeps the name as a bare pointer for the lambda to use later, so pass a string literal
// or something else that lives as long as the tests.
template <class C>
CaptionRow captionOf(const char* name) {
  return CaptionRow{name, [name](toolkit::Window& window, const std::string& caption) {
                      // The first call creates the control; the second, after showing, finds the
                      // same one and sets it again.
                      auto* control = window.findAs<C>(name);
                      if (control == nullptr) control = &window.create<C>(name, {8, 8, 200, 40});
                      control->setCaption(caption);
                      return control->caption();
                    }};
}

INSTANTIATE_TEST_SUITE_P(Kinds, Captions,
                         ::testing::Values(captionOf<toolkit::Label>("label"),
                                           captionOf<toolkit::TransparentLabel>("transparent_label"),
                                           captionOf<toolkit::RadioButton>("radio_button"),
                                           captionOf<toolkit::GroupBox>("group_box"),
                                           CaptionRow{"window",
                                                      [](toolkit::Window& window, const std::string& caption) {
                                                        window.setCaption(caption);
                                                        return window.caption();
                                                      }}),
                         vote::testing::RowName());

TEST_F(SimpleControls, StatusBarDocksAlongTheBottomAtTheFullWidth) {
  auto& bar = window.create<toolkit::StatusBar>("状态条", {5, 5, 100, 22});
  window.showModeless();
  toolkit::processEvents();
  // Of the rectangle asked for only the height counts: 200 - 22 puts the top at 178, and the width
  // is the window's 300.
  EXPECT_EQ(bar.rect(), (toolkit::Rect{0, 178, 300, 22}));
  window.move(20, 20, 420, 260);
  toolkit::processEvents();
  // The bar follows the resized window: 260 - 22 = 238.
  EXPECT_EQ(bar.rect(), (toolkit::Rect{0, 238, 420, 22}));
  bar.move(0, 0, 50, 30);
  // No events are processed after the move, so the docking must already be done when it returns:
  // 260 - 30 = 230.
  EXPECT_EQ(bar.rect(), (toolkit::Rect{0, 230, 420, 30})) << "as high as asked, still docked";
}

TEST_F(SimpleControls, StatusBarPartsKeepTheirWidthsAndTexts) {
  auto& bar = window.create<toolkit::StatusBar>("状态条", {0, 178, 300, 22});
  bar.setPartCount(3);
  bar.setPartWidth(0, 120);
  bar.setPartWidth(1, 60);
  bar.setPartText(0, "共 12 项投票");
  bar.setPartText(2, "当前用户：张三");
  EXPECT_EQ(bar.partCount(), 3);
  EXPECT_EQ(bar.partWidth(0), 120);
  EXPECT_EQ(bar.partWidth(1), 60);
  // Part 2 never got a width and part 1 never got a text; they read as 0 and empty.
  EXPECT_EQ(bar.partWidth(2), 0);
  EXPECT_EQ(bar.partText(0), "共 12 项投票");
  EXPECT_EQ(bar.partText(1), "");
  EXPECT_EQ(bar.partText(2), "当前用户：张三");
  // Parts that do not exist are neither set nor read.
  bar.setPartText(3, "x");
  // With three parts the valid indexes are 0 to 2, so 3 and -1 lie just outside at either end.
  bar.setPartWidth(-1, 10);
  EXPECT_EQ(bar.partText(3), "");
  EXPECT_EQ(bar.partWidth(-1), 0);
  bar.setPartCount(1);
  EXPECT_EQ(bar.partCount(), 1);
  EXPECT_EQ(bar.partText(0), "共 12 项投票");
  // Index 2 had a text before the count fell to 1; now it reads like a part that never existed.
  EXPECT_EQ(bar.partText(2), "");
}

struct DateRow {
  const char* name;
  double set;
  double expected;
};
void PrintTo(const DateRow& row, std::ostream* out) { *out << row.name; }

class DateValues : public SimpleControls, public ::testing::WithParamInterface<DateRow> {};

TEST_P(DateValues, KeepTheDayAndDropTheTime) {
  auto& date = window.create<toolkit::DateBox>("起始日期框", {8, 8, 112, 22});
  date.setValue(GetParam().set);
  // The doubles are compared exactly, so the value must equal midnight's and not merely lie near
  // it.
  EXPECT_EQ(date.value(), GetParam().expected);
  window.showModeless();
  toolkit::processEvents();
  EXPECT_EQ(date.value(), GetParam().expected);
}

// The evening and 23:59 rows lie past noon: rounding to the nearest day instead of cutting the
// time off would give the next day.
INSTANTIATE_TEST_SUITE_P(
    Days, DateValues,
    ::testing::Values(DateRow{"midnight", text::makeDateTime(2026, 12, 23), text::makeDateTime(2026, 12, 23)},
                      DateRow{"evening", text::makeDateTime(2026, 12, 23, 18, 45), text::makeDateTime(2026, 12, 23)},
                      DateRow{"leap_day", text::makeDateTime(2028, 2, 29, 0, 0, 1), text::makeDateTime(2028, 2, 29)},
                      DateRow{"the_year_1900", text::makeDateTime(1900, 3, 1), text::makeDateTime(1900, 3, 1)},
                      DateRow{"far_ahead", text::makeDateTime(2999, 12, 31, 23, 59), text::makeDateTime(2999, 12, 31)}),
    vote::testing::RowName());

}  // namespace
