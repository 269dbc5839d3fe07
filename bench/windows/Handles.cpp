/*
 * Finds windows by their ControlName property and fetches the module's entry point from its DLL.
 * topLevel() and child() pass a Search on their own stack through the enumeration to match(),
 * which stores the hit there; this works because the enumeration finishes before they return.
 */
#include "bench/windows/Handles.h"

#include <cstdio>

#include "gbk_names.h"

namespace bench::windows {

namespace {

struct Search {
  const std::wstring& name;
  bool topLevel;
  HWND found = nullptr;
};

bool ofThisProcess(HWND window) {
  DWORD process = 0;
  GetWindowThreadProcessId(window, &process);
  return process == GetCurrentProcessId();
}

BOOL CALLBACK match(HWND window, LPARAM into) {
  auto* search = reinterpret_cast<Search*>(into);
  // EnumWindows also delivers other processes' windows, so those and hidden ones are skipped. A
  // search below a parent skips neither check's windows, so hidden controls are found too.
  if (search->topLevel && (!ofThisProcess(window) || !IsWindowVisible(window))) return TRUE;
  if (nameOf(window) != search->name) return TRUE;
  search->found = window;
  // FALSE stops the enumeration, so the first match wins.
  return FALSE;
}

BOOL CALLBACK print(HWND window, LPARAM) {
  if (!ofThisProcess(window) || !IsWindowVisible(window)) return TRUE;
  wchar_t className[64] = {}, title[256] = {};
  GetClassNameW(window, className, 64);
  GetWindowTextW(window, title, 256);
  std::fwprintf(stderr, L"  shown: class %ls, title \"%ls\", name \"%ls\"\n", className, title, nameOf(window).c_str());
  return TRUE;
}

}  // namespace

std::wstring nameOf(HWND window) {
  // The property holds a pointer, readable only in the process that set it; top-level searches and
  // print() therefore check the process first.
  const auto* name = static_cast<const wchar_t*>(GetPropW(window, L"ControlName"));
  return name != nullptr ? std::wstring(name) : std::wstring();
}

HWND topLevel(const std::wstring& name) {
  Search search{name, true};
  EnumWindows(match, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

HWND child(HWND parent, const std::wstring& name) {
  Search search{name, false};
  EnumChildWindows(parent, match, reinterpret_cast<LPARAM>(&search));
  return search.found;
}

void printShownWindows() {
  EnumWindows(print, 0);
  std::fflush(stderr);
}

OpenManager loadOpenManager(const char* program) {
  // The library stays loaded, since the returned function pointer is valid only that long.
  HMODULE module = LoadLibraryW(L"vote077.dll");
  if (module == nullptr) {
    std::fprintf(stderr, "%s: vote077.dll did not load (%lu)\n", program, GetLastError());
    return nullptr;
  }
  const auto open =
      reinterpret_cast<OpenManager>(reinterpret_cast<void*>(GetProcAddress(module, GBK_NAME_外部接口_投票管理)));
  if (open == nullptr) std::fprintf(stderr, "%s: vote077.dll has no export 外部接口_投票管理\n", program);
  return open;
}

}  // namespace bench::windows
