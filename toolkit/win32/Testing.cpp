#include "toolkit/Testing.h"

#include <windows.h>

#include <string>
#include <utility>

#include "toolkit/win32/MessageBoxHandler.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

// Every module of a process that makes windows links its own copy of the toolkit (the module,
// the chooser's and the message service's host libraries), so a test's hooks are kept once for
// the process: the first copy to ask makes them and leaves their address in a mapping named
// after the process, where every later copy finds them. They are never freed, as a copy that
// is unloaded must not take them along.
struct Hooks {
  std::function<void(Window&)> shown;
  std::function<int(const testing::MessageBoxRequest&)> box;
};

Hooks& hooks() {
  static Hooks* const found = [] {
    const std::wstring name = L"Local\\toolkit-testing-hooks-" + std::to_wstring(GetCurrentProcessId());
    HANDLE mapping = CreateFileMappingW(INVALID_HANDLE_VALUE, nullptr, PAGE_READWRITE, 0, sizeof(Hooks*), name.c_str());
    const bool existed = GetLastError() == ERROR_ALREADY_EXISTS;
    auto** slot = mapping != nullptr
                      ? static_cast<Hooks**>(MapViewOfFile(mapping, FILE_MAP_ALL_ACCESS, 0, 0, sizeof(Hooks*)))
                      : nullptr;
    // Without the mapping this copy keeps hooks of its own.
    if (slot == nullptr) return new Hooks;
    if (!existed || *slot == nullptr) *slot = new Hooks;
    // The mapping stays open and mapped for the life of the process, so the name stays taken.
    return *slot;
  }();
  return *found;
}

}  // namespace

namespace win32 {

void runWindowShownHook(Window& window) {
  // A copy, so that the hook may replace itself while it runs.
  auto hook = hooks().shown;
  if (hook) runHandler([&] { hook(window); });
}

const std::function<int(const testing::MessageBoxRequest&)>& messageBoxHandler() { return hooks().box; }

}  // namespace win32

namespace testing {

void setWindowShownHook(std::function<void(Window&)> hook) { hooks().shown = std::move(hook); }

void setMessageBoxHandler(std::function<int(const MessageBoxRequest&)> handler) { hooks().box = std::move(handler); }

}  // namespace testing

}  // namespace toolkit
