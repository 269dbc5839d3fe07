// UTF-8 <-> UTF-16 for the Win32 calls, which take their texts in UTF-16.
#pragma once

#include <string>
#include <string_view>

namespace toolkit::win32 {

std::wstring toUtf16(std::string_view utf8);
std::string toUtf8(std::wstring_view utf16);

}  // namespace toolkit::win32
