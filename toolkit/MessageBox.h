// The toolkit's message box. Styles and answers are the Win32 values.
#pragma once

#include <string>

namespace toolkit {

namespace mb {
inline constexpr int kOk = 0x0;
inline constexpr int kOkCancel = 0x1;
inline constexpr int kYesNo = 0x4;
inline constexpr int kIconError = 0x10;
inline constexpr int kIconQuestion = 0x20;
inline constexpr int kIconWarning = 0x30;
inline constexpr int kIconInformation = 0x40;
inline constexpr int kIdOk = 1;
inline constexpr int kIdCancel = 2;
inline constexpr int kIdYes = 6;
inline constexpr int kIdNo = 7;
}  // namespace mb

// Shows a modal message box and returns the answer.
int messageBox(const std::string& text, const std::string& title, int style);

}  // namespace toolkit
