/*
 * Passes on the skin library's paths and colours and loads the picture files behind such paths.
 * The path getters differ only in name, so one macro writes them all; the colours need no
 * conversion. readSkinFile keeps file contents in a map shared by all threads under a mutex, keyed
 * by path and checked against the file's stamp.
 */
#include "host/Skin.h"

#include <filesystem>
#include <fstream>
#include <mutex>
#include <optional>
#include <string>
#include <unordered_map>

#include "host/FileStamp.h"
#include "host/Imports.h"
#include "text/Text.h"

namespace host {

#define VOTE_SKIN_PATH(name) \
  std::string name() { return text::fromGb18030(::name()); }

VOTE_SKIN_PATH(外部接口_界面色_取最小化正常图片)
VOTE_SKIN_PATH(外部接口_界面色_取最小化点燃图片)
VOTE_SKIN_PATH(外部接口_界面色_取最小化按下图片)
VOTE_SKIN_PATH(外部接口_界面色_取最小化禁止图片)
VOTE_SKIN_PATH(外部接口_界面色_取最大化正常图片)
VOTE_SKIN_PATH(外部接口_界面色_取最大化点燃图片)
VOTE_SKIN_PATH(外部接口_界面色_取最大化按下图片)
VOTE_SKIN_PATH(外部接口_界面色_取最大化禁止图片)
VOTE_SKIN_PATH(外部接口_界面色_取恢复正常图片)
VOTE_SKIN_PATH(外部接口_界面色_取恢复点燃图片)
VOTE_SKIN_PATH(外部接口_界面色_取恢复按下图片)
VOTE_SKIN_PATH(外部接口_界面色_取恢复禁止图片)
VOTE_SKIN_PATH(外部接口_界面色_取工具条图片组)
VOTE_SKIN_PATH(外部接口_界面色_取子窗口图片)
VOTE_SKIN_PATH(外部接口_界面色_取超级按钮图片组)
#undef VOTE_SKIN_PATH

std::int32_t 外部接口_界面色_取背景颜色() { return ::外部接口_界面色_取背景颜色(); }
std::int32_t 外部接口_界面色_取边框颜色() { return ::外部接口_界面色_取边框颜色(); }

toolkit::Bytes readSkinFile(std::string_view path) {
  if (path.empty()) return {};
  // The stamp is taken before the read. If the file changes in between, the bytes are kept under
  // the older stamp, and the next call sees a difference and reads again.
  const std::optional<FileStamp> stamp = regularFileStamp(path);
  if (!stamp) return {};
  // Every window opening reads the same dozen files: each is kept as last read and read again
  // only when its stamp differs.
  struct Kept {
    FileStamp stamp;
    toolkit::Bytes bytes;
  };
  static std::mutex mutex;
  static std::unordered_map<std::string, Kept> kept;
  std::string key(path);
  {
    // The lock covers only the lookup, not the disk read below, so a slow file does not hold up
    // other threads. Two threads may then read the same file, and the later one simply replaces
    // the entry.
    std::lock_guard lock(mutex);
    const auto found = kept.find(key);
    if (found != kept.end() && found->second.stamp == *stamp) return found->second.bytes;
  }
  // The path is UTF-8, which a plain narrow string would not mean on Windows.
  std::ifstream in(std::filesystem::u8path(path), std::ios::binary);
  toolkit::Bytes bytes;
  // The last, short read fails but still reports its bytes through gcount. A file of 20000 bytes
  // comes as 16384 and then 3616, and a third read with none ends the loop.
  char chunk[16384];
  // istream::read turns a failing read into a state instead of an exception.
  while (in.read(chunk, sizeof chunk) || in.gcount() > 0) bytes.insert(bytes.end(), chunk, chunk + in.gcount());
  // Reaching the end sets the fail and eof states but not bad, so only a real read error discards
  // the bytes. Nothing is kept then, and the next call tries again.
  if (!in.is_open() || in.bad()) return {};
  std::lock_guard lock(mutex);
  kept.insert_or_assign(std::move(key), Kept{*stamp, bytes});
  return bytes;
}

}  // namespace host
