#include <windows.h>

#include "gbk_names.h"
#include "oahost/app/ModuleLibrary.h"
#include "toolkit/win32/Utf16.h"

namespace oahost::app {

namespace {

template <typename Function>
bool resolve(void* library, const char* gbkName, const char* name, Function& function, std::string& error) {
  function =
      reinterpret_cast<Function>(reinterpret_cast<void*>(::GetProcAddress(static_cast<HMODULE>(library), gbkName)));
  if (function == nullptr) error = std::string("the module does not export ") + name;
  return function != nullptr;
}

std::string systemText(DWORD code) {
  wchar_t* text = nullptr;
  FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                 code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::string result = text != nullptr ? toolkit::win32::toUtf8(text) : "error " + std::to_string(code);
  LocalFree(text);
  while (!result.empty() && (result.back() == '\n' || result.back() == '\r')) result.pop_back();
  return result;
}

}  // namespace

// The module's windows belong to the module's own copy of the toolkit, which goes with the DLL.
ModuleLibrary::~ModuleLibrary() {
  if (library_ != nullptr) ::FreeLibrary(static_cast<HMODULE>(library_));
}

// The service libraries the module imports (svc_*.dll) are found beside the module, as the
// Linux host finds them beside libvote077.so.
bool ModuleLibrary::load(const std::string& path, std::string& error) {
  library_ = ::LoadLibraryExW(toolkit::win32::toUtf16(path).c_str(), nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
  if (library_ == nullptr) {
    error = "cannot load " + path + ": " + systemText(GetLastError());
    return false;
  }
  bool complete =
      resolve(library_, GBK_NAME_外部接口_投票管理, "外部接口_投票管理", 外部接口_投票管理, error) &&
      resolve(library_, GBK_NAME_外部接口_最新投票, "外部接口_最新投票", 外部接口_最新投票, error) &&
      resolve(library_, GBK_NAME_外部接口_刷新最新投票, "外部接口_刷新最新投票", 外部接口_刷新最新投票, error) &&
      resolve(library_, GBK_NAME_系统接口_取版本信息, "系统接口_取版本信息", 系统接口_取版本信息, error);
  if (!complete) {
    ::FreeLibrary(static_cast<HMODULE>(library_));
    library_ = nullptr;
  }
  return complete;
}

}  // namespace oahost::app
