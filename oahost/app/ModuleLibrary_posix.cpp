#include "oahost/app/ModuleLibrary.h"

#include <dlfcn.h>

#include "gbk_names.h"
#include "toolkit/Application.h"

namespace oahost::app {

namespace {

template <typename Function>
bool resolve(void* library, const char* gbkName, const char* name, Function& function, std::string& error) {
  function = reinterpret_cast<Function>(::dlsym(library, gbkName));
  if (function == nullptr) error = std::string("the module does not export ") + name;
  return function != nullptr;
}

}  // namespace

ModuleLibrary::~ModuleLibrary() {
  if (library_ == nullptr) return;
  // The module's windows still open (a tally beside the closed manager) run the module's code:
  // they go while it is loaded and while the application they were shown on still runs.
  toolkit::releaseWindows();
  ::dlclose(library_);
}

bool ModuleLibrary::load(const std::string& path, std::string& error) {
  library_ = ::dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library_ == nullptr) {
    const char* reason = ::dlerror();
    error = "cannot load " + path + ": " + (reason != nullptr ? reason : "unknown reason");
    return false;
  }
  bool complete =
      resolve(library_, GBK_NAME_外部接口_投票管理, "外部接口_投票管理", 外部接口_投票管理, error) &&
      resolve(library_, GBK_NAME_外部接口_最新投票, "外部接口_最新投票", 外部接口_最新投票, error) &&
      resolve(library_, GBK_NAME_外部接口_刷新最新投票, "外部接口_刷新最新投票", 外部接口_刷新最新投票, error) &&
      resolve(library_, GBK_NAME_系统接口_取版本信息, "系统接口_取版本信息", 系统接口_取版本信息, error);
  if (!complete) {
    ::dlclose(library_);
    library_ = nullptr;
  }
  return complete;
}

}  // namespace oahost::app
