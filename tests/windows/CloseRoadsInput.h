// The roads a person closes a window by, taken through the window system: apart from the close
// guard's test because <windows.h> and the guard's own declarations of the A functions clash.
#pragma once

#include <cstdint>

#include "toolkit/Window.h"

namespace vote::testing {

enum class CloseRoad { kTitleBarClose, kAltF4, kEsc };

// Makes the window the foreground one with the keyboard focus on the window itself.
bool inFrontWithFocus(const toolkit::Window& window);
// The title bar's close button sends the system command; the keys go through SendInput.
void take(CloseRoad road, const toolkit::Window& window);
// Lets the window system deliver until the window is closed or about five seconds have passed.
bool closedSoon(const toolkit::Window& window);
// The same for a window that should stay: about a second, long enough for the keys to arrive.
bool closedWithinASecond(const toolkit::Window& window);

}  // namespace vote::testing
