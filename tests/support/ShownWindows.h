// Drives the windows a test opens: each shown window runs the action registered for its name
// and is then closed; message boxes are recorded and answered without being shown.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "toolkit/Testing.h"
#include "toolkit/Window.h"

namespace vote::testing {

class ShownWindows {
 public:
  ShownWindows();
  ~ShownWindows();
  ShownWindows(const ShownWindows&) = delete;
  ShownWindows& operator=(const ShownWindows&) = delete;

  // The action for windows of this name; the window is closed afterwards unless the action
  // closed it or keepOpen(name) was asked for.
  void onShown(const std::string& name, std::function<void(toolkit::Window&)> action);
  void keepOpen(const std::string& name);
  // How many windows of this name were shown.
  int shownCount(const std::string& name) const;
  const std::vector<std::string>& shownNames() const { return shown_; }

  // Message boxes in the order they came; answered with the next scripted answer, else IDOK.
  const std::vector<toolkit::testing::MessageBoxRequest>& messageBoxes() const { return boxes_; }
  void answerNextMessageBox(int answer) { answers_.push_back(answer); }

 private:
  std::map<std::string, std::function<void(toolkit::Window&)>> actions_;
  std::vector<std::string> keepOpen_;
  std::vector<std::string> shown_;
  std::vector<toolkit::testing::MessageBoxRequest> boxes_;
  std::vector<int> answers_;
};

}  // namespace vote::testing
