// The skin library's pictures and colours. A path is read whole into bytes for the toolkit;
// an empty path or a missing or unreadable file gives empty bytes, and no message.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/Types.h"

namespace host {

std::string 外部接口_界面色_取最小化正常图片();
std::string 外部接口_界面色_取最小化点燃图片();
std::string 外部接口_界面色_取最小化按下图片();
std::string 外部接口_界面色_取最小化禁止图片();
std::string 外部接口_界面色_取最大化正常图片();
std::string 外部接口_界面色_取最大化点燃图片();
std::string 外部接口_界面色_取最大化按下图片();
std::string 外部接口_界面色_取最大化禁止图片();
std::string 外部接口_界面色_取恢复正常图片();
std::string 外部接口_界面色_取恢复点燃图片();
std::string 外部接口_界面色_取恢复按下图片();
std::string 外部接口_界面色_取恢复禁止图片();
std::string 外部接口_界面色_取工具条图片组();
std::string 外部接口_界面色_取子窗口图片();
std::string 外部接口_界面色_取超级按钮图片组();
std::int32_t 外部接口_界面色_取背景颜色();
std::int32_t 外部接口_界面色_取边框颜色();

// The whole file at path (UTF-8), or empty bytes.
toolkit::Bytes readSkinFile(std::string_view path);

}  // namespace host
