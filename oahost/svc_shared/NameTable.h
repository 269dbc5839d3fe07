// A table of employee numbers and their names for the shared services' name cache.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace oahost::shared {

// Employee numbers and their names (or none) in one block of text and one open-addressed
// table of small slots: filling it from a whole table of employees costs no allocation per
// row, and a probe compares a stored hash before it touches the text.
class NameTable {
 public:
  // False when number is not kept; otherwise true, with name set to the number's name or to
  // nullopt when it is kept as having no employee. The view lasts until the next change.
  bool find(std::string_view number, std::optional<std::string_view>& name) const {
    if (slots_.empty()) return false;
    const std::uint64_t hash = hashOf(number);
    const Slot& slot = slots_[slotOf(number, hash)];
    if (slot.at == kFree) return false;
    name = slot.nameSize == kNoName ? std::nullopt : std::optional(textAt(slot.at + slot.numberSize, slot.nameSize));
    return true;
  }
  // Keeps number's name unless number is kept already.
  void put(std::string_view number, std::optional<std::string_view> name) {
    add(number, name);
    settle();
  }
  // The same for one row of many: the row's slot is looked for only after a few more rows have
  // come, once its memory has been fetched, so a whole table's rows wait on memory together.
  // Nothing added is found before settle().
  void add(std::string_view number, std::optional<std::string_view> name) {
    // A text block grown past what a slot can address keeps nothing more: a number not found
    // is asked singly.
    const std::size_t bytes = number.size() + (name ? name->size() : 0);
    if (text_.size() + bytes >= kFree || (name && name->size() >= kNoName)) return;
    if (pending_.size() == kAhead) place(pending_[next_]);
    const std::uint64_t hash = hashOf(number);
    Pending row{hash, Slot{static_cast<std::uint32_t>(hash >> 32), static_cast<std::uint32_t>(text_.size()),
                           static_cast<std::uint32_t>(number.size()),
                           name ? static_cast<std::uint32_t>(name->size()) : kNoName}};
    text_.append(number);
    if (name) text_.append(*name);
    if (!slots_.empty()) __builtin_prefetch(&slots_[hash & (slots_.size() - 1)]);
    if (pending_.size() < kAhead) {
      pending_.push_back(row);
    } else {
      pending_[next_] = row;
      next_ = (next_ + 1) % kAhead;
    }
  }
  // Places every row added, in the order added, so the first of equal numbers is kept.
  void settle() {
    for (std::size_t i = 0; i < pending_.size(); ++i) place(pending_[(next_ + i) % pending_.size()]);
    pending_.clear();
    next_ = 0;
  }
  // Forgets every number, keeping the memory for the next filling.
  void clear() {
    std::fill(slots_.begin(), slots_.end(), Slot{});
    text_.clear();
    pending_.clear();
    count_ = next_ = 0;
  }
  void reserve(std::size_t entries, std::size_t textBytes) {
    std::size_t size = 64;
    while (size < entries * 2) size *= 2;
    if (size > slots_.size()) grow(size);
    text_.reserve(textBytes);
  }
  std::size_t size() const { return count_; }
  std::size_t slotCount() const { return slots_.size(); }
  std::size_t textSize() const { return text_.size(); }

 private:
  static constexpr std::uint32_t kFree = 0xFFFFFFFF;    // at of a slot holding nothing
  static constexpr std::uint32_t kNoName = 0xFFFFFFFF;  // nameSize of a number without employee
  static constexpr std::size_t kAhead = 16;             // rows whose slots are being fetched
  // 16 bytes: four slots to a cache line. The number's text at at, its name right after it.
  struct Slot {
    std::uint32_t tag = 0;  // the upper half of the number's hash
    std::uint32_t at = kFree;
    std::uint32_t numberSize = 0, nameSize = 0;
  };
  struct Pending {
    std::uint64_t hash;
    Slot slot;
  };

  // Numbers of digits only that are close in value share a few cache lines: employees are
  // numbered in series and their rows come in that order, so filling the table touches one line
  // for several numbers, and so does going through a list of numbers in series. Blocks of
  // sixteen values are spread over the table; anything else is hashed as text.
  static std::uint64_t hashOf(std::string_view number) {
    if (number.empty() || number.size() > 19) return std::hash<std::string_view>{}(number);
    std::uint64_t value = 0;
    for (char c : number) {
      if (c < '0' || c > '9') return std::hash<std::string_view>{}(number);
      value = value * 10 + static_cast<std::uint64_t>(c - '0');
    }
    // The length keeps "007" away from "7".
    std::uint64_t block = (value >> 4) ^ (static_cast<std::uint64_t>(number.size()) << 59);
    block ^= block >> 30;
    block *= 0xbf58476d1ce4e5b9ULL;
    block ^= block >> 27;
    block *= 0x94d049bb133111ebULL;
    block ^= block >> 31;
    // The place within the block goes into the top bits too, where a slot's tag comes from.
    const std::uint64_t place = value & 15;
    return ((block & ~std::uint64_t{15}) | place) ^ (place << 56);
  }
  std::string_view textAt(std::size_t at, std::size_t size) const { return std::string_view(text_).substr(at, size); }
  // The slot holding number, or the free slot where it belongs.
  std::size_t slotOf(std::string_view number, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = static_cast<std::uint32_t>(hash >> 32);
    for (std::size_t i = hash & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (slot.at == kFree) return i;
      if (slot.tag == tag && textAt(slot.at, slot.numberSize) == number) return i;
    }
  }
  void place(const Pending& row) {
    if ((count_ + 1) * 2 > slots_.size()) grow(std::max<std::size_t>(64, slots_.size() * 2));
    Slot& slot = slots_[slotOf(textAt(row.slot.at, row.slot.numberSize), row.hash)];
    if (slot.at != kFree) return;  // a repeated number: its text stays unused
    slot = row.slot;
    ++count_;
  }
  void grow(std::size_t size) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    const std::size_t mask = size - 1;
    for (const Slot& slot : old) {
      if (slot.at == kFree) continue;
      std::size_t i = hashOf(textAt(slot.at, slot.numberSize)) & mask;
      while (slots_[i].at != kFree) i = (i + 1) & mask;
      slots_[i] = slot;
    }
  }

  std::string text_;
  std::vector<Slot> slots_;  // a power of two in size, at most half used
  std::size_t count_ = 0;
  std::vector<Pending> pending_;  // a ring of at most kAhead rows, the oldest at next_
  std::size_t next_ = 0;
};

}  // namespace oahost::shared
