// A manager window over a database of the test's own: ballots, options and employees written
// by the test, the call context set as an export would set it, the window driven while shown.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "oahost/testing/Testing.h"
#include "tests/support/HostSession.h"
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
  void open(const std::function<void(toolkit::Window&)>& action) {
    const int before = host.windows().shownCount("VoteManagerWindow");
    host.windows().onShown("VoteManagerWindow", action);
    VoteManagerWindow window;
    window.showModal();
    ASSERT_EQ(host.windows().shownCount("VoteManagerWindow"), before + 1);
  }

  // The host message codes shown so far, in order.
  static std::vector<std::string> messages() { return messageCodes(); }

  static toolkit::ListView& list(toolkit::Window& w) { return *w.findAs<toolkit::ListView>("超级列表框_标题"); }
  static toolkit::Grid& grid(toolkit::Window& w) { return *w.findAs<toolkit::Grid>("选项高级表格"); }
  static std::string caption(toolkit::Window& w, const char* label) {
    return w.findAs<toolkit::Label>(label)->caption();
  }

  // Selects the entry whose value is ballotId, as the user would.
  static void selectBallot(toolkit::Window& w, std::int32_t ballotId) {
    toolkit::ListView& l = list(w);
    for (int i = 0; i < l.entryCount(); ++i)
      if (l.entryValue(i) == ballotId) return l.select(i);
    ADD_FAILURE() << "ballot " << ballotId << " is not listed";
  }

  static std::vector<std::string> titles(toolkit::Window& w) {
    std::vector<std::string> out;
    for (int i = 0; i < list(w).entryCount(); ++i) out.push_back(list(w).entryText(i, 0));
    return out;
  }
};

}  // namespace vote::testing
