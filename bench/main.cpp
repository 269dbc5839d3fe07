// The benchmark: for each size, a database seeded with that many ballots, and every operation a
// user waits for measured through the module's exports on the reference host, each sample
// paired with the operation's data floor on a connection of its own. Not a test: it prints.
//   vote_bench [--sizes=1000,10000,100000] [--samples=11]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bench/Floor.h"
#include "bench/ManagerDriver.h"
#include "bench/Report.h"
#include "bench/Seed.h"
#include "bench/Sql.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"

namespace {

using namespace bench;

struct Options {
  std::vector<int> sizes{1000, 10000, 100000};
  int samples = 11;
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--sizes=", 0) == 0) {
      options.sizes.clear();
      for (const char* at = argv[i] + 8; *at != '\0';) {
        char* end = nullptr;
        options.sizes.push_back(static_cast<int>(std::strtol(at, &end, 10)));
        at = *end == ',' ? end + 1 : end;
        if (end == at && *at != '\0') break;
      }
    } else if (argument.rfind("--samples=", 0) == 0) {
      options.samples = std::max(1, std::atoi(argv[i] + 10));
    } else {
      std::fprintf(stderr, "usage: vote_bench [--sizes=1000,10000,100000] [--samples=11]\n");
      std::exit(2);
    }
  }
  return options;
}

Cost timedFloor(MYSQL* connection, const std::function<void()>& work) {
  const std::int64_t before = statementsSent(connection);
  const auto start = std::chrono::steady_clock::now();
  work();
  const auto end = std::chrono::steady_clock::now();
  Cost cost;
  cost.millis = std::chrono::duration<double, std::milli>(end - start).count();
  cost.statements = statementsSent(connection) - before - 1;
  return cost;
}

// count samples of one operation, the module and the floor taking turns at going first.
Measured pairs(const std::string& operation, int size, int count, const std::function<Cost(int)>& module,
               const std::function<Cost(int)>& floor) {
  Measured measured{operation, size, {}};
  for (int i = 0; i < count; ++i) {
    Pair pair;
    if (i % 2 == 0) {
      pair.module = module(i);
      pair.floor = floor(i);
    } else {
      pair.floor = floor(i);
      pair.module = module(i);
    }
    measured.pairs.push_back(pair);
  }
  return measured;
}

void runSize(int size, const Options& options, std::vector<Measured>& all) {
  std::fprintf(stderr, "seeding %d ballots...\n", size);
  const Seeded seeded = seed(size);
  MYSQL* host = connectTo(seeded.database);
  MYSQL* data = connectTo(seeded.database);
  ManagerDriver driver(host);
  // One opening unmeasured, so that both sides start with the server's pages in memory.
  driver.open(seeded.listed);
  floor::openList(data);

  const int openSamples = size >= 100000 ? std::max(3, options.samples / 2) : options.samples;
  all.push_back(pairs(
      "open manager window, list filled", size, openSamples, [&](int) { return driver.open(seeded.listed); },
      [&](int) { return timedFloor(data, [&] { floor::openList(data); }); }));

  const std::vector<std::int32_t>& open = seeded.openBallots;
  auto spread = [&](int i, int count) { return open[(open.size() - 1) * static_cast<std::size_t>(i) / std::max(1, count - 1)]; };
  driver.open(seeded.listed, [&] {
    all.push_back(pairs(
        "select a ballot", size, options.samples, [&](int i) { return driver.select(spread(i, options.samples)); },
        [&](int i) { return timedFloor(data, [&] { floor::selectBallot(data, spread(i, options.samples)); }); }));
    all.push_back(pairs(
        "cast a vote", size, options.samples, [&](int i) { return driver.vote(spread(i, options.samples), 1 + i % 4); },
        [&](int i) { return timedFloor(data, [&] { floor::castVote(data, spread(i, options.samples), 1 + i % 4); }); }));
    const int tallySamples = std::max(3, options.samples / 2);
    all.push_back(pairs(
        "tally, named, 10000 voters", size, tallySamples,
        [&](int) { return driver.tally(seeded.tallyBallot, std::to_string(kTallyVoters / 2)); },
        [&](int) { return timedFloor(data, [&] { floor::tally(data, seeded.tallyBallot); }); }));
  });
  mysql_close(data);
  mysql_close(host);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  toolkit::ApplicationScope application;
  oahost::testing::reset();
  std::vector<Measured> all;
  try {
    for (int size : options.sizes) runSize(size, options, all);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vote_bench: %s\n", failure.what());
    printTable(all);
    return 1;
  }
  // Same operation, growing size, one block each.
  std::vector<Measured> byOperation;
  for (const char* operation : {"open manager window, list filled", "select a ballot", "cast a vote",
                                "tally, named, 10000 voters", "publish to 50 departments", "save an edited ballot"})
    for (const Measured& m : all)
      if (m.operation == operation) byOperation.push_back(m);
  printTable(byOperation);
  return 0;
}
