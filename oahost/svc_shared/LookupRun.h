// The guess that names are being asked one right after the other, as a caller going through a
// list of voters asks them, which makes reading the whole table once cheaper than a query each.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace oahost::shared {

// A lookup asked sooner after the previous answer than one single lookup takes belongs to a run:
// a caller going through a list (a tally of named voters) that would wait on the server more
// than it works. From kRunNames names of a run on, the whole table is read in one query. A
// caller doing other work between names (a person selecting ballots) asks one small query each.
class LookupRun {
 public:
  using Steady = std::chrono::steady_clock;
  static constexpr int kRunNames = 3;

  // A name is asked at this moment: it continues the run or starts a new one.
  void asked(Steady::time_point at) {
    const bool inRun = lastAnswer_ && at - *lastAnswer_ < singleLookup();
    names_ = inRun ? names_ + 1 : 1;
  }
  // A name was answered at this moment, from what was kept or from the server.
  void answered(Steady::time_point at) { lastAnswer_ = at; }
  // A single lookup was sent and answered: its time stands for one lookup.
  void lookedUpSingly(Steady::time_point sent, Steady::time_point done) {
    lastAnswer_ = done;
    singleLookups_ = {singleLookups_[1], done - sent};
  }
  bool readsWholeTable() const { return names_ >= kRunNames; }
  int names() const { return names_; }

 private:
  // What the latest two single lookups took: the shorter stands for one, so a lookup held up
  // once (the process waiting for a processor) does not make the next names look like a run.
  Steady::duration singleLookup() const {
    const auto [older, latest] = singleLookups_;
    return older == Steady::duration::zero() ? latest : std::min(older, latest);
  }

  std::optional<Steady::time_point> lastAnswer_;
  std::array<Steady::duration, 2> singleLookups_{};  // the older first; zero before any
  int names_ = 0;                                    // names asked in the current run
};

}  // namespace oahost::shared
