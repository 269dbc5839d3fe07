/*
 * Installs two toolkit hooks for the lifetime of the object, one for shown windows and one for
 * message boxes. They record what appears and consult the registered actions, the names to keep
 * open and the queued answers, so a test sets these before the code that opens a window runs.
 */
#include "tests/support/ShownWindows.h"

#include <algorithm>

#include "toolkit/MessageBox.h"

namespace vote::testing {

ShownWindows::ShownWindows() {
  toolkit::testing::setWindowShownHook([this](toolkit::Window& window) {
    shown_.push_back(window.name());
    auto action = actions_.find(window.name());
    if (action != actions_.end()) action->second(window);
    const bool keep = std::find(keepOpen_.begin(), keepOpen_.end(), window.name()) != keepOpen_.end();
    if (!keep && window.isOpen()) window.destroy();
  });
  toolkit::testing::setMessageBoxHandler([this](const toolkit::testing::MessageBoxRequest& request) {
    boxes_.push_back(request);
    if (answers_.empty()) return toolkit::mb::kIdOk;
    const int answer = answers_.front();
    answers_.erase(answers_.begin());
    return answer;
  });
}

ShownWindows::~ShownWindows() {
  // Both hooks hold this pointer, so they go before the members do.
  toolkit::testing::setWindowShownHook(nullptr);
  toolkit::testing::setMessageBoxHandler(nullptr);
  // Windows spared by keepOpen are closed here, so none outlives the test.
  for (toolkit::Window* window : toolkit::Window::openWindows()) window->destroy();
}

void ShownWindows::onShown(const std::string& name, std::function<void(toolkit::Window&)> action) {
  actions_[name] = std::move(action);
}

void ShownWindows::keepOpen(const std::string& name) { keepOpen_.push_back(name); }

int ShownWindows::shownCount(const std::string& name) const {
  return static_cast<int>(std::count(shown_.begin(), shown_.end(), name));
}

}  // namespace vote::testing
