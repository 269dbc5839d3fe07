// A host without an application object of its own: the scope creates one for the call, and a
// window left open when the scope ends goes with that application.
#include <gtest/gtest.h>

#include <QApplication>

#include <memory>

#include "toolkit/Application.h"
#include "toolkit/Controls.h"

namespace {

std::unique_ptr<toolkit::Window> windowWithControls(const char* name) {
  auto window = std::make_unique<toolkit::Window>(name, toolkit::Rect{20, 20, 300, 200});
  window->create<toolkit::Grid>("表格_测试", {8, 8, 200, 100});
  window->create<toolkit::StatusBar>("状态条_测试", {0, 180, 300, 20});
  window->create<toolkit::ToolBar>("工具条_测试", {0, 0, 300, 30});
  return window;
}

TEST(ApplicationScope, WindowHeldByTheCallerCanBeDestroyedAfterTheApplicationWent) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  std::unique_ptr<toolkit::Window> window;
  {
    toolkit::ApplicationScope scope;
    window = windowWithControls("VoteTallyWindow");
    window->showModeless();
    ASSERT_TRUE(window->isOpen());
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_FALSE(window->isOpen());
  EXPECT_EQ(toolkit::Window::fromHandle(window->handle()), nullptr);
  window.reset();
  // A later call gets a new application and windows work as before.
  toolkit::ApplicationScope again;
  auto next = windowWithControls("VoteManagerWindow");
  next->showModeless();
  EXPECT_TRUE(next->isOpen());
}

TEST(ApplicationScope, WindowKeepingItselfAliveIsReleasedWithTheApplication) {
  ASSERT_EQ(QCoreApplication::instance(), nullptr);
  std::weak_ptr<toolkit::Window> watched;
  {
    toolkit::ApplicationScope scope;
    std::shared_ptr<toolkit::Window> window = windowWithControls("VoteTallyWindow");
    watched = window;
    window->showModeless(window);
  }
  EXPECT_EQ(QCoreApplication::instance(), nullptr);
  EXPECT_TRUE(watched.expired());
}

TEST(ApplicationScope, WindowsOfAHostApplicationAreLeftAlone) {
  int argc = 1;
  char name[] = "host";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  auto window = windowWithControls("VoteTallyWindow");
  {
    // The host's own application is not the scope's to end, nor are the windows shown on it.
    toolkit::ApplicationScope scope;
    window->showModeless();
  }
  EXPECT_TRUE(window->isOpen());
  EXPECT_EQ(QCoreApplication::instance(), &application);
  window.reset();
  toolkit::processEvents();
}

}  // namespace
