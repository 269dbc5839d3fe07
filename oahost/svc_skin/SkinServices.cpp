// svc_skin: paths into the skin folder, and the skin's colours (Windows RGB, red lowest), which
// a skin may set in its colours.txt ("background=0x00F0F0F0", "border=…").
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"

using namespace oahost;

namespace {

constexpr std::int32_t kBackground = 0x00F0F0F0;
constexpr std::int32_t kBorder = 0x00C0C0C0;

// A file of the skin folder (a UTF-8 path), joined the platform's way: with a backslash on Windows.
std::filesystem::path skinFile(const char* file) { return std::filesystem::u8path(state::skinFolder()) / file; }

// The colour the skin folder's colours.txt gives for name, or fallback.
std::int32_t skinColour(const char* name, std::int32_t fallback) {
  if (testing::skinPathsEmpty()) return fallback;
  std::ifstream colours(skinFile("colours.txt"));
  const std::string prefix = std::string(name) + "=";
  for (std::string line; std::getline(colours, line);) {
    if (line.rfind(prefix, 0) != 0) continue;
    char* end = nullptr;
    const unsigned long value = std::strtoul(line.c_str() + prefix.size(), &end, 0);
    if (end != line.c_str() + prefix.size() && value <= 0x00FFFFFFul) return static_cast<std::int32_t>(value);
  }
  return fallback;
}

const char* skinPath(std::string& buffer, const char* function, const char* file) {
  testing::record(function, {});
  if (testing::skinPathsEmpty()) return hostText(buffer, "");
  const std::u8string path = skinFile(file).u8string();
  return hostText(buffer, std::string(path.begin(), path.end()));
}

}  // namespace

#define OAHOST_SKIN_PATH(name, file)      \
  const char* name() {                    \
    thread_local std::string buffer;      \
    return skinPath(buffer, #name, file); \
  }

OAHOST_SKIN_PATH(外部接口_界面色_取最小化正常图片, "minimize_normal.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最小化点燃图片, "minimize_hot.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最小化按下图片, "minimize_pressed.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最小化禁止图片, "minimize_disabled.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最大化正常图片, "maximize_normal.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最大化点燃图片, "maximize_hot.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最大化按下图片, "maximize_pressed.png")
OAHOST_SKIN_PATH(外部接口_界面色_取最大化禁止图片, "maximize_disabled.png")
OAHOST_SKIN_PATH(外部接口_界面色_取恢复正常图片, "restore_normal.png")
OAHOST_SKIN_PATH(外部接口_界面色_取恢复点燃图片, "restore_hot.png")
OAHOST_SKIN_PATH(外部接口_界面色_取恢复按下图片, "restore_pressed.png")
OAHOST_SKIN_PATH(外部接口_界面色_取恢复禁止图片, "restore_disabled.png")
OAHOST_SKIN_PATH(外部接口_界面色_取工具条图片组, "toolbar_group.png")
OAHOST_SKIN_PATH(外部接口_界面色_取子窗口图片, "banner.png")
OAHOST_SKIN_PATH(外部接口_界面色_取超级按钮图片组, "button_group.png")

#undef OAHOST_SKIN_PATH

std::int32_t 外部接口_界面色_取背景颜色() {
  testing::record("外部接口_界面色_取背景颜色", {});
  return skinColour("background", kBackground);
}

std::int32_t 外部接口_界面色_取边框颜色() {
  testing::record("外部接口_界面色_取边框颜色", {});
  return skinColour("border", kBorder);
}
