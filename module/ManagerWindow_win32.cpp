// The Windows DLL has no windows of its own yet: the toolkit's Win32 side holds the message
// box only. An opening export that passes the gate says so and ends.
#include "module/ManagerWindow.h"

#include <string>

#include "toolkit/MessageBox.h"

namespace vote {

namespace {
constexpr const char* kWindowsNotBuiltText = "投票管理的窗口尚未为 Windows 构建。";
constexpr const char* kWindowsNotBuiltTitle = "投票管理";
}  // namespace

void openManagerWindow() {
  toolkit::messageBox(std::string(kWindowsNotBuiltText), std::string(kWindowsNotBuiltTitle),
                      toolkit::mb::kIconInformation | toolkit::mb::kOk);
}

}  // namespace vote
