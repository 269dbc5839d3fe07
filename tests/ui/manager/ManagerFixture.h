// A manager window over a database of the test's own: ballots, options and employees written
// by the test, the call context set as an export would set it, the window driven while shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oahost/testing/Testing.h"
#include "tests/support/HostSession.h"
#include "tests/support/ManagerDriver.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "ui/CallContext.h"
#include "ui/manager/VoteManagerWindow.h"

namespace vote::testing {

// The call context as an export sets it for employee 1001 with every right, no mode, no ballot.
inline void callAsEmployee1001(std::intptr_t mysql) {
  CallContext& context = callContext();
  context.mysql = mysql;
  context.employee = "1001";
  context.menu = "077";
  context.permission = ",01,02,03,";
  context.editorMode.clear();
  context.latestBallotId = 0;
  context.currentBallotId = 0;
}

// Opens the manager window over the session's database and runs action while it is shown; the
// window is closed afterwards. Fails unless the window was shown once.
inline void openManager(HostSession& host, const std::function<void(toolkit::Window&)>& action) {
  const int before = host.windows().shownCount(kManagerWindow);
  host.windows().onShown(kManagerWindow, action);
  VoteManagerWindow window;
  window.showModal();
  ASSERT_EQ(host.windows().shownCount(kManagerWindow), before + 1) << "the manager window was not shown";
}

// A window under the manager's name where only what it opens is tested (the tally): shown
// modeless and kept open, as are the tally windows opened from it.
struct StandInManager {
  toolkit::Window window{kManagerWindow, {50, 50, 800, 600}};
  void show(ShownWindows& windows) {
    windows.keepOpen(kManagerWindow);
    windows.keepOpen(kTallyWindow);
    window.showModeless();
  }
};

class ManagerTest : public ::testing::Test {
 protected:
  toolkit::ApplicationScope application;
  HostSession host;

  void SetUp() override {
    callAsEmployee1001(host.handle());
    oahost::testing::setServerTime("2026-12-23 09:30:00");
  }

  std::int32_t ballot(const BallotRow& b) { return host.ballot(b); }
  void option(std::int32_t ballotId, int number, const std::string& text, const std::string& voters = "") {
    host.option(ballotId, number, text, voters);
  }

  std::string optionVoters(std::int32_t ballotId, int number) {
    return host.db().scalar("SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + std::to_string(ballotId) +
                            " AND `选项序号`=" + std::to_string(number));
  }

  std::string ballotVoters(std::int32_t ballotId) {
    return host.db().scalar("SELECT `投票人` FROM ballot_person WHERE `关联id`=" + std::to_string(ballotId));
  }

  // Opens the window and runs action while it is shown; the window is closed afterwards.
  void open(const std::function<void(toolkit::Window&)>& action) { openManager(host, action); }

  // The host message codes shown so far, in order.
  static std::vector<std::string> messages() { return messageCodes(); }

  static toolkit::ListView& list(toolkit::Window& w) { return ManagerDriver(w).list(); }
  static toolkit::Grid& grid(toolkit::Window& w) { return ManagerDriver(w).grid(); }
  static std::string caption(toolkit::Window& w, const char* label) {
    return w.findAs<toolkit::Label>(label)->caption();
  }
  static void press(toolkit::Window& w, int button) { ManagerDriver(w).press(button); }

  // Selects the entry whose value is ballotId, as the user would.
  static void selectBallot(toolkit::Window& w, std::int32_t ballotId) {
    if (!ManagerDriver(w).selectBallot(ballotId)) ADD_FAILURE() << "ballot " << ballotId << " is not listed";
  }

  static std::vector<std::string> titles(toolkit::Window& w) { return ManagerDriver(w).titles(); }
};

}  // namespace vote::testing
