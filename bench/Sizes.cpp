/*
 * Parsing and exiting are kept apart: a helper reports any bad list as nullopt, and
 * sizesArgument() alone prints and ends the program.
 */
#include "bench/Sizes.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>

namespace bench {

namespace {

std::optional<std::vector<int>> parsed(std::string_view list) {
  std::vector<int> sizes;
  while (true) {
    int size = 0;
    const auto [end, error] = std::from_chars(list.data(), list.data() + list.size(), size);
    // Also refuses an empty rest, so "", "5," and "5,,6" all fail, as does a number too large for
    // int.
    if (error != std::errc() || size <= 0) return std::nullopt;
    sizes.push_back(size);
    list.remove_prefix(static_cast<std::size_t>(end - list.data()));
    if (list.empty()) return sizes;
    if (list.front() != ',') return std::nullopt;
    list.remove_prefix(1);
  }
}

}  // namespace

std::vector<int> sizesArgument(std::string_view program, std::string_view list) {
  std::optional<std::vector<int>> sizes = parsed(list);
  if (!sizes) {
    std::fprintf(stderr, "%s: not a list of sizes: %s\n", std::string(program).c_str(), std::string(list).c_str());
    std::exit(2);
  }
  return std::move(*sizes);
}

}  // namespace bench
