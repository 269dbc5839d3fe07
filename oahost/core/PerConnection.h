// What a host service keeps for each connection. A connection is told apart by its handle and
// its server thread id, so a handle reused for a new connection starts from an empty entry.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <mutex>
#include <unordered_map>

namespace oahost {

// How long an answer a service kept for a connection is used before it is asked again.
inline constexpr std::int64_t kFreshMillis = 1000;

template <typename Entry>
class PerConnection {
 public:
  // Held while an entry is read or changed.
  std::mutex& mutex() { return mutex_; }

  // The entry of connection, emptied when a new server thread is behind the handle; the
  // caller holds mutex().
  Entry& of(MYSQL* connection) {
    Kept& kept = entries_[connection];
    const unsigned long thread = mysql_thread_id(connection);
    if (kept.thread != thread) kept = Kept{thread, Entry{}};
    return kept.entry;
  }

 private:
  struct Kept {
    unsigned long thread = 0;
    Entry entry;
  };
  std::mutex mutex_;
  std::unordered_map<MYSQL*, Kept> entries_;
};

}  // namespace oahost
