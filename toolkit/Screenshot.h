// For tests and tools: a window's client area as it is drawn now, saved as a PNG file.
#pragma once

#include <string>

namespace toolkit {
class Window;
}

namespace toolkit::testing {

// False when the window has no picture or the file cannot be written.
bool saveScreenshot(const Window& window, const std::string& pngPath);

}  // namespace toolkit::testing
