#include "bench/Sizes.h"

#include <charconv>

namespace bench {

std::optional<std::vector<int>> parseSizes(std::string_view list) {
  std::vector<int> sizes;
  while (true) {
    int size = 0;
    const auto [end, error] = std::from_chars(list.data(), list.data() + list.size(), size);
    if (error != std::errc() || size <= 0) return std::nullopt;
    sizes.push_back(size);
    list.remove_prefix(static_cast<std::size_t>(end - list.data()));
    if (list.empty()) return sizes;
    if (list.front() != ',') return std::nullopt;
    list.remove_prefix(1);
  }
}

}  // namespace bench
