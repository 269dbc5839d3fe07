// The guess that names are being asked one right after the other, as a caller going through a
// list of voters asks them, which makes reading the whole table once cheaper than a query each.
#pragma once

#include <algorithm>
#include <array>
#include <chrono>
#include <optional>

namespace oahost::shared {

// A lookup asked sooner after the previous answer than half a single lookup takes belongs to a
// run: a caller going through a list (a tally of named voters) that would wait on the server
// more than it works. A caller sending any statement in between waits at least one round trip. From kRunNames names of
// a run on, the whole table is read in one query. A caller doing other work between names (a person selecting ballots)
// asks one small query each.
class LookupRun {
 public:
  using Steady = std::chrono::steady_clock;
  static constexpr int kRunNames = 3;

  // A name is asked at this moment: it continues the run or starts a new one.
  void asked(Steady::time_point at) {
    const bool inRun = lastAnswer_ && 2 * (at - *lastAnswer_) < singleLookup();
    names_ = inRun ? names_ + 1 : 1;
  }
  // A name was answered at this moment, from what was kept or from the server.
  void answered(Steady::time_point at) { lastAnswer_ = at; }
  // A single lookup was sent and answered: its time stands for one lookup.
  void lookedUpSingly(Steady::time_point sent, Steady::time_point done) {
    lastAnswer_ = done;
    std::rotate(singleLookups_.begin(), singleLookups_.begin() + 1, singleLookups_.end());
    singleLookups_.back() = done - sent;
  }
  bool readsWholeTable() const { return names_ >= kRunNames; }
  int names() const { return names_; }

 private:
  // What the latest single lookups took: the shortest stands for one, so lookups held up on a
  // loaded machine (the process waiting for a processor) do not make the next names look like a
  // run. Zero before any lookup.
  Steady::duration singleLookup() const {
    Steady::duration shortest = Steady::duration::zero();
    for (const Steady::duration took : singleLookups_)
      if (took != Steady::duration::zero() && (shortest == Steady::duration::zero() || took < shortest))
        shortest = took;
    return shortest;
  }

  std::optional<Steady::time_point> lastAnswer_;
  std::array<Steady::duration, 4> singleLookups_{};  // the oldest first; zero where none yet
  int names_ = 0;                                    // names asked in the current run
};

}  // namespace oahost::shared
