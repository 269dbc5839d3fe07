// A shared library loaded at run time, as a host loads the module: dlopen on POSIX, LoadLibrary
// on Windows, a file per platform behind one header.
#pragma once

#include <string>
#include <vector>

namespace vote::testing {

// The library at path (a name without a folder: the one the system finds first, beside the
// program on Windows); nullptr with the system's reason in error.
void* loadLibrary(const std::string& path, std::string& error);
// The address of an export by its name as the export table holds it (bytes, GBK here).
void* librarySymbol(void* library, const char* name);
// Drops this load of the library; false when the system refused.
bool unloadLibrary(void* library);
// Whether the library is still loaded in this process.
bool libraryLoaded(const std::string& path);
// The names the library exports (the defined dynamic symbols of an ELF file, the export table of
// a DLL), in the table's order; empty with the reason in error when the table cannot be read.
std::vector<std::string> exportedNames(const std::string& path, std::string& error);

}  // namespace vote::testing
