// The process-wide table of handles: every window and control by its handle, and the windows
// on screen in the order they were shown.
#pragma once

#include <vector>

#include "toolkit/Control.h"
#include "toolkit/Types.h"

namespace toolkit {
class Window;
}

namespace toolkit::registry {

Handle newHandle();
void addWindow(Handle handle, Window* window);
void addControl(Handle handle, Control::Impl* control);
void remove(Handle handle);
// nullptr when the handle names no live window / control.
Window* window(Handle handle);
Control::Impl* control(Handle handle);

std::vector<Window*>& openWindows();
// Every Window object that exists, shown or not, destroyed or not.
std::vector<Window*>& liveWindows();

}  // namespace toolkit::registry
