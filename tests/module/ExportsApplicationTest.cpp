// The exports in a host without a Qt application of its own.
#include <gtest/gtest.h>

#include <QCoreApplication>

#include "tests/module/ExportsFixture.h"
#include "tests/support/ManagerDriver.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"

namespace {

using vote::testing::addBallots;
using vote::testing::Exports;
using vote::testing::kMenu;

// A host without a Qt application of its own: the export creates one for the call, and the
// tally left open beside the closed manager goes with it instead of outliving it.
TEST_F(Exports, TallyLeftOpenGoesWithTheApplicationTheExportCreated) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  host.grant("1001", kMenu, ",01,02,");
  addBallots(host, {50});
  host.windows().keepOpen("VoteTallyWindow");
  bool tallyOpen = false;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& manager) {
    const vote::testing::ManagerDriver driver(manager);
    driver.list().select(0);
    driver.press(vote::testing::kView);
    tallyOpen = vote::testing::openWindow(vote::testing::kTallyWindow) != nullptr;
  });
  openManagement("1001");
  EXPECT_TRUE(tallyOpen);
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_TRUE(toolkit::Window::openWindows().empty());
  // The next call starts from a clean slate.
  host.windows().onShown("VoteManagerWindow", [](toolkit::Window&) {});
  openManagement("1001");
  EXPECT_EQ(managerShown(), 2);
}

}  // namespace
