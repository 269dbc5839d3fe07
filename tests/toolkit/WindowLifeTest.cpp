// A window's life as the module sees it: the size-changed event at the first showing and at every
// resize, the smallest size, the list of open windows, handles that name no window once it is
// destroyed, and what a window kept alive released after the event in hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Window.h"
#include "toolkit/WindowProc.h"

namespace {

// Destroys a window the test left open and then processes the events that remain, while the
// application member is still alive.
class WindowLife : public ::testing::Test {
 protected:
  ~WindowLife() override {
    if (window.isOpen()) window.destroy();
    toolkit::processEvents();
  }
  toolkit::ApplicationScope application;
  toolkit::Window window{"TestWindow", {40, 40, 400, 300}};
};

TEST_F(WindowLife, SizeChangedComesAtTheFirstShowingAndAtEveryResize) {
  std::vector<std::pair<int, int>> sizes;
  // The handler reads the size from the window during the event, so the new client size must
  // already be in place when the event is raised.
  window.onSizeChanged = [&] { sizes.emplace_back(window.clientWidth(), window.clientHeight()); };
  window.showModeless();
  toolkit::processEvents();
  // The first showing may raise more than one event; only the last must carry the final size.
  ASSERT_FALSE(sizes.empty()) << "the first showing";
  EXPECT_EQ(sizes.back(), (std::pair{400, 300}));
  // Each size differs from the one before, so each must raise an event: the second changes the
  // height alone, the last the width by a single pixel.
  const std::vector<std::pair<int, int>> resizes{{500, 300}, {500, 420}, {320, 200}, {321, 200}};
  for (const auto& [w, h] : resizes) {
    const std::size_t before = sizes.size();
    window.move(40, 40, w, h);
    toolkit::processEvents();
    // Exactly one more event for each move, neither none nor a second one for the same size.
    ASSERT_EQ(sizes.size(), before + 1) << w << "x" << h;
    EXPECT_EQ(sizes.back(), (std::pair{w, h}));
  }
}

TEST_F(WindowLife, NeitherMoveNorTheUserMakesItSmallerThanTheSmallestSize) {
  window.setSmallestSize(300, 200);
  window.showModeless();
  toolkit::processEvents();
  // Both sides are below the limit, and each is raised to its own minimum: 120 to 300 and 90 to
  // 200.
  window.move(40, 40, 120, 90);
  toolkit::processEvents();
  EXPECT_EQ(window.clientWidth(), 300);
  EXPECT_EQ(window.clientHeight(), 200);
  // A size above the limit is taken exactly as given, so the limit is no fixed size.
  window.move(40, 40, 350, 250);
  toolkit::processEvents();
  EXPECT_EQ(window.rect(), (toolkit::Rect{40, 40, 350, 250}));
}

TEST_F(WindowLife, OpenWindowsAndHandlesFollowShowingAndDestroying) {
  auto& label = window.create<toolkit::Label>("标签", {8, 8, 100, 20});
  EXPECT_EQ(toolkit::Window::fromHandle(window.handle()), &window);
  EXPECT_NE(label.handle(), 0);
  EXPECT_NE(label.handle(), window.handle());
  EXPECT_EQ(window.find("标签"), &label);
  EXPECT_EQ(window.findAs<toolkit::Label>("标签"), &label);
  // A control of another type under the right name gives null, just as an unknown name does.
  EXPECT_EQ(window.findAs<toolkit::EditBox>("标签"), nullptr);
  EXPECT_EQ(window.find("无此控件"), nullptr);
  // Fetches the list anew on each call, so the same check serves before showing, while open and
  // after destroying.
  const auto isListed = [this] {
    const auto open = toolkit::Window::openWindows();
    return std::find(open.begin(), open.end(), &window) != open.end();
  };
  EXPECT_FALSE(isListed());
  window.showModeless();
  EXPECT_TRUE(window.isOpen());
  EXPECT_TRUE(isListed());
  window.destroy();
  EXPECT_FALSE(window.isOpen());
  EXPECT_FALSE(isListed());
  // The destroyed window object still gives a handle, but the handle no longer leads back to it.
  EXPECT_EQ(toolkit::Window::fromHandle(window.handle()), nullptr);
  window.showModeless();
  EXPECT_FALSE(window.isOpen()) << "a destroyed window is never shown again";
}

TEST_F(WindowLife, WhatADestroyedWindowKeptAliveGoesAfterTheEventInHand) {
  auto tally = std::make_shared<toolkit::Window>("VoteTallyWindow", toolkit::Rect{60, 60, 200, 150});
  std::weak_ptr<toolkit::Window> watched = tally;
  // Taken before the move below, which leaves the shared pointer empty. It owns nothing, so it
  // must not be used once the window has been released.
  toolkit::Window* shown = tally.get();
  shown->showModeless(std::move(tally));
  toolkit::processEvents();
  EXPECT_FALSE(watched.expired()) << "held while open";
  shown->requestClose();
  EXPECT_FALSE(watched.expired()) << "not inside the close request";
  // The close request only ends the window's open state; the last owner lets go when events are
  // processed next.
  toolkit::processEvents();
  EXPECT_TRUE(watched.expired());
}

// The C API that host libraries use speaks the design sizes too: a window's is its client area's.
TEST_F(WindowLife, TheHostsCallsSpeakClientSizesAsTheToolkitDoes) {
  auto& box = window.create<toolkit::EditBox>("box", {8, 80, 200, 22});
  window.showModeless();
  toolkit::processEvents();
  std::int32_t left = 0, top = 0, width = 0, height = 0;
  ASSERT_EQ(toolkit_get_rect(window.handle(), &left, &top, &width, &height), 1);
  EXPECT_EQ((toolkit::Rect{left, top, width, height}), window.rect());
  EXPECT_EQ(width, 400);
  ASSERT_EQ(toolkit_move(window.handle(), 30, 40, 500, 320), 1);
  toolkit::processEvents();
  EXPECT_EQ(window.rect(), (toolkit::Rect{30, 40, 500, 320}));
  ASSERT_EQ(toolkit_client_size(window.handle(), &width, &height), 1);
  EXPECT_EQ(width, 500);
  EXPECT_EQ(height, 320);
  // A control's new rectangle can be read back at once, with no events processed in between.
  ASSERT_EQ(toolkit_move(box.handle(), 12, 84, 150, 24), 1);
  ASSERT_EQ(toolkit_get_rect(box.handle(), &left, &top, &width, &height), 1);
  EXPECT_EQ((toolkit::Rect{left, top, width, height}), (toolkit::Rect{12, 84, 150, 24}));
  EXPECT_EQ(box.rect(), (toolkit::Rect{12, 84, 150, 24}));
}

}  // namespace
