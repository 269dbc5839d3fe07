// The benchmarks' --sizes=1000,10000,100000: how many ballots each run seeds.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace bench {

// The sizes of a comma-separated list of positive numbers; nullopt for anything else.
std::optional<std::vector<int>> parseSizes(std::string_view list);

}  // namespace bench
