// Keys and clicks as a person gives them: Tab walks the Tab stops in the order set, Esc is a
// close request through the window's procedure (which a close guard can turn down), a click
// checks a radio button, and a modal window is driven from the window-shown hook.
#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Testing.h"
#include "toolkit/TestingInput.h"
#include "toolkit/WindowProc.h"

namespace {

using toolkit::testing::Key;

// Drives a real window with key presses and clicks and watches focus, events and closing. The
// fixture owns the application and one window, which a test fills with controls before show()
// opens it and waits until it is active; the two modal tests call showModal() instead and act from
// the window-shown hook. TabOrder adds a walk that records the focus after each key press. The
// hook and the message box handler outlive a test body, so the destructor clears them.
class KeysAndClicks : public ::testing::Test {
 protected:
  ~KeysAndClicks() override {
    // The hook and the handler may refer to locals of a test body that has already ended, so they
    // go before destroy() and processEvents() run more toolkit code.
    toolkit::testing::setWindowShownHook(nullptr);
    toolkit::testing::setMessageBoxHandler(nullptr);
    // Some tests have closed the window themselves by now.
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
  void show() {
    window.showModeless();
    ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
  }
  std::string focused() const {
    const toolkit::Control* control = toolkit::testing::focusedControl(window);
    // With no focused control the result is a text that matches none of the expected names, so a
    // failed comparison shows what happened.
    return control != nullptr ? control->name() : "(none)";
  }

  // Declared before the window, so it is constructed first and destroyed last.
  toolkit::ApplicationScope application;
  toolkit::Window window{"KeysWindow", {20, 20, 360, 240}};
};

class TabOrder : public KeysAndClicks {
 protected:
  // From the control named start, the controls that the keys move the focus to.
  std::vector<std::string> walk(const char* start, Key key, int presses) {
    // start must name a control of the window, as the result of find() is used unchecked. The
    // start itself is not recorded: one press gives one name.
    window.find(start)->setFocus();
    std::vector<std::string> seen;
    for (int i = 0; i < presses; ++i) {
      toolkit::testing::pressKey(window, key);
      seen.push_back(focused());
    }
    return seen;
  }
};

// The radio buttons of one group box are one Tab stop, entered at the one that last had the
// focus (at first the first) and left from any.
TEST_F(TabOrder, WalksTheStopsInTheOrderSetAndBack) {
  auto& first = window.create<toolkit::EditBox>("first", {8, 8, 100, 22});
  auto& noStop = window.create<toolkit::EditBox>("no_stop", {8, 36, 100, 22});
  auto& group = window.create<toolkit::GroupBox>("group", {120, 8, 200, 80});
  auto& yes = window.create<toolkit::RadioButton>("yes", {8, 20, 60, 20}, &group);
  window.create<toolkit::RadioButton>("no", {80, 20, 60, 20}, &group);
  auto& hidden = window.create<toolkit::EditBox>("hidden", {8, 64, 100, 22});
  auto& disabled = window.create<toolkit::EditBox>("disabled", {8, 92, 100, 22});
  auto& last = window.create<toolkit::EditBox>("last", {8, 120, 100, 22});
  window.create<toolkit::Label>("label", {8, 150, 100, 22});
  noStop.setTabStop(false);
  hidden.setVisible(false);
  disabled.setEnabled(false);
  EXPECT_FALSE(noStop.isTabStop());
  EXPECT_TRUE(first.isTabStop());
  // Reverses the order of creation, so a walk that followed creation would fail. The group stands
  // for its radio buttons, and the hidden and disabled boxes are left out.
  window.setTabOrder({&last, &group, &first});
  show();
  using Walk = std::vector<std::string>;
  // From last, Tab enters the group at yes, goes on to first, wraps round to last and enters the
  // group again. One press leaves the group, so no is not visited.
  EXPECT_EQ(walk("last", Key::Tab, 4), (Walk{"yes", "first", "last", "yes"}));
  EXPECT_EQ(walk("first", Key::Backtab, 3), (Walk{"yes", "last", "first"}));
  // Starting at no makes it the button that last had the focus, which the walk after setChecked
  // relies on.
  EXPECT_EQ(walk("no", Key::Tab, 2), (Walk{"first", "last"}));
  // Checking yes from code does not move the group's entry point: the next walk still enters at
  // no.
  yes.setChecked(true);
  EXPECT_EQ(walk("last", Key::Tab, 2), (Walk{"no", "first"})) << "entered at the button that last had the focus";
  EXPECT_TRUE(first.hasFocus());
  // A control that is no Tab stop still takes the focus from code.
  noStop.setFocus();
  EXPECT_EQ(focused(), "no_stop");
}

// At namespace scope because refusingClose is a plain function and cannot capture anything.
std::intptr_t previousProcedure = 0;
int closeRequests = 0;

// Answers a close request itself by counting it and returning 0, so the window's own procedure
// does not see it. Other messages must be passed on, or the window would stop working.
std::intptr_t TOOLKIT_STDCALL refusingClose(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                            std::intptr_t lParam) {
  if (message == TOOLKIT_WM_CLOSE) {
    ++closeRequests;
    return 0;
  }
  return CallWindowProcA(previousProcedure, window, message, wParam, lParam);
}

TEST_F(KeysAndClicks, EscapeIsACloseRequestThroughTheWindowsProcedure) {
  auto& box = window.create<toolkit::EditBox>("box", {8, 8, 100, 22});
  show();
  box.setFocus();
  // The counter is shared state of the file, so it starts from zero here.
  closeRequests = 0;
  previousProcedure =
      SetWindowLongA(window.handle(), TOOLKIT_GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&refusingClose));
  ASSERT_NE(previousProcedure, 0);
  toolkit::testing::pressKey(window, Key::Escape);
  EXPECT_EQ(closeRequests, 1);
  EXPECT_TRUE(window.isOpen()) << "the guard turned the request down";
  EXPECT_EQ(box.text(), "") << "Esc typed nothing";
  // With the window's own procedure back in place the next Esc closes the window, and the count
  // staying at 1 shows that the guard was no longer asked.
  SetWindowLongA(window.handle(), TOOLKIT_GWL_WNDPROC, previousProcedure);
  toolkit::testing::pressKey(window, Key::Escape);
  EXPECT_EQ(closeRequests, 1);
  EXPECT_FALSE(window.isOpen());
  EXPECT_EQ(toolkit::Window::fromHandle(window.handle()), nullptr);
}

TEST_F(KeysAndClicks, ClickChecksARadioButtonAndRaisesItsEvent) {
  auto& group = window.create<toolkit::GroupBox>("group", {10, 10, 220, 60});
  auto& yes = window.create<toolkit::RadioButton>("yes", {8, 20, 80, 24}, &group);
  auto& no = window.create<toolkit::RadioButton>("no", {100, 20, 80, 24}, &group);
  yes.setCaption("同意");
  no.setCaption("反对");
  std::vector<std::string> clicks;
  yes.onClicked = [&] { clicks.push_back("yes"); };
  no.onClicked = [&] { clicks.push_back("no"); };
  yes.setChecked(true);
  EXPECT_TRUE(clicks.empty()) << "code's setChecked is no click";
  show();
  // The position is relative to the button: 8, 12 lies inside its 80 by 24 area.
  toolkit::testing::click(no, 8, 12);
  EXPECT_EQ(clicks, std::vector<std::string>{"no"});
  EXPECT_TRUE(no.isChecked());
  EXPECT_FALSE(yes.isChecked());
  // The disabled button ignores click(), while yes still takes it, so the list grows from "no" to
  // "no", "yes".
  no.setEnabled(false);
  no.click();
  yes.click();
  EXPECT_EQ(clicks, (std::vector<std::string>{"no", "yes"})) << "a disabled button takes no click";
  EXPECT_TRUE(yes.isChecked());
}

TEST_F(KeysAndClicks, ShownHookDrivesAModalWindowAndMessageBoxesGetTheHandlersAnswer) {
  std::vector<toolkit::testing::MessageBoxRequest> asked;
  toolkit::testing::setMessageBoxHandler([&](const toolkit::testing::MessageBoxRequest& request) {
    asked.push_back(request);
    return toolkit::mb::kIdNo;
  });
  toolkit::Window dialog{"VoteEditorWindow", {40, 40, 240, 160}, "编辑投票"};
  bool createdBeforeShown = false;
  // Starts false and turns true only if onCreated runs while the dialog is not yet open, so a
  // callback that is missing or late fails the check.
  dialog.onCreated = [&] { createdBeforeShown = !dialog.isOpen(); };
  std::vector<std::string> shown;
  int answer = 0;
  // Runs while showModal() is waiting. The message box is answered by the handler above without a
  // person, and requestClose() then lets showModal() return.
  toolkit::testing::setWindowShownHook([&](toolkit::Window& w) {
    shown.push_back(w.name());
    answer =
        toolkit::messageBox("确定要删除该投票吗？", "办公自动化系统", toolkit::mb::kYesNo | toolkit::mb::kIconQuestion);
    w.requestClose();
  });
  dialog.showModal();
  EXPECT_TRUE(createdBeforeShown);
  EXPECT_EQ(shown, std::vector<std::string>{"VoteEditorWindow"});
  EXPECT_FALSE(dialog.isOpen());
  // Stops the test here if the count is wrong, since the lines below index the first request.
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].text, "确定要删除该投票吗？");
  EXPECT_EQ(asked[0].title, "办公自动化系统");
  EXPECT_EQ(asked[0].style, toolkit::mb::kYesNo | toolkit::mb::kIconQuestion);
  EXPECT_EQ(answer, toolkit::mb::kIdNo);
}

TEST_F(KeysAndClicks, AClickHandlerThatThrowsEndsTheModalLoopAndReachesTheOpener) {
  auto& group = window.create<toolkit::GroupBox>("group", {10, 10, 220, 60});
  auto& yes = window.create<toolkit::RadioButton>("yes", {8, 20, 80, 24}, &group);
  yes.onClicked = [] { throw std::runtime_error("from the click"); };
  bool clickReturned = false;
  toolkit::testing::setWindowShownHook([&](toolkit::Window&) {
    toolkit::testing::click(yes, 8, 12);
    clickReturned = true;
  });
  try {
    window.showModal();
    // Reached only if showModal() returns normally, which would mean the exception was lost.
    ADD_FAILURE() << "showModal returned without the handler's exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "from the click");
  }
  EXPECT_TRUE(clickReturned);
  // The button was checked even though its handler threw.
  EXPECT_TRUE(yes.isChecked());
}

}  // namespace
