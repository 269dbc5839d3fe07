// The benchmark: for each size, a database seeded with that many ballots, and every operation a
// user waits for measured through the module's exports on the reference host, each sample
// paired with the operation's data floor on a connection of its own. Not a test: it prints.
//   vote_bench [--sizes=1000,10000,100000] [--samples=31] [--only=<part of an operation's name>]
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "bench/Floor.h"
#include "bench/ManagerDriver.h"
#include "bench/Report.h"
#include "bench/Seed.h"
#include "bench/Sizes.h"
#include "bench/Sql.h"
#include "bench/WidgetFloor.h"
#include "oahost/core/Allocator.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"

namespace {

using namespace bench;

struct Options {
  std::vector<int> sizes{1000, 10000, 100000};
  int samples = 31;
  std::string only;  // measure only the operations whose name contains this
};

// The machine's load average over 1, 5 and 15 minutes as the system gives it; the times are
// only comparable between runs at a like load. Empty where the system does not say.
std::string loadAverage() {
  std::ifstream file("/proc/loadavg");
  std::string one, five, fifteen;
  if (!(file >> one >> five >> fifteen)) return {};
  return one + " " + five + " " + fifteen;
}

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--sizes=", 0) == 0) {
      options.sizes = sizesArgument("vote_bench", argument.substr(8));
    } else if (argument.rfind("--only=", 0) == 0) {
      options.only = argument.substr(7);
    } else if (argument.rfind("--samples=", 0) == 0) {
      options.samples = std::max(1, std::atoi(argv[i] + 10));
    } else {
      std::fprintf(stderr, "usage: vote_bench [--sizes=1000,10000,100000] [--samples=31] [--only=select]\n");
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

// Every operation at one size: the seeded database, the host's connection that the module
// works on and the floor's own connection.
class SizeRun {
 public:
  SizeRun(int size, const Options& options, std::vector<Measured>& all)
      : size_(size),
        options_(options),
        all_(all),
        seeded_(seed(size)),
        host_(connectTo(seeded_.database)),
        data_(connectTo(seeded_.database)),
        driver_(host_) {}
  ~SizeRun() {
    mysql_close(data_);
    mysql_close(host_);
  }
  SizeRun(const SizeRun&) = delete;
  SizeRun& operator=(const SizeRun&) = delete;

  void run() {
    const int samples = options_.samples;
    measure(
        "open manager window, list filled", size_ >= 100000 ? std::max(3, samples / 2) : samples,
        [&](int) { return driver_.open(seeded_.listed); },
        [&](int) { return timedFloor(data_, [&] { floor::openList(data_); }); });
    // To the first paint, against the data floor and the same window of plain Qt widgets.
    measure(
        "open manager window, first paint", size_ >= 100000 ? std::max(3, samples / 2) : samples,
        [&](int) {
          Cost cost = driver_.open(seeded_.listed);
          cost.millis = cost.firstPaintMillis;
          cost.paintMillis = 0;
          return cost;
        },
        [&](int) {
          Cost cost = timedFloor(data_, [&] { floor::openList(data_); });
          cost.millis += openWidgetFloor();
          return cost;
        });
    driver_.open(seeded_.listed, [&] {
      measure(
          "select a ballot", samples, [&](int i) { return driver_.select(openBallot(i)); },
          [&](int i) { return timedFloor(data_, [&] { floor::selectBallot(data_, openBallot(i)); }); });
      measure(
          "cast a vote", samples, [&](int i) { return driver_.vote(openBallot(i), 1 + i % kOptionsPerBallot); },
          [&](int i) {
            return timedFloor(data_, [&] { floor::castVote(data_, openBallot(i), 1 + i % kOptionsPerBallot); });
          });
      // Every vote rewrites the ballot's lists, so its cost grows with the voters already there.
      measure(
          "cast a vote, lists of 50000 voters", samples,
          [&](int i) { return driver_.vote(seeded_.crowdedBallot, 1 + i % kOptionsPerBallot); },
          [&](int i) {
            return timedFloor(data_, [&] { floor::castVote(data_, seeded_.crowdedBallot, 1 + i % kOptionsPerBallot); });
          });
      measure(
          "tally, named, 10000 voters", std::max(3, samples / 2),
          [&](int) { return driver_.tally(seeded_.tallyBallot, std::to_string(kTallyVoters / 2)); },
          [&](int) { return timedFloor(data_, [&] { floor::tally(data_, seeded_.tallyBallot); }); });
      std::string chooserAnswer;
      for (const std::string& id : seeded_.departmentIds) chooserAnswer += (chooserAnswer.empty() ? "" : ",") + id;
      measure(
          "publish to 50 departments", std::max(3, samples / 2),
          [&](int i) { return driver_.publish(chooserAnswer, "基准发表" + std::to_string(i)); },
          [&](int i) {
            return timedFloor(data_,
                              [&] { floor::publish(data_, seeded_.departmentCodes, "基准底线" + std::to_string(i)); });
          });
      // The module saves one ballot, the floor the next, so that both logs grow alike.
      measure(
          "save an edited ballot", samples, [&](int i) { return driver_.save(openBallot(2 * i + 1), "改过的选项"); },
          [&](int i) {
            const std::int32_t ballot = openBallot(2 * i + 2);
            std::vector<std::string> optionIds;
            for (const auto& row : rows(data_, "SELECT id FROM ballot_poll WHERE `关联id` = " + std::to_string(ballot) +
                                                   " ORDER BY `选项序号`"))
              optionIds.push_back(row[0]);
            return timedFloor(data_, [&] { floor::save(data_, ballot, optionIds, "改过的选项"); });
          });
    });
  }

 private:
  // The samples of one operation, the module and the floor taking turns at going first, after
  // one pair left out, so that neither side is measured on its first run through its code.
  void measure(const std::string& operation, int count, const std::function<Cost(int)>& module,
               const std::function<Cost(int)>& floor) {
    if (operation.find(options_.only) == std::string::npos) return;
    module(count);
    floor(count);
    Measured measured{operation, size_, {}};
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
    all_.push_back(std::move(measured));
  }

  // Open ballots spread over the whole list, a different one for every sample.
  std::int32_t openBallot(int sample) const {
    const std::vector<std::int32_t>& open = seeded_.openBallots;
    return open[static_cast<std::size_t>(sample) * 7919 % open.size()];
  }

  int size_;
  const Options& options_;
  std::vector<Measured>& all_;
  Seeded seeded_;
  MYSQL* host_;
  MYSQL* data_;
  ManagerDriver driver_;
};

}  // namespace

int main(int argc, char** argv) {
  // The benchmark is the module's host process here, tuned as oa-host tunes itself.
  oahost::keepFreedMemory();
  oahost::testing::keepJournal(false);
  const Options options = parse(argc, argv);
  toolkit::ApplicationScope application;
  oahost::testing::reset();
  std::vector<Measured> all;
  const std::string loadBefore = loadAverage();
  try {
    for (int size : options.sizes) {
      std::fprintf(stderr, "seeding %d ballots...\n", size);
      SizeRun(size, options, all).run();
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vote_bench: %s\n", failure.what());
    printTable(all);
    return 1;
  }
  // Same operation, growing size, one block each.
  std::vector<Measured> byOperation;
  for (const char* operation : {"open manager window, list filled", "open manager window, first paint",
                                "select a ballot", "cast a vote", "cast a vote, lists of 50000 voters",
                                "tally, named, 10000 voters", "publish to 50 departments", "save an edited ballot"})
    for (const Measured& m : all)
      if (m.operation == operation) byOperation.push_back(m);
  printTable(byOperation);
  if (!loadBefore.empty())
    std::printf("\nload average: %s at the start, %s at the end\n", loadBefore.c_str(), loadAverage().c_str());
  return 0;
}
