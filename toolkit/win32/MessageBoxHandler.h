// The message box answer that a test has set, if any.
#pragma once

#include <functional>

#include "toolkit/Testing.h"

namespace toolkit::win32 {

const std::function<int(const testing::MessageBoxRequest&)>& messageBoxHandler();

}  // namespace toolkit::win32
