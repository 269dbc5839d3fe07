#include "oahost/svc_notify/Addressees.h"

#include <algorithm>
#include <cstdint>

#include "text/Text.h"

namespace oahost::notify {

namespace {

// An addressee with its first eight bytes as one number that compares as they do, so that
// sorting tens of thousands of employee numbers compares integers rather than texts.
struct Addressee {
  std::uint64_t head;
  std::string_view number;

  explicit Addressee(std::string_view text) : head(0), number(text) {
    for (std::size_t i = 0; i < 8; ++i) head = head << 8 | (i < text.size() ? static_cast<unsigned char>(text[i]) : 0u);
  }
  bool operator<(const Addressee& other) const {
    return head != other.head ? head < other.head : number < other.number;
  }
  bool operator==(const Addressee& other) const { return head == other.head && number == other.number; }
};

}  // namespace

std::vector<std::string_view> addressees(std::string_view recipients) {
  std::vector<Addressee> found;
  found.reserve(static_cast<std::size_t>(std::count(recipients.begin(), recipients.end(), ',')) + 1);
  for (std::size_t start = 0; start <= recipients.size();) {
    const std::size_t comma = std::min(recipients.find(',', start), recipients.size());
    const std::string_view entry = text::trimmedView(recipients.substr(start, comma - start));
    if (!entry.empty()) found.emplace_back(entry);
    start = comma + 1;
  }
  std::sort(found.begin(), found.end());
  found.erase(std::unique(found.begin(), found.end()), found.end());
  std::vector<std::string_view> numbers;
  numbers.reserve(found.size());
  for (const Addressee& addressee : found) numbers.push_back(addressee.number);
  return numbers;
}

}  // namespace oahost::notify
