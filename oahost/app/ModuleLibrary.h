// The vote-management module, loaded at run time and reached through its GBK export names.
#pragma once

#include <cstdint>
#include <string>

#include "host/Boundary.h"

namespace oahost::app {

class ModuleLibrary {
 public:
  using OpenFunction = void(VOTE_STDCALL*)(VoteHandle mysql, const char* employee, const char* menu);
  using OpenLatestFunction = void(VOTE_STDCALL*)(VoteHandle mysql, const char* employee, const char* menu,
                                                 std::int32_t id);
  using RefreshFunction = void(VOTE_STDCALL*)(VoteHandle mysql, const char* employee, VoteHandle table);
  using TextFunction = const char*(VOTE_STDCALL*)();

  ModuleLibrary() = default;
  ~ModuleLibrary();
  ModuleLibrary(const ModuleLibrary&) = delete;
  ModuleLibrary& operator=(const ModuleLibrary&) = delete;

  // Loads the library and resolves every export; false with error set when one is missing.
  bool load(const std::string& path, std::string& error);
  bool loaded() const { return library_ != nullptr; }

  OpenFunction 外部接口_投票管理 = nullptr;
  OpenLatestFunction 外部接口_最新投票 = nullptr;
  RefreshFunction 外部接口_刷新最新投票 = nullptr;
  TextFunction 系统接口_取版本信息 = nullptr;

 private:
  void* library_ = nullptr;
};

}  // namespace oahost::app
