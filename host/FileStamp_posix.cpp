/*
 * Takes one stat of the path, which follows symbolic links, so a link gets its target's stamp.
 */
#include <sys/stat.h>

#include <string>

#include "host/FileStamp.h"

namespace host {

std::optional<FileStamp> regularFileStamp(std::string_view path) {
  struct stat status {};
  if (::stat(std::string(path).c_str(), &status) != 0 || !S_ISREG(status.st_mode)) return std::nullopt;
  // Inode numbers repeat across devices, so the device's low 16 bits are XORed into the inode's
  // top 16.
  return FileStamp{static_cast<std::uint64_t>(status.st_size),
                   static_cast<std::int64_t>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec,
                   static_cast<std::uint64_t>(status.st_ino) ^ (static_cast<std::uint64_t>(status.st_dev) << 48)};
}

}  // namespace host
