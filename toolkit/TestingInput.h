// Real input for in-process tests: keys and mouse events delivered through the window system,
// as a person's are. A window that a modal window blocks does not get them, and keys go to the
// control that has the keyboard focus. Link vote_toolkit_testing.
#pragma once

#include <vector>

#include "toolkit/Control.h"

namespace toolkit {
class Window;
}

namespace toolkit::testing {

enum class Key { Tab, Backtab, Space, Enter, Escape, Up, Down, Left, Right, Home, End, F4 };

// Presses and releases key in window (to its focused control).
void pressKey(Window& window, Key key);

// Keys for the popup menu that the next key or click opens: such a menu runs an event loop of
// its own, so they are pressed from inside it once the menu is shown.
void pressInNextPopup(std::vector<Key> keys);

// A left click at (x, y) of the control's own area.
void click(Control& control, int x, int y);
// A left-button drag: pressed at (x, y) of the control, moved by (dx, dy) in steps, released.
void drag(Control& control, int x, int y, int dx, int dy);

// The control of window that has the keyboard focus (a part of it included); nullptr for none.
Control* focusedControl(const Window& window);

// Lets the window system deliver what is pending and waits until window is active.
bool waitUntilActive(Window& window);

}  // namespace toolkit::testing
