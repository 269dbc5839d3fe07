// The close guard: while it is on, a close request to the guarded window is swallowed. It
// replaces the window's procedure and keeps the replacement in the last guarded window.
#pragma once

#include <cstdint>

#include "toolkit/Types.h"
#include "toolkit/WindowProc.h"

namespace vote {

// Moves the replacement procedure to window and starts swallowing its close requests.
void CloseGuardOn(toolkit::Handle window);
// Lets close requests through again, for whichever window is guarded.
void CloseGuardOff(toolkit::Handle window);
// The replacement procedure: swallows 0x10 to the guarded window while closing is not
// allowed, passes everything else to the saved procedure.
std::intptr_t TOOLKIT_STDCALL CloseGuardWndProc(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                                std::intptr_t lParam);

}  // namespace vote
