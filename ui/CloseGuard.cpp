/*
 * Swallows close requests to one window at a time through a replacement window procedure. The
 * functions share their state in callContext().closeGuard. Turning the guard on installs the
 * procedure and clears closeAllowed; turning it off only sets that flag, so the procedure stays
 * installed and forwards every message.
 */
#include "ui/CloseGuard.h"

#include <string>

#include "toolkit/MessageBox.h"
#include "ui/CallContext.h"

namespace vote {

namespace {

const std::string kNoHandleText = "请提供窗口句柄。";
const std::string kNoHandleTitle = "警告";
constexpr int kNoHandleStyle = toolkit::mb::kOk | toolkit::mb::kIconWarning;

void warnNoHandle() { toolkit::messageBox(kNoHandleText, kNoHandleTitle, kNoHandleStyle); }

}  // namespace

void CloseGuardOn(toolkit::Handle window) {
  if (window == 0) {
    warnNoHandle();
    return;
  }
  // Restoring must come before saving: when the same window is guarded twice, savedProcedure would
  // otherwise become CloseGuardWndProc itself, and forwarding a message would recurse without end.
  CloseGuardState& guard = callContext().closeGuard;
  // The previous window gets its own procedure back; if it is gone the call simply fails.
  if (guard.guardedWindow != 0) SetWindowLongA(guard.guardedWindow, TOOLKIT_GWL_WNDPROC, guard.savedProcedure);
  guard.closeAllowed = 0;
  guard.guardedWindow = window;
  guard.savedProcedure =
      SetWindowLongA(window, TOOLKIT_GWL_WNDPROC, reinterpret_cast<std::intptr_t>(&CloseGuardWndProc));
}

void CloseGuardOff(toolkit::Handle window) {
  if (window == 0) {
    warnNoHandle();
    return;
  }
  callContext().closeGuard.closeAllowed = 1;
}

std::intptr_t TOOLKIT_STDCALL CloseGuardWndProc(std::intptr_t window, std::uint32_t message, std::uintptr_t wParam,
                                                std::intptr_t lParam) {
  const CloseGuardState& guard = callContext().closeGuard;
  if (window == guard.guardedWindow && message == TOOLKIT_WM_CLOSE && guard.closeAllowed == 0) return 0;
  return CallWindowProcA(guard.savedProcedure, window, message, wParam, lParam);
}

}  // namespace vote
