// The application object on Win32: the system keeps the message queue of each thread, so a
// scope has nothing to create; events are the thread's pending messages.
#include "toolkit/Application.h"

#include <windows.h>

namespace toolkit {

struct ApplicationScope::Impl {};

ApplicationScope::ApplicationScope() = default;
ApplicationScope::~ApplicationScope() = default;

void processEvents() {
  MSG message;
  while (PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&message);
    DispatchMessageW(&message);
  }
}

// The Win32 side has no windows of its own yet.
void releaseWindows() {}

}  // namespace toolkit
