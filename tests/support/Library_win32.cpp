/*
 * Does the loading, lookup and export listing through the Win32 loader. Paths come in as UTF-8 and
 * are widened for the W functions, while export names pass through as plain bytes. Listing maps
 * the image for a moment, walks its headers to the export directory and lets it go again.
 */
#include <windows.h>

#include "tests/support/Library.h"

namespace vote::testing {

namespace {

std::wstring wide(const std::string& path) {
  // With -1 as the input length the count includes the terminating null: "ab" gives 3, so the
  // string gets 2 characters and the null lands on its own terminator. A failed conversion gives 0
  // and an empty result.
  const int length = MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length > 0 ? length - 1 : 0), L'\0');
  if (length > 1) MultiByteToWideChar(CP_UTF8, 0, path.c_str(), -1, out.data(), length);
  return out;
}

std::string systemError(const char* what) { return std::string(what) + ": error " + std::to_string(GetLastError()); }

}  // namespace

void* loadLibrary(const std::string& path, std::string& error) {
  HMODULE library = LoadLibraryW(wide(path).c_str());
  if (library == nullptr) error = systemError("LoadLibrary");
  return reinterpret_cast<void*>(library);
}

void* librarySymbol(void* library, const char* name) {
  return reinterpret_cast<void*>(GetProcAddress(static_cast<HMODULE>(library), name));
}

bool unloadLibrary(void* library) { return FreeLibrary(static_cast<HMODULE>(library)) != FALSE; }

// GetModuleHandleW adds no reference, so there is nothing to release here.
bool libraryLoaded(const std::string& path) { return GetModuleHandleW(wide(path).c_str()) != nullptr; }

// Read from the image as the loader maps it, without running it: no DllMain, no imports.
std::vector<std::string> exportedNames(const std::string& path, std::string& error) {
  std::vector<std::string> names;
  HMODULE library = LoadLibraryExW(wide(path).c_str(), nullptr, DONT_RESOLVE_DLL_REFERENCES);
  if (library == nullptr) {
    error = systemError("LoadLibraryEx");
    return names;
  }
  const auto* base = reinterpret_cast<const unsigned char*>(library);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  // The offsets in the headers count from the image base, as do the directory's and each name's
  // address below.
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_EXPORT];
  if (dos->e_magic != IMAGE_DOS_SIGNATURE || nt->Signature != IMAGE_NT_SIGNATURE || directory.Size == 0) {
    error = path + " has no export table";
  } else {
    const auto* exports = reinterpret_cast<const IMAGE_EXPORT_DIRECTORY*>(base + directory.VirtualAddress);
    const auto* nameRvas = reinterpret_cast<const DWORD*>(base + exports->AddressOfNames);
    // Only named exports are counted here; one exported by ordinal alone does not appear in the
    // list.
    for (DWORD i = 0; i < exports->NumberOfNames; ++i)
      names.emplace_back(reinterpret_cast<const char*>(base + nameRvas[i]));
  }
  // The names were copied into strings, so the image they were read from can go.
  FreeLibrary(library);
  return names;
}

}  // namespace vote::testing
