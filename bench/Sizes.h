// The benchmarks' --sizes=1000,10000,100000: how many ballots each run seeds.
#pragma once

#include <string_view>
#include <vector>

namespace bench {

// The sizes of a comma-separated list of positive numbers. Anything else ends the program with
// exit code 2, saying so on standard error as the named program.
std::vector<int> sizesArgument(std::string_view program, std::string_view list);

}  // namespace bench
