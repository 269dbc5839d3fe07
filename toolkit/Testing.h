// Hooks for in-process tests: drive windows as they are shown, answer message boxes.
#pragma once

#include <functional>
#include <string>

namespace toolkit {
class Window;
}

namespace toolkit::testing {

// Called, from inside the event loop, once for every top-level window after it was shown
// (modal or not). The hook may work the window's controls and close it. nullptr removes it.
void setWindowShownHook(std::function<void(Window&)> hook);

struct MessageBoxRequest {
  std::string text;
  std::string title;
  int style = 0;
};
// While set, message boxes are not shown: the handler's result is the answer.
void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler);

}  // namespace toolkit::testing
