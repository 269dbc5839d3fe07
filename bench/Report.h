// What one operation cost, the benchmark's samples of it beside its data floor, and the table
// printed at the end.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace bench {

struct Cost {
  double millis = 0;            // until the module's answer stands in its window
  double paintMillis = 0;       // the window's repaint after it (the floor paints nothing)
  double firstPaintMillis = 0;  // from the start until the window was first painted (openings)
  std::int64_t statements = 0;  // counted by the server on the connection that did the work
  std::int64_t hostCalls = 0;   // host service calls the module made (0 for the floor)
};

// One sample: the operation through the module and its floor, run back to back.
struct Pair {
  Cost module, floor;
};

struct Measured {
  std::string operation;
  int size = 0;
  std::vector<Pair> pairs;
};

// Median of the module's times, of the floor's, of the paired ratios; statement and call
// counts of the median sample.
struct Summary {
  double moduleMillis = 0, floorMillis = 0, ratio = 0, paintMillis = 0;
  std::int64_t moduleStatements = 0, floorStatements = 0, hostCalls = 0;
};
Summary summarise(const Measured& measured);

// One line per operation and size, with the growth from the size before.
void printTable(const std::vector<Measured>& all);

}  // namespace bench
