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
  // It points into its own chunks.
  Journal(const Journal&) = delete;
  Journal& operator=(const Journal&) = delete;

  void add(std::string_view function, std::initializer_list<std::string_view> arguments) {
    if (repeatsNewest(function, arguments)) {
      ++newest_->repeats;
      if (++kept_ > limit_) dropOldest();
      return;
    }
    if (chunks_.empty() || chunks_.back().calls.size() == chunkCalls_) chunks_.push_back(freshChunk());
    Chunk& chunk = chunks_.back();
    const std::uint32_t name = nameIndex(function);
    chunk.calls.push_back(
        {name, static_cast<std::uint32_t>(chunk.ends.size()), static_cast<std::uint32_t>(arguments.size()), 1});
    newestStart_ = chunk.text.size();
    for (std::string_view argument : arguments) {
      chunk.text.append(argument);
      chunk.ends.push_back(chunk.text.size());
    }
    // A chunk's calls never grow past the room reserved for them, so the pointer stays valid
    // until the chunk is recycled.
    newest_ = &chunk.calls.back();
    newestChunk_ = &chunk;
    newestName_ = names_[name];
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

  // Whether the newest call kept is this one again. Its place is kept rather than looked up
  // through the chunks: a list asks the same call at every row.
  bool repeatsNewest(std::string_view function, std::initializer_list<std::string_view> arguments) const {
    if (newest_ == nullptr || newest_->argumentCount != arguments.size() || newest_->repeats == UINT32_MAX)
      return false;
    const std::string& text = newestChunk_->text;
    const std::size_t* end = newestChunk_->ends.data() + newest_->firstArgument;
    std::size_t start = newestStart_;
    for (std::string_view argument : arguments) {
      if (*end - start != argument.size() || text.compare(start, argument.size(), argument) != 0) return false;
      start = *end++;
    }
    return newestName_ == function;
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
    if (newestChunk_ == &chunks_.front()) {
      newest_ = nullptr;
      newestChunk_ = nullptr;
    }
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
  std::deque<std::string> names_;  // a deque: newestName_ stays valid as names are added
  std::uint32_t lastName_ = 0;
  // The newest call kept, its chunk, where its arguments start and its function; none while
  // the journal is empty.
  Stored* newest_ = nullptr;
  const Chunk* newestChunk_ = nullptr;
  std::size_t newestStart_ = 0;
  std::string_view newestName_;
};

}  // namespace oahost::testing
