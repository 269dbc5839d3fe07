/*
 * Takes a window through a close by real system input: a caller brings it to the front, takes a
 * road, then waits to learn whether it closed.
 */
#include "tests/windows/CloseRoadsInput.h"

#include <windows.h>

#include "tests/windows/SystemInput.h"

namespace vote::testing {

bool inFrontWithFocus(const toolkit::Window& window) {
  if (!inFront(window)) return false;
  HWND hwnd = reinterpret_cast<HWND>(window.handle());
  SetFocus(hwnd);
  return GetFocus() == hwnd;
}

void take(CloseRoad road, const toolkit::Window& window) {
  switch (road) {
    case CloseRoad::kTitleBarClose:
      // Posted, not sent, so the close is handled only when messages are next delivered.
      PostMessageW(reinterpret_cast<HWND>(window.handle()), WM_SYSCOMMAND, SC_CLOSE, 0);
      break;
    case CloseRoad::kAltF4:
      // Keys go to whatever has the focus, not to the window passed in, so inFrontWithFocus must
      // succeed first.
      pressTogether({VK_MENU, VK_F4});
      break;
    case CloseRoad::kEsc:
      pressTogether({VK_ESCAPE});
      break;
  }
}

bool closedSoon(const toolkit::Window& window) {
  return deliveredUntil([&] { return !window.isOpen(); });
}

bool closedWithinASecond(const toolkit::Window& window) {
  return deliveredUntil([&] { return !window.isOpen(); }, 100);
}

}  // namespace vote::testing
