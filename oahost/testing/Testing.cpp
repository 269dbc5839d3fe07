#include "oahost/testing/Testing.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <new>

namespace oahost::testing {

namespace {

constexpr std::size_t kJournalLimit = 100000;

struct Failure {
  std::string substring;
  int times;
};

// The newest calls, kept compactly: each call's arguments back to back in the text of a chunk
// of calls, its function as an index into the names seen. Chunks whose calls have all dropped
// out are used again, so that a call costs no allocation of its own once the journal is full
// (a list of 90 000 entries asks the server time 90 000 times).
class Journal {
 public:
  void add(std::string_view function, std::initializer_list<std::string_view> arguments) {
    if (chunks_.empty() || chunks_.back().calls.size() == kChunkCalls) chunks_.push_back(freshChunk());
    Chunk& chunk = chunks_.back();
    chunk.calls.push_back({nameIndex(function), static_cast<std::uint32_t>(chunk.ends.size()),
                           static_cast<std::uint32_t>(arguments.size())});
    for (std::string_view argument : arguments) {
      chunk.text.append(argument);
      chunk.ends.push_back(chunk.text.size());
    }
    if (++kept_ > kJournalLimit) dropOldest();
  }
  template <typename Take>
  void each(Take take) const {
    Call call;
    std::size_t skip = skipped_;
    for (const Chunk& chunk : chunks_) {
      for (std::size_t i = skip; i < chunk.calls.size(); ++i) {
        const Stored& stored = chunk.calls[i];
        call.function = names_[stored.function];
        call.arguments.clear();
        for (std::uint32_t a = stored.firstArgument; a < stored.firstArgument + stored.argumentCount; ++a) {
          const std::size_t start = a == 0 ? 0 : chunk.ends[a - 1];
          call.arguments.emplace_back(chunk.text, start, chunk.ends[a] - start);
        }
        take(call);
      }
      skip = 0;
    }
  }
  std::size_t size() const { return kept_; }
  void clear() {
    while (!chunks_.empty()) recycleOldest();
    skipped_ = 0;
    kept_ = 0;
  }

 private:
  static constexpr std::size_t kChunkCalls = 4096;

  struct Stored {
    std::uint32_t function;
    std::uint32_t firstArgument;  // index into the chunk's ends
    std::uint32_t argumentCount;
  };
  struct Chunk {
    std::vector<Stored> calls;
    std::string text;               // the arguments, back to back
    std::vector<std::size_t> ends;  // where each argument ends in text
  };

  std::uint32_t nameIndex(std::string_view function) {
    // Calls come in runs of one function: the last one is tried first.
    if (lastName_ < names_.size() && names_[lastName_] == function) return lastName_;
    for (std::uint32_t i = 0; i < names_.size(); ++i) {
      if (names_[i] == function) return lastName_ = i;
    }
    names_.emplace_back(function);
    return lastName_ = static_cast<std::uint32_t>(names_.size() - 1);
  }
  Chunk freshChunk() {
    if (spare_.empty()) {
      Chunk chunk;
      chunk.calls.reserve(kChunkCalls);
      chunk.ends.reserve(kChunkCalls * 2);
      return chunk;
    }
    Chunk chunk = std::move(spare_.back());
    spare_.pop_back();
    return chunk;
  }
  void recycleOldest() {
    Chunk chunk = std::move(chunks_.front());
    chunks_.pop_front();
    chunk.calls.clear();
    chunk.text.clear();
    chunk.ends.clear();
    if (spare_.empty()) spare_.push_back(std::move(chunk));
  }
  void dropOldest() {
    --kept_;
    if (++skipped_ < chunks_.front().calls.size()) return;
    recycleOldest();
    skipped_ = 0;
  }

  std::deque<Chunk> chunks_;
  std::vector<Chunk> spare_;
  std::size_t skipped_ = 0;  // calls of the oldest chunk that dropped out
  std::size_t kept_ = 0;
  std::vector<std::string> names_;
  std::uint32_t lastName_ = 0;
};

struct State {
  std::mutex mutex;
  Journal journal;
  std::int64_t calls = 0;
  std::map<std::string, std::deque<std::int32_t>> messageAnswers;
  std::deque<std::string> chooserAnswers;
  std::vector<Failure> failures;
  std::string serverTime;
  // Whether serverTime is set, read without the mutex: the host asks at every row of a list.
  std::atomic<bool> serverTimeSet{false};
  std::string skinFolder;
  bool skinPathsEmpty = false;
  std::map<VoteHandle, LatestVoteTable> tables;
  ConflictCounts conflicts;
  std::vector<std::pair<std::string, std::function<void()>>> sendingActions;
  std::map<std::string, int> throwing;  // function -> calls left that throw
  // Counts the configuration changes the host was told of, and resets.
  std::atomic<std::int64_t> configurationGeneration{0};
};

State& state() {
  static State instance;
  return instance;
}

}  // namespace

std::vector<Call> journal() {
  std::lock_guard lock(state().mutex);
  std::vector<Call> calls;
  calls.reserve(state().journal.size());
  state().journal.each([&](const Call& call) { calls.push_back(call); });
  return calls;
}

std::vector<Call> journalOf(std::string_view function) {
  std::lock_guard lock(state().mutex);
  std::vector<Call> calls;
  state().journal.each([&](const Call& call) {
    if (call.function == function) calls.push_back(call);
  });
  return calls;
}

std::int64_t callCount() {
  std::lock_guard lock(state().mutex);
  return state().calls;
}

void clearJournal() {
  std::lock_guard lock(state().mutex);
  state().journal.clear();
  state().calls = 0;
}

void scriptMessageAnswer(const std::string& code, std::int32_t answer) {
  std::lock_guard lock(state().mutex);
  state().messageAnswers[code].push_back(answer);
}

void scriptChooserAnswer(const std::string& answer) {
  std::lock_guard lock(state().mutex);
  state().chooserAnswers.push_back(answer);
}

void injectFailure(const std::string& sqlSubstring, int times) {
  std::lock_guard lock(state().mutex);
  state().failures.push_back({sqlSubstring, times});
}

void clearFailures() {
  std::lock_guard lock(state().mutex);
  state().failures.clear();
}

void setServerTime(const std::string& text) {
  std::lock_guard lock(state().mutex);
  state().serverTime = text;
  state().serverTimeSet = !text.empty();
}

void setSkinFolder(const std::string& path) {
  std::lock_guard lock(state().mutex);
  state().skinFolder = path;
}

void setSkinPathsEmpty(bool empty) {
  std::lock_guard lock(state().mutex);
  state().skinPathsEmpty = empty;
}

std::optional<LatestVoteTable> latestVoteTable(VoteHandle table) {
  std::lock_guard lock(state().mutex);
  auto found = state().tables.find(table);
  if (found == state().tables.end()) return std::nullopt;
  return found->second;
}

void reset() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.journal.clear();
  s.calls = 0;
  s.messageAnswers.clear();
  s.chooserAnswers.clear();
  s.failures.clear();
  s.serverTime.clear();
  s.serverTimeSet = false;
  s.skinFolder.clear();
  s.skinPathsEmpty = false;
  s.tables.clear();
  s.sendingActions.clear();
  s.throwing.clear();
  ++s.configurationGeneration;
}

void configurationChanged() { ++state().configurationGeneration; }

std::int64_t configurationGeneration() { return state().configurationGeneration.load(); }

void injectThrow(const std::string& function, int times) {
  std::lock_guard lock(state().mutex);
  state().throwing[function] = times;
}

void record(std::string_view function, std::initializer_list<std::string_view> arguments) {
  State& s = state();
  bool fails = false;
  {
    std::lock_guard lock(s.mutex);
    if (!s.throwing.empty()) {
      auto found = s.throwing.find(std::string(function));
      if (found != s.throwing.end() && found->second != 0) {
        fails = true;
        if (found->second > 0) --found->second;
      }
    }
    ++s.calls;
    s.journal.add(function, arguments);
  }
  if (fails) throw std::bad_alloc();
}

std::optional<std::int32_t> takeMessageAnswer(const std::string& code) {
  std::lock_guard lock(state().mutex);
  auto found = state().messageAnswers.find(code);
  if (found == state().messageAnswers.end() || found->second.empty()) return std::nullopt;
  std::int32_t answer = found->second.front();
  found->second.pop_front();
  return answer;
}

std::optional<std::string> takeChooserAnswer() {
  std::lock_guard lock(state().mutex);
  if (state().chooserAnswers.empty()) return std::nullopt;
  std::string answer = std::move(state().chooserAnswers.front());
  state().chooserAnswers.pop_front();
  return answer;
}

bool takeFailure(std::string_view sql) {
  std::lock_guard lock(state().mutex);
  for (Failure& failure : state().failures) {
    if (failure.times == 0 || sql.find(failure.substring) == std::string_view::npos) continue;
    if (failure.times > 0) --failure.times;
    return true;
  }
  return false;
}

void onSending(const std::string& sqlSubstring, std::function<void()> action) {
  std::lock_guard lock(state().mutex);
  state().sendingActions.emplace_back(sqlSubstring, std::move(action));
}

void sending(std::string_view sql) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state().mutex);
    auto& actions = state().sendingActions;
    for (auto it = actions.begin(); it != actions.end();) {
      if (sql.find(it->first) == std::string_view::npos) {
        ++it;
        continue;
      }
      due.push_back(std::move(it->second));
      it = actions.erase(it);
    }
  }
  for (const auto& action : due) action();
}

std::string serverTimeOverride() {
  if (!state().serverTimeSet.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(state().mutex);
  return state().serverTime;
}

std::string skinFolder() {
  std::lock_guard lock(state().mutex);
  return state().skinFolder.empty() ? std::string(OAHOST_SKIN_DIR) : state().skinFolder;
}

bool skinPathsEmpty() {
  std::lock_guard lock(state().mutex);
  return state().skinPathsEmpty;
}

void storeLatestVoteTable(VoteHandle table, LatestVoteTable content) {
  std::lock_guard lock(state().mutex);
  state().tables[table] = std::move(content);
}

ConflictCounts conflictCounts() {
  std::lock_guard lock(state().mutex);
  return state().conflicts;
}

void noteConflict(unsigned errorNumber, bool retried) {
  std::lock_guard lock(state().mutex);
  ++state().conflicts.conflicts;
  if (retried) ++state().conflicts.retries;
  state().conflicts.lastError = errorNumber;
}

}  // namespace oahost::testing
