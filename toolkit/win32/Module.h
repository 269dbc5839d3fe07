// The binary the toolkit is linked into: its module handle, under which the toolkit's window
// classes are registered, and which holds the toolkit's manifest resource.
#pragma once

#include <windows.h>

namespace toolkit::win32 {

HMODULE moduleHandle();

// The resource id of the manifest (RT_MANIFEST) that asks for comctl32 version 6; Toolkit.rc.
inline constexpr int kManifestResource = 77;

}  // namespace toolkit::win32
