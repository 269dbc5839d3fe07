/*
 * Reduces the samples of each operation to medians and prints them as a table. printTable()
 * summarises one entry after another and remembers the last time of each operation, from which it
 * derives the growth, so the entries of an operation should come in order of size.
 */
#include "bench/Report.h"

#include <algorithm>
#include <cstdio>
#include <map>

namespace bench {

namespace {

// Sorts its own copy. An even count takes the mean of the middle two: 3, 1, 10, 2 gives 2.5. No
// values give 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

}  // namespace

Summary summarise(const Measured& measured) {
  Summary summary;
  std::vector<double> module, floor, ratios, paint;
  for (const Pair& pair : measured.pairs) {
    module.push_back(pair.module.millis);
    paint.push_back(pair.module.paintMillis);
    floor.push_back(pair.floor.millis);
    // The ratio is taken per pair, before the median. Pairs of 2/1, 9/3 and 8/8 give 2, while the
    // medians 8 and 3 would give 2.67. A floor time of 0 counts as ratio 0.
    ratios.push_back(pair.floor.millis > 0 ? pair.module.millis / pair.floor.millis : 0);
  }
  summary.moduleMillis = median(module);
  summary.floorMillis = median(floor);
  summary.ratio = median(ratios);
  summary.paintMillis = median(paint);
  if (!measured.pairs.empty()) {
    // The counts of the sample whose time is nearest the median.
    const Pair* nearest = &measured.pairs.front();
    // With an even number of samples none may equal the median; on a tie the earlier one stays.
    for (const Pair& pair : measured.pairs)
      if (std::abs(pair.module.millis - summary.moduleMillis) < std::abs(nearest->module.millis - summary.moduleMillis))
        nearest = &pair;
    summary.moduleStatements = nearest->module.statements;
    summary.floorStatements = nearest->floor.statements;
    summary.hostCalls = nearest->module.hostCalls;
  }
  return summary;
}

void printTable(const std::vector<Measured>& all) {
  std::printf("\n%-34s %8s %7s %11s %10s %7s %8s %12s %11s %8s\n", "operation", "ballots", "samples", "module ms",
              "floor ms", "ratio", "paint ms", "SQL mod/flr", "host calls", "growth");
  std::map<std::string, double> previous;  // the operation's module time at the size before
  std::string last;
  for (const Measured& measured : all) {
    const Summary s = summarise(measured);
    if (!last.empty() && last != measured.operation) std::printf("\n");
    last = measured.operation;
    char statements[32], growth[16] = "";
    std::snprintf(statements, sizeof statements, "%lld/%lld", static_cast<long long>(s.moduleStatements),
                  static_cast<long long>(s.floorStatements));
    auto before = previous.find(measured.operation);
    // The first size of an operation has no growth and leaves the column blank. A rise from 2 ms
    // to 3 ms prints 1.50x.
    if (before != previous.end() && before->second > 0)
      std::snprintf(growth, sizeof growth, "%.2fx", s.moduleMillis / before->second);
    previous[measured.operation] = s.moduleMillis;
    std::printf("%-34s %8d %7zu %11.3f %10.3f %7.2f %8.3f %12s %11lld %8s\n", measured.operation.c_str(), measured.size,
                measured.pairs.size(), s.moduleMillis, s.floorMillis, s.ratio, s.paintMillis, statements,
                static_cast<long long>(s.hostCalls), growth);
  }
  std::fflush(stdout);
}

}  // namespace bench
