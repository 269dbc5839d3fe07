#include "oahost/svc_misc/ConfigurationCache.h"

#include <algorithm>
#include <chrono>
#include <map>
#include <mutex>
#include <optional>
#include <unordered_map>
#include <vector>

#include "oahost/core/PerConnection.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"

namespace oahost::configuration {

namespace {

using Steady = std::chrono::steady_clock;

// Keys remembered per section; a caller asking for more keys than this has the oldest asked
// again singly.
constexpr std::size_t kKeysPerSection = 64;

struct Section {
  std::vector<std::string> keys;                         // every key asked for, oldest first
  std::optional<Steady::time_point> read;                // when the answers were asked for
  std::unordered_map<std::string, std::string> answers;  // by key, as read then
};

struct Entry {
  std::int64_t generation = 0;
  std::map<std::string, Section> sections;
};

PerConnection<Entry>& connections() {
  static PerConnection<Entry> instance;
  return instance;
}

// The entry of this connection; a change the host was told of empties it too. The caller holds
// the connections' mutex.
Entry& entryOf(MYSQL* connection) {
  Entry& entry = connections().of(connection);
  const std::int64_t generation = testing::configurationGeneration();
  if (entry.generation != generation) entry = Entry{generation, {}};
  return entry;
}

bool fresh(const Section& section, Steady::time_point now) {
  return section.read &&
         std::chrono::duration_cast<std::chrono::milliseconds>(now - *section.read).count() < kFreshMillis;
}

// Every key of the section in one statement. Each key gets a column telling which row the server
// matches it with, `键` compared with the key exactly as in a query for that key alone, so that
// a key found in another spelling the column's collation folds together answers the same row.
std::optional<std::unordered_map<std::string, std::string>> readKeys(MYSQL* connection, const std::string& section,
                                                                     const std::vector<std::string>& keys) {
  std::vector<std::string> quotedKeys;
  quotedKeys.reserve(keys.size());
  for (const std::string& key : keys) quotedKeys.push_back(quoted(connection, key));
  std::string sql = "SELECT `值`";
  for (const std::string& key : quotedKeys) sql += ",`键`=" + key;
  sql += " FROM host_config WHERE `节`=" + quoted(connection, section) + " AND `键` IN (";
  for (std::size_t i = 0; i < quotedKeys.size(); ++i) sql += (i == 0 ? "" : ",") + quotedKeys[i];
  sql += ")";
  std::optional<Rows> rows = readAll(connection, sql);
  if (!rows) return std::nullopt;
  std::unordered_map<std::string, std::string> answers;
  for (const std::string& key : keys) answers.emplace(key, std::string());
  for (const auto& row : rows->values) {
    for (std::size_t i = 0; i < keys.size() && i + 1 < row.size(); ++i)
      if (row[i + 1] == "1") answers[keys[i]] = row[0];
  }
  return answers;
}

}  // namespace

std::string value(MYSQL* connection, const std::string& section, const std::string& key) {
  if (connection == nullptr) return {};
  std::lock_guard lock(connections().mutex());
  Section& kept = entryOf(connection).sections[section];
  const Steady::time_point now = Steady::now();
  if (fresh(kept, now)) {
    if (auto found = kept.answers.find(key); found != kept.answers.end()) return found->second;
  }
  if (std::find(kept.keys.begin(), kept.keys.end(), key) == kept.keys.end()) {
    if (kept.keys.size() >= kKeysPerSection) kept.keys.erase(kept.keys.begin());
    kept.keys.push_back(key);
  }
  // The time before asking: the answers are at least as new as that.
  std::optional<std::unordered_map<std::string, std::string>> answers = readKeys(connection, section, kept.keys);
  if (!answers) {
    kept.read.reset();
    kept.answers.clear();
    return {};
  }
  kept.read = now;
  kept.answers = std::move(*answers);
  return kept.answers[key];
}

}  // namespace oahost::configuration
