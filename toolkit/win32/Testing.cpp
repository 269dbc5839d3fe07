#include "toolkit/Testing.h"

#include <utility>

#include "toolkit/win32/MessageBoxHandler.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

std::function<void(Window&)>& shownHook() {
  static std::function<void(Window&)> hook;
  return hook;
}

std::function<int(const testing::MessageBoxRequest&)>& boxHandler() {
  static std::function<int(const testing::MessageBoxRequest&)> handler;
  return handler;
}

}  // namespace

namespace win32 {

void runWindowShownHook(Window& window) {
  // A copy, so that the hook may replace itself while it runs.
  auto hook = shownHook();
  if (hook) runHandler([&] { hook(window); });
}

const std::function<int(const testing::MessageBoxRequest&)>& messageBoxHandler() { return boxHandler(); }

}  // namespace win32

namespace testing {

void setWindowShownHook(std::function<void(Window&)> hook) { shownHook() = std::move(hook); }

void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler) { boxHandler() = std::move(handler); }

}  // namespace testing

}  // namespace toolkit
