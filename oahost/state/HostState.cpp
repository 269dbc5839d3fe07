/*
 * Keeps the process-wide host state in one object behind one mutex, which each public function
 * holds while it works. Readers get copies, so what they hold does not change when another thread
 * stores or resets.
 */
#include "oahost/state/HostState.h"

#include <map>
#include <mutex>
#include <utility>

namespace oahost::state {

namespace {

struct State {
  std::mutex mutex;
  std::map<VoteHandle, LatestVoteTable> tables;
  std::string skinFolder;
};

// A function-local static is built on first use, and only once even when several threads call
// together, so initialization order does not matter.
State& state() {
  static State instance;
  return instance;
}

}  // namespace

std::optional<LatestVoteTable> latestVoteTable(VoteHandle table) {
  std::lock_guard lock(state().mutex);
  auto found = state().tables.find(table);
  if (found == state().tables.end()) return std::nullopt;
  return found->second;
}

void storeLatestVoteTable(VoteHandle table, LatestVoteTable content) {
  std::lock_guard lock(state().mutex);
  state().tables[table] = std::move(content);
}

void setSkinFolder(const std::string& path) {
  std::lock_guard lock(state().mutex);
  state().skinFolder = path;
}

std::string skinFolder() {
  std::lock_guard lock(state().mutex);
  return state().skinFolder.empty() ? std::string(OAHOST_SKIN_DIR) : state().skinFolder;
}

void reset() {
  std::lock_guard lock(state().mutex);
  state().tables.clear();
  state().skinFolder.clear();
}

}  // namespace oahost::state
