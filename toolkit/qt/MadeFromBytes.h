// What was made of some bytes, kept for the bytes themselves (compared whole), the newest
// last; the oldest goes when the cache is full. Controls are used on the GUI thread alone.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit {

template <typename Made>
class MadeFromBytes {
 public:
  template <typename Make>
  const Made& of(const Bytes& bytes, Make make) {
    for (const auto& [kept, made] : entries_)
      if (kept == bytes) return made;
    if (entries_.size() >= kKept) entries_.erase(entries_.begin());
    entries_.emplace_back(bytes, make(bytes));
    return entries_.back().second;
  }

 private:
  static constexpr std::size_t kKept = 64;
  std::vector<std::pair<Bytes, Made>> entries_;
};

}  // namespace toolkit
