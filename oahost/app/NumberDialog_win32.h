// A small modal box that asks for a positive number, as the Linux host's number input does: the
// Windows host asks the ballot id of 最新投票 with it.
#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>
#include <string>

namespace oahost::app {

// The control ids of the box, for a driver that fills it.
inline constexpr int kNumberEdit = 1001;
inline constexpr int kNumberProblem = 1002;

// The number typed (1 to 2147483647), or nullopt when the person cancels. A text that is not
// such a number keeps the box open and says so in it.
std::optional<std::int32_t> askNumber(HWND owner, const std::string& title, const std::string& label,
                                      std::int32_t initial);

}  // namespace oahost::app
