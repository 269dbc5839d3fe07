// The testing interface's journal of host calls.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

namespace oahost::testing {

// One host call: the function's name and its arguments, all in UTF-8; integers, handles and
// the date-time as decimal text.
struct Call {
  std::string function;
  std::vector<std::string> arguments;
  bool operator==(const Call&) const = default;
};

// The newest calls, kept compactly: each call's arguments back to back in the text of a chunk
// of calls, its function as an index into the names seen. Chunks whose calls have all dropped
// out are used again, so that a call costs no allocation of its own once the journal is full.
// A call that repeats the one before (a list of 90 000 entries asks the server time 90 000
// times) only counts up that call's repeats.
class Journal {
 public:
  static constexpr std::size_t kLimit = 100000;
  // Keeps the newest limit calls, chunkCalls calls to a chunk.
  explicit Journal(std::size_t limit = kLimit, std::size_t chunkCalls = 4096)
      : limit_(limit), chunkCalls_(chunkCalls) {}

  void add(std::string_view function, std::initializer_list<std::string_view> arguments) {
    if (repeatsLast(function, arguments)) {
      ++chunks_.back().calls.back().repeats;
      if (++kept_ > limit_) dropOldest();
      return;
    }
    if (chunks_.empty() || chunks_.back().calls.size() == chunkCalls_) chunks_.push_back(freshChunk());
    Chunk& chunk = chunks_.back();
    chunk.calls.push_back({nameIndex(function), static_cast<std::uint32_t>(chunk.ends.size()),
                           static_cast<std::uint32_t>(arguments.size()), 1});
    for (std::string_view argument : arguments) {
      chunk.text.append(argument);
      chunk.ends.push_back(chunk.text.size());
    }
    if (++kept_ > limit_) dropOldest();
  }
  template <typename Take>
  void each(Take take) const {
    Call call;
    std::size_t skip = skipped_, dropped = droppedRepeats_;
    for (const Chunk& chunk : chunks_) {
      for (std::size_t i = skip; i < chunk.calls.size(); ++i, dropped = 0) {
        const Stored& stored = chunk.calls[i];
        call.function = names_[stored.function];
        call.arguments.clear();
        for (std::uint32_t a = stored.firstArgument; a < stored.firstArgument + stored.argumentCount; ++a) {
          const std::size_t start = a == 0 ? 0 : chunk.ends[a - 1];
          call.arguments.emplace_back(chunk.text, start, chunk.ends[a] - start);
        }
        for (std::uint32_t r = static_cast<std::uint32_t>(dropped); r < stored.repeats; ++r) take(call);
      }
      skip = 0;
    }
  }
  std::size_t size() const { return kept_; }
  void clear() {
    while (!chunks_.empty()) recycleOldest();
    skipped_ = 0;
    droppedRepeats_ = 0;
    kept_ = 0;
  }

 private:
  struct Stored {
    std::uint32_t function;
    std::uint32_t firstArgument;  // index into the chunk's ends
    std::uint32_t argumentCount;
    std::uint32_t repeats;  // the same call made this many times in a row
  };
  struct Chunk {
    std::vector<Stored> calls;
    std::string text;               // the arguments, back to back
    std::vector<std::size_t> ends;  // where each argument ends in text
  };

  // Whether the newest call kept is this one again.
  bool repeatsLast(std::string_view function, std::initializer_list<std::string_view> arguments) const {
    if (chunks_.empty() || chunks_.back().calls.empty()) return false;
    const Chunk& chunk = chunks_.back();
    const Stored& last = chunk.calls.back();
    if (last.argumentCount != arguments.size() || last.repeats == UINT32_MAX || names_[last.function] != function)
      return false;
    std::uint32_t a = last.firstArgument;
    for (std::string_view argument : arguments) {
      const std::size_t start = a == 0 ? 0 : chunk.ends[a - 1];
      if (std::string_view(chunk.text).substr(start, chunk.ends[a] - start) != argument) return false;
      ++a;
    }
    return true;
  }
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
      chunk.calls.reserve(chunkCalls_);
      chunk.ends.reserve(chunkCalls_ * 2);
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
    if (++droppedRepeats_ < chunks_.front().calls[skipped_].repeats) return;
    droppedRepeats_ = 0;
    if (++skipped_ < chunks_.front().calls.size()) return;
    recycleOldest();
    skipped_ = 0;
  }

  std::size_t limit_, chunkCalls_;
  std::deque<Chunk> chunks_;
  std::vector<Chunk> spare_;
  std::size_t skipped_ = 0;         // calls of the oldest chunk that dropped out
  std::size_t droppedRepeats_ = 0;  // repeats of its first call kept that dropped out
  std::size_t kept_ = 0;
  std::vector<std::string> names_;
  std::uint32_t lastName_ = 0;
};

}  // namespace oahost::testing
