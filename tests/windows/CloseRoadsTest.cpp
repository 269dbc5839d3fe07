// The close guard on the roads a person closes a window by: the title bar's close button, Alt+F4
// and Esc, the keys through SendInput. Guarded, the window stays; once the guard is off, the
// same road closes it.
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/windows/CloseRoadsInput.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Testing.h"
#include "toolkit/Window.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"

namespace {

using vote::testing::CloseRoad;

struct Road {
  const char* name;
  CloseRoad road;
};

std::ostream& operator<<(std::ostream& out, const Road& road) { return out << road.name; }

class CloseRoads : public ::testing::TestWithParam<Road> {
 protected:
  CloseRoads() {
    vote::callContext().closeGuard = {};
    toolkit::testing::setMessageBoxHandler([this](const toolkit::testing::MessageBoxRequest&) {
      ++boxes;
      return toolkit::mb::kIdOk;
    });
  }
  ~CloseRoads() override {
    toolkit::testing::setMessageBoxHandler(nullptr);
    vote::callContext().closeGuard = {};
  }

  toolkit::ApplicationScope app;
  int boxes = 0;
};

TEST_P(CloseRoads, AGuardedWindowStaysAndClosesOnceTheGuardIsOff) {
  toolkit::Window window("VoteManagerWindow", toolkit::Rect{40, 40, 240, 120});
  window.showModeless();
  ASSERT_TRUE(vote::testing::inFrontWithFocus(window));
  vote::CloseGuardOn(window.handle());

  vote::testing::take(GetParam().road, window);
  EXPECT_FALSE(vote::testing::closedWithinASecond(window)) << "guarded";

  vote::CloseGuardOff(window.handle());
  ASSERT_TRUE(vote::testing::inFrontWithFocus(window));
  vote::testing::take(GetParam().road, window);
  EXPECT_TRUE(vote::testing::closedSoon(window)) << "the guard is off";
  EXPECT_EQ(boxes, 0);
}

INSTANTIATE_TEST_SUITE_P(Roads, CloseRoads,
                         ::testing::Values(Road{"title_bar_close", CloseRoad::kTitleBarClose},
                                           Road{"alt_f4", CloseRoad::kAltF4}, Road{"esc", CloseRoad::kEsc}),
                         [](const ::testing::TestParamInfo<Road>& info) { return std::string(info.param.name); });

}  // namespace
