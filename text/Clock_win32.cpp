// The local clock on Windows: wall-clock time in the computer's time zone, to the millisecond.
#include "text/DateTime.h"

#include <windows.h>

namespace text {

OleDate localNow() {
  SYSTEMTIME local{};
  GetLocalTime(&local);
  return makeDateTime(local.wYear, local.wMonth, local.wDay, local.wHour, local.wMinute, local.wSecond,
                      local.wMilliseconds);
}

}  // namespace text
