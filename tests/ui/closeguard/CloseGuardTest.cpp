/*
 * Tests a guard that replaces a window's procedure so that close requests are swallowed while it
 * is on. The guard keeps one state in the call context: the guarded window, its saved procedure
 * and whether closing is allowed. Messages go through the guard's procedure, which drops a guarded
 * close request and hands the rest to the saved procedure. The fixture resets that state and the
 * recorded messages before each test, and it catches message boxes so that warnings can be read.
 * Tests that record messages install their recording procedure before the guard, since the guard
 * passes on to the procedure it found.
 */
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Testing.h"
#include "toolkit/Window.h"
#include "toolkit/WindowProc.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"

namespace {

// One recorded call; the defaulted comparison lets a test compare the whole list, and so the
// number and order of calls too.
struct Delivered {
  std::intptr_t window;
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  bool operator==(const Delivered&) const = default;
};

// The recording procedure is a plain function with no object to write to, so the list is static.
// It outlives each test and is emptied by the fixture.
std::vector<Delivered>& delivered() {
  static std::vector<Delivered> calls;
  return calls;
}

// A window's own procedure that records what reaches it and answers with a value of its own.
std::intptr_t TOOLKIT_STDCALL recordingProc(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  delivered().push_back({window, message, wParam, lParam});
  // The answer depends on message and wParam, so a result that was lost or replaced shows: 0x0400
  // with wParam 7 gives 1024 * 1000 + 7 = 1024007.
  return static_cast<std::intptr_t>(message) * 1000 + static_cast<std::intptr_t>(wParam);
}

const std::intptr_t kGuardProc = reinterpret_cast<std::intptr_t>(&vote::CloseGuardWndProc);

class CloseGuardTest : public ::testing::Test {
 protected:
  CloseGuardTest() {
    // The call context outlasts a test; without this a guard left on by one test would be there
    // for the next.
    vote::callContext().closeGuard = {};
    delivered().clear();
    // Records the request and answers OK in place of the user. The handler holds this fixture's
    // address, so the destructor takes it out again.
    toolkit::testing::setMessageBoxHandler([this](const toolkit::testing::MessageBoxRequest& request) {
      boxes.push_back(request);
      return toolkit::mb::kIdOk;
    });
  }
  ~CloseGuardTest() override {
    toolkit::testing::setMessageBoxHandler(nullptr);
    vote::callContext().closeGuard = {};
  }

  std::unique_ptr<toolkit::Window> openWindow(const std::string& name) {
    auto window = std::make_unique<toolkit::Window>(name, toolkit::Rect{10, 10, 200, 100});
    window->showModeless();
    return window;
  }

  // The window's current procedure, read by putting it straight back.
  static std::intptr_t procedureOf(const toolkit::Window& window) {
    // SetWindowLongA returns the value it replaces. The procedure is 0 until the next line
    // restores it, so no message may be sent in between.
    const std::intptr_t current = SetWindowLongA(window.handle(), TOOLKIT_GWL_WNDPROC, 0);
    SetWindowLongA(window.handle(), TOOLKIT_GWL_WNDPROC, current);
    return current;
  }

  toolkit::ApplicationScope app;
  std::vector<toolkit::testing::MessageBoxRequest> boxes;
};

TEST_F(CloseGuardTest, SwallowsCloseRequestsUntilSwitchedOff) {
  auto a = openWindow("A");
  vote::CloseGuardOn(a->handle());
  // The swallowed request is answered with 0, and the next line tries the toolkit's own road to
  // the same end.
  EXPECT_EQ(SendMessageA(a->handle(), TOOLKIT_WM_CLOSE, 0, 0), 0);
  a->requestClose();
  EXPECT_TRUE(a->isOpen());

  vote::CloseGuardOff(a->handle());
  // The replacement stays installed, passing everything on.
  EXPECT_EQ(procedureOf(*a), kGuardProc);
  a->requestClose();
  EXPECT_FALSE(a->isOpen());
  EXPECT_TRUE(boxes.empty());
}

TEST_F(CloseGuardTest, GuardingAnotherWindowGivesTheFirstItsOwnProcedureBack) {
  auto a = openWindow("A");
  auto b = openWindow("B");
  // Must be read before the guard goes on, or it would be the guard's procedure.
  const std::intptr_t ownOfA = procedureOf(*a);
  vote::CloseGuardOn(a->handle());
  vote::CloseGuardOn(b->handle());
  EXPECT_EQ(procedureOf(*a), ownOfA);
  EXPECT_EQ(vote::callContext().closeGuard.guardedWindow, b->handle());

  // The first window closes again while the second is held: only one window is guarded at a time.
  a->requestClose();
  EXPECT_FALSE(a->isOpen());
  b->requestClose();
  EXPECT_TRUE(b->isOpen());
  vote::CloseGuardOff(b->handle());
  b->requestClose();
  EXPECT_FALSE(b->isOpen());
}

TEST_F(CloseGuardTest, SwitchingOffForAnyWindowEndsTheGuard) {
  auto a = openWindow("A");
  auto other = openWindow("Other");
  vote::CloseGuardOn(a->handle());
  // The handle passed here is not the guarded one, yet the guard on the first window ends:
  // switching off does not look at which window is named.
  vote::CloseGuardOff(other->handle());
  a->requestClose();
  EXPECT_FALSE(a->isOpen());
  EXPECT_TRUE(other->isOpen());
}

struct PassedMessage {
  std::uint32_t message;
  std::uintptr_t wParam;
  std::intptr_t lParam;
  // False switches the guard on and off again first, so the message passes through a guard that is
  // installed but no longer holds.
  bool guardOn;
};
void PrintTo(const PassedMessage& row, std::ostream* out) {
  *out << "message " << row.message << (row.guardOn ? " guarded" : " after the guard");
}

class CloseGuardPassThroughTest : public CloseGuardTest, public ::testing::WithParamInterface<PassedMessage> {};

// Every message but a swallowed close request reaches the window's own procedure unchanged,
// and its result comes back.
TEST_P(CloseGuardPassThroughTest, ReachesTheOwnProcedureWithItsResult) {
  const PassedMessage row = GetParam();
  auto a = openWindow("A");
  // Before the guard goes on, so that the guard saves this procedure as the window's own.
  SetWindowLongA(a->handle(), TOOLKIT_GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&recordingProc));
  vote::CloseGuardOn(a->handle());
  if (!row.guardOn) vote::CloseGuardOff(a->handle());

  const std::intptr_t result = SendMessageA(a->handle(), row.message, row.wParam, row.lParam);
  EXPECT_EQ(result, static_cast<std::intptr_t>(row.message) * 1000 + static_cast<std::intptr_t>(row.wParam));
  EXPECT_EQ(delivered(), (std::vector<Delivered>{{a->handle(), row.message, row.wParam, row.lParam}}));
}

INSTANTIATE_TEST_SUITE_P(Messages, CloseGuardPassThroughTest,
                         ::testing::Values(PassedMessage{0x0F, 0, 0, true},           // paint
                                           PassedMessage{0x05, 0, 0x00C80190, true},  // size
                                           PassedMessage{0x0400, 7, -3, true},        // a private message
                                           PassedMessage{TOOLKIT_WM_CLOSE, 1, 2, false}));

TEST_F(CloseGuardTest, CloseRequestForAnotherWindowIsPassedOn) {
  auto a = openWindow("A");
  SetWindowLongA(a->handle(), TOOLKIT_GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&recordingProc));
  vote::CloseGuardOn(a->handle());
  // A handle other than the guarded one, given straight to the guard's procedure, so that the
  // close request does not match.
  const std::intptr_t stranger = a->handle() + 1000;
  // The close message is 0x10, so the recorder answers 16 * 1000 + 3 = 16003.
  EXPECT_EQ(vote::CloseGuardWndProc(stranger, TOOLKIT_WM_CLOSE, 3, 4), 0x10 * 1000 + 3);
  EXPECT_EQ(delivered(), (std::vector<Delivered>{{stranger, TOOLKIT_WM_CLOSE, 3, 4}}));
}

class CloseGuardZeroHandleTest : public CloseGuardTest, public ::testing::WithParamInterface<bool> {};

TEST_P(CloseGuardZeroHandleTest, WarnsAndChangesNothing) {
  auto a = openWindow("A");
  vote::CloseGuardOn(a->handle());
  // A copy, because the state below is read through a reference and would otherwise be compared
  // with itself.
  const vote::CloseGuardState before = vote::callContext().closeGuard;

  if (GetParam()) {
    vote::CloseGuardOn(0);
  } else {
    vote::CloseGuardOff(0);
  }

  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "请提供窗口句柄。");
  EXPECT_EQ(boxes[0].title, "警告");
  EXPECT_EQ(boxes[0].style, 0x30);
  const vote::CloseGuardState& after = vote::callContext().closeGuard;
  EXPECT_EQ(after.guardedWindow, before.guardedWindow);
  EXPECT_EQ(after.savedProcedure, before.savedProcedure);
  // Matters most for the call that switches off: with handle 0 it must not lift the guard, as the
  // close request below confirms.
  EXPECT_EQ(after.closeAllowed, 0);
  a->requestClose();
  EXPECT_TRUE(a->isOpen());
}

INSTANTIATE_TEST_SUITE_P(OnAndOff, CloseGuardZeroHandleTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? "On" : "Off"; });

// The guard holds back close requests alone; destroy() ends the window even while it is guarded.
TEST_F(CloseGuardTest, DestroyingIsNotStopped) {
  auto a = openWindow("A");
  vote::CloseGuardOn(a->handle());
  a->destroy();
  EXPECT_FALSE(a->isOpen());
  EXPECT_EQ(toolkit_exists(a->handle()), 0);
}

}  // namespace
