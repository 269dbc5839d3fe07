/*
 * Hands out handles and finds windows and controls by them in one map, held like the two window
 * lists in function-local statics that are built at first use.
 */
#include "toolkit/qt/Registry.h"

#include <map>

namespace toolkit::registry {

namespace {

// One of the two pointers is set and the other stays null, so window() asked with a control's
// handle gives nullptr, and control() likewise for a window's.
struct Entry {
  Window* window = nullptr;
  Control::Impl* control = nullptr;
};

std::map<Handle, Entry>& entries() {
  static std::map<Handle, Entry> table;
  return table;
}

}  // namespace

Handle newHandle() {
  // Start well above small numbers so that an index or a count is never taken for a handle.
  static Handle next = 0x1000;
  // Raised before it is handed out: the first handle is 0x1001. remove() does not give a number
  // back for reuse.
  return ++next;
}

void addWindow(Handle handle, Window* window) { entries()[handle] = Entry{window, nullptr}; }
void addControl(Handle handle, Control::Impl* control) { entries()[handle] = Entry{nullptr, control}; }
void remove(Handle handle) { entries().erase(handle); }

Window* window(Handle handle) {
  auto it = entries().find(handle);
  return it == entries().end() ? nullptr : it->second.window;
}

Control::Impl* control(Handle handle) {
  auto it = entries().find(handle);
  return it == entries().end() ? nullptr : it->second.control;
}

// Both lists are handed out for callers to change; addWindow() and remove() do not touch them.
std::vector<Window*>& openWindows() {
  static std::vector<Window*> list;
  return list;
}

std::vector<Window*>& liveWindows() {
  static std::vector<Window*> list;
  return list;
}

}  // namespace toolkit::registry
