/*
 * Keeps the handler in a function-local static, built at the first call and empty until someone
 * assigns to the returned reference.
 */
#include "toolkit/qt/MessageBoxHandler.h"

namespace toolkit {

std::function<int(const testing::MessageBoxRequest&)>& messageBoxHandler() {
  static std::function<int(const testing::MessageBoxRequest&)> handler;
  return handler;
}

}  // namespace toolkit
