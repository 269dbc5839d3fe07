// The message box on Win32: the system's own, in UTF-16 so that no character is lost to the
// code page; modal to the active window of the calling thread, as the host's windows are.
#include "toolkit/MessageBox.h"

#include <windows.h>

#include "toolkit/win32/MessageBoxHandler.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

int messageBox(const std::string& text, const std::string& title, int style) {
  if (const auto& handler = win32::messageBoxHandler()) return handler(testing::MessageBoxRequest{text, title, style});
  win32::ActivationScope context;
  return MessageBoxW(GetActiveWindow(), win32::toUtf16(text).c_str(), win32::toUtf16(title).c_str(),
                     static_cast<UINT>(style) | MB_SETFOREGROUND);
}

}  // namespace toolkit
