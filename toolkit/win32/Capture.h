// A window's client area as it is drawn now, read from the window's own pixels.
#pragma once

#include <windows.h>

#include <cstdint>
#include <vector>

namespace toolkit::win32 {

// 0xRRGGBB pixels, row by row; false when the window has no picture.
bool capture(HWND hwnd, int& width, int& height, std::vector<std::uint32_t>& pixels);

}  // namespace toolkit::win32
