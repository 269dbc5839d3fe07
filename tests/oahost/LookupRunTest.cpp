// The guess of a run of name lookups, on moments of the test's own: a name asked sooner after
// the last answer than half a single lookup takes continues the run, from the third name on the
// whole table is read, and lookups held up now and then do not turn the next names into a run.
#include "oahost/svc_shared/LookupRun.h"

#include <gtest/gtest.h>

namespace {

using oahost::shared::LookupRun;
using Steady = LookupRun::Steady;
using std::chrono::milliseconds;

const Steady::time_point kStart{};

// A name asked at, answered by a single lookup that took lookup.
void lookUpSingly(LookupRun& run, Steady::time_point at, milliseconds lookup) {
  run.asked(at);
  run.lookedUpSingly(at, at + lookup);
}

TEST(LookupRun, NamesAskedFasterThanALookupReadTheWholeTableFromTheThird) {
  LookupRun run;
  lookUpSingly(run, kStart, milliseconds(2));
  EXPECT_EQ(run.names(), 1);
  lookUpSingly(run, kStart + milliseconds(2), milliseconds(2));  // right after the answer
  EXPECT_EQ(run.names(), 2);
  EXPECT_FALSE(run.readsWholeTable());
  run.asked(kStart + milliseconds(4));
  EXPECT_EQ(run.names(), 3);
  EXPECT_TRUE(run.readsWholeTable());
}

TEST(LookupRun, NamesAskedWithPausesStayOneByOne) {
  LookupRun run;
  for (int i = 0; i < 10; ++i) {
    lookUpSingly(run, kStart + milliseconds(150 * i), milliseconds(2));
    EXPECT_EQ(run.names(), 1) << i;
  }
  EXPECT_FALSE(run.readsWholeTable());
}

TEST(LookupRun, TheFirstNameIsNeverARun) {
  LookupRun run;
  run.asked(kStart);
  EXPECT_EQ(run.names(), 1);
  run.asked(kStart);  // no lookup measured yet: nothing to compare with
  EXPECT_EQ(run.names(), 1);
}

// Lookups that waited for a processor, three in a row: the shortest of the last four stands for
// one, so a name asked after another statement starts afresh instead of continuing a run.
TEST(LookupRun, HeldUpLookupsDoNotMakeARun) {
  LookupRun run;
  Steady::time_point at = kStart;
  lookUpSingly(run, at, milliseconds(2));
  for (int held = 0; held < 3; ++held) {
    at += milliseconds(110);
    lookUpSingly(run, at, milliseconds(100));
  }
  run.asked(at + milliseconds(100) + milliseconds(4));  // two statements of 2 ms in between
  EXPECT_EQ(run.names(), 1);
}

// A name asked after one other statement, whose round trip came back faster than a lookup, is
// no run either.
TEST(LookupRun, ANameAfterOneRoundTripIsNoRun) {
  LookupRun run;
  lookUpSingly(run, kStart, milliseconds(2));
  lookUpSingly(run, kStart + milliseconds(4), milliseconds(2));
  run.asked(kStart + std::chrono::microseconds(7500));
  EXPECT_EQ(run.names(), 1);
}

TEST(LookupRun, AnAnswerFromWhatIsKeptMovesTheLastAnswerOn) {
  LookupRun run;
  lookUpSingly(run, kStart, milliseconds(5));
  lookUpSingly(run, kStart + milliseconds(5), milliseconds(5));
  run.asked(kStart + milliseconds(10));
  run.answered(kStart + milliseconds(10));  // found kept: no server time
  run.asked(kStart + milliseconds(11));
  EXPECT_EQ(run.names(), 4);
}

}  // namespace
