/*
 * Captures a window's current pixels for the tests; a failed capture yields a default Picture,
 * never partly filled data.
 */
#include "toolkit/TestingPicture.h"
#include "toolkit/Window.h"
#include "toolkit/win32/Capture.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit::testing {

Picture picture(const Window& window) {
  Picture result;
  if (!win32::capture(window.impl().hwnd, result.width, result.height, result.pixels)) return Picture{};
  return result;
}

}  // namespace toolkit::testing
