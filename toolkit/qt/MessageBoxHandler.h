// The message box answer that a test has set, if any: set by testing::setMessageBoxHandler,
// asked by every message box.
#pragma once

#include <functional>

#include "toolkit/Testing.h"

namespace toolkit {

std::function<int(const testing::MessageBoxRequest&)>& messageBoxHandler();

}  // namespace toolkit
