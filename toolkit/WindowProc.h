// The small OS layer that host libraries use, as they would use user32: window procedures,
// messages and geometry by handle. C linkage, so any library of the process can call it.
#pragma once

#include <cstdint>

#if defined(_WIN32)
#define TOOLKIT_STDCALL __stdcall
#else
#define TOOLKIT_STDCALL
#endif

extern "C" {

// Window procedure: (window, message, word parameter, long parameter) -> result.
typedef std::intptr_t(TOOLKIT_STDCALL* ToolkitWindowProc)(std::intptr_t window, std::uint32_t message,
                                                          std::uintptr_t wParam, std::intptr_t lParam);

// The only message the toolkit routes through window procedures: a close request. The
// default procedure destroys the window on it and returns 0.
#define TOOLKIT_WM_CLOSE 0x10u
#define TOOLKIT_GWL_WNDPROC (-4)

// On Windows these three are user32's own (stdcall, bound by name); this header stays apart
// from <windows.h>, whose declarations of them differ in type.
// Index -4 only: installs value as the window's procedure and returns the previous one; 0 for
// an unknown window or index.
std::intptr_t TOOLKIT_STDCALL SetWindowLongA(std::intptr_t window, std::int32_t index, std::intptr_t value);
// Calls procedure with the four values and returns its result.
std::intptr_t TOOLKIT_STDCALL CallWindowProcA(std::intptr_t procedure, std::intptr_t window, std::uint32_t message,
                                              std::uintptr_t wParam, std::intptr_t lParam);
// Delivers a message through the window's current procedure; 0 for an unknown window.
std::intptr_t TOOLKIT_STDCALL SendMessageA(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                           std::intptr_t lParam);

// Geometry and state by handle (controls in their parent's client coordinates, top-level
// windows on the screen). Each returns 1 on success, 0 for an unknown handle.
int toolkit_get_rect(std::intptr_t handle, std::int32_t* left, std::int32_t* top, std::int32_t* width,
                     std::int32_t* height);
int toolkit_move(std::intptr_t handle, std::int32_t left, std::int32_t top, std::int32_t width, std::int32_t height);
int toolkit_client_size(std::intptr_t window, std::int32_t* width, std::int32_t* height);
int toolkit_set_visible(std::intptr_t handle, int visible);
int toolkit_is_visible(std::intptr_t handle);
// Posts a close request (handled later from the event loop).
int toolkit_post_close(std::intptr_t window);
int toolkit_exists(std::intptr_t handle);
// The top-level window that holds a control (the window itself for a window); 0 if unknown.
std::intptr_t toolkit_window_of(std::intptr_t handle);
// The controls standing directly in a window's client area, in the order they were made: up to
// capacity handles are written to children; the result is how many there are (0 if unknown).
int toolkit_children(std::intptr_t window, std::intptr_t* children, int capacity);
}
