#include "store/EscapeSqlText.h"

#include "host/Host.h"
#include "text/Text.h"

namespace store {

namespace {

// The escaping routine belongs to the shared routines, which report under their own name and
// version in place of an employee number.
constexpr std::string_view kLocation = "001_qx_公共接口_2001_003";
constexpr std::string_view kModuleName = "qx_公共接口";
constexpr std::string_view kVersion = "2.0.00.06.1127";

}  // namespace

std::string EscapeSqlText(std::string_view text) {
  host::外部接口_错误报告(kLocation, kModuleName, kVersion);
  const std::string quotesDoubled = text::replaceAll(text, "'", "''");
  return text::replaceAll(quotesDoubled, "\\", "\\\\");
}

}  // namespace store
