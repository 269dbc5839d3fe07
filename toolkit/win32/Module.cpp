/*
 * Finds the module this code is linked into and keeps an activation context made from that
 * module's manifest resource. An ActivationScope asks for the context, which the first request
 * creates together with the common controls registration, and keeps it active on the calling
 * thread until the scope ends. The handle and the context sit in function-local statics, so each
 * is worked out once and then shared by every scope.
 */
#include "toolkit/win32/Module.h"

#include <commctrl.h>

#include "toolkit/win32/WindowImpl.h"

namespace toolkit::win32 {

HMODULE moduleHandle() {
  static HMODULE module = [] {
    HMODULE found = nullptr;
    // The function's own address selects the module, so inside a DLL this yields the DLL and not
    // the host's executable. The reference count stays unchanged, so no FreeLibrary is owed.
    GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                       reinterpret_cast<LPCWSTR>(&moduleHandle), &found);
    return found;
  }();
  return module;
}

namespace {

// The binary's own activation context, from its manifest resource; INVALID_HANDLE_VALUE when
// the binary has none (the system's comctl32 is used then).
HANDLE activationContext() {
  static HANDLE context = [] {
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(moduleHandle(), path, MAX_PATH);
    ACTCTXW request{};
    request.cbSize = sizeof(request);
    request.dwFlags = ACTCTX_FLAG_RESOURCE_NAME_VALID | ACTCTX_FLAG_HMODULE_VALID;
    request.lpSource = path;
    request.hModule = moduleHandle();
    request.lpResourceName = MAKEINTRESOURCEW(kManifestResource);
    HANDLE made = CreateActCtxW(&request);
    if (made != INVALID_HANDLE_VALUE) {
      // The context must be active during the registration for the comctl32 that the manifest asks
      // for to be the one that registers its classes.
      ULONG_PTR cookie = 0;
      if (ActivateActCtx(made, &cookie)) {
        INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES |
                                                            ICC_LISTVIEW_CLASSES | ICC_TREEVIEW_CLASSES |
                                                            ICC_STANDARD_CLASSES};
        InitCommonControlsEx(&controls);
        DeactivateActCtx(0, cookie);
      }
    } else {
      INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_WIN95_CLASSES | ICC_DATE_CLASSES | ICC_BAR_CLASSES};
      InitCommonControlsEx(&controls);
    }
    return made;
  }();
  return context;
}

}  // namespace

ActivationScope::ActivationScope() {
  HANDLE context = activationContext();
  if (context != INVALID_HANDLE_VALUE) active_ = ActivateActCtx(context, &cookie_) != FALSE;
}

ActivationScope::~ActivationScope() {
  // Only a successful activation is undone. Contexts form a stack per thread, so a scope has to
  // end on its own thread and in reverse order of nesting.
  if (active_) DeactivateActCtx(0, cookie_);
}

}  // namespace toolkit::win32
