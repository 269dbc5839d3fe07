#include "toolkit/Testing.h"

#include <utility>

#include "toolkit/qt/Handlers.h"
#include "toolkit/qt/MessageBoxHandler.h"
#include "toolkit/qt/WindowImpl.h"

namespace toolkit {

namespace {

std::function<void(Window&)>& shownHook() {
  static std::function<void(Window&)> hook;
  return hook;
}

}  // namespace

void runWindowShownHook(Window& window) {
  // A copy, so that the hook may replace itself while it runs.
  auto hook = shownHook();
  if (hook) runHandler([&] { hook(window); });
}

namespace testing {

void setWindowShownHook(std::function<void(Window&)> hook) { shownHook() = std::move(hook); }

void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler) {
  messageBoxHandler() = std::move(handler);
}

}  // namespace testing

}  // namespace toolkit
