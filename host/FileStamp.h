// What tells one version of a file from another without reading it: its size, its time of last
// change and what identifies the file itself (a replaced file is another file).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace host {

struct FileStamp {
  std::uint64_t size = 0;
  std::int64_t changed = 0;
  std::uint64_t identity = 0;
  bool operator==(const FileStamp&) const = default;
};

// The stamp of the regular file at path (UTF-8); nullopt when there is none (missing, a folder).
std::optional<FileStamp> regularFileStamp(std::string_view path);

}  // namespace host
