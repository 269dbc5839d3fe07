// What was made of some image bytes, kept for the bytes themselves (compared whole), the newest
// last; the oldest goes when the cache is full. Controls are used on the GUI thread alone.
#pragma once

#include <cstdint>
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

// The key of square index of an image group: the group's bytes with the index after them.
inline Bytes squareKey(const Bytes& group, int index) {
  Bytes key = group;
  const auto at = static_cast<std::uint32_t>(index);
  for (int shift = 0; shift < 32; shift += 8) key.push_back(static_cast<Bytes::value_type>((at >> shift) & 0xFF));
  return key;
}

}  // namespace toolkit
