/*
 * Wraps the dlopen family for loading and looking up, and runs the nm tool to list exports, so
 * listing names does not load the library.
 */
#include <dlfcn.h>

#include <cstdio>

#include "tests/support/Library.h"

namespace vote::testing {

void* loadLibrary(const std::string& path, std::string& error) {
  // RTLD_NOW makes an unresolved function fail here instead of at its first call; RTLD_LOCAL keeps
  // the symbols from libraries loaded later.
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library == nullptr) error = dlerror();
  return library;
}

void* librarySymbol(void* library, const char* name) { return dlsym(library, name); }

bool unloadLibrary(void* library) { return dlclose(library) == 0; }

bool libraryLoaded(const std::string& path) {
  void* library = dlopen(path.c_str(), RTLD_NOW | RTLD_NOLOAD);
  if (library == nullptr) return false;
  // RTLD_NOLOAD loads nothing but still counts a reference when it finds the library; without this
  // close a later unloadLibrary would not be the last.
  dlclose(library);
  return true;
}

std::vector<std::string> exportedNames(const std::string& path, std::string& error) {
  std::vector<std::string> names;
  FILE* pipe = popen(("nm -D --defined-only '" + path + "'").c_str(), "r");
  if (pipe == nullptr) {
    error = "nm could not be started";
    return names;
  }
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string entry(line);
    if (!entry.empty() && entry.back() == '\n') entry.pop_back();
    // "address type name"
    const std::size_t last = entry.rfind(' ');
    // In "0000000000001139 T name" the type is the one letter after the first space.
    const std::string type = entry.substr(entry.find(' ') + 1, 1);
    if (type == "T" || type == "W" || type == "D" || type == "B" || type == "V" || type == "R" || type == "i")
      names.push_back(entry.substr(last + 1));
  }
  // A failed nm may have printed some names already, so the partial list is dropped.
  if (pclose(pipe) != 0) {
    error = "nm failed on " + path;
    names.clear();
  }
  return names;
}

}  // namespace vote::testing
