/*
 * Builds the stamp from a single attribute query by path, joining the 32-bit halves Windows
 * reports into 64-bit values.
 */
#include <windows.h>

#include <filesystem>

#include "host/FileStamp.h"

namespace host {

namespace {

// The cast must precede the shift, as DWORD has only 32 bits; high 1 and low 2 give 4294967298.
std::uint64_t joined(DWORD high, DWORD low) { return (static_cast<std::uint64_t>(high) << 32) | low; }

}  // namespace

// A file has no number here; its time of creation stands for it.
std::optional<FileStamp> regularFileStamp(std::string_view path) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  const std::filesystem::path file = std::filesystem::u8path(path);
  if (!GetFileAttributesExW(file.c_str(), GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
    return std::nullopt;
  // Both times stay in FILETIME's units of 100 ns.
  return FileStamp{
      joined(data.nFileSizeHigh, data.nFileSizeLow),
      static_cast<std::int64_t>(joined(data.ftLastWriteTime.dwHighDateTime, data.ftLastWriteTime.dwLowDateTime)),
      joined(data.ftCreationTime.dwHighDateTime, data.ftCreationTime.dwLowDateTime)};
}

}  // namespace host
