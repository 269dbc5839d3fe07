// The guess of a run of name lookups, on moments of the test's own: a name asked sooner after
// the last answer than one single lookup takes continues the run, from the third name on the
// whole table is read, and one lookup held up once does not turn the next names into a run.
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
  lookUpSingly(run, kStart + milliseconds(3), milliseconds(2));  // 1 ms after the answer
  EXPECT_EQ(run.names(), 2);
  EXPECT_FALSE(run.readsWholeTable());
  run.asked(kStart + milliseconds(6));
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

// One lookup that waited 100 ms for a processor: the shorter of the last two stands for one,
// so a name asked 20 ms after it starts afresh instead of continuing a run.
TEST(LookupRun, OneHeldUpLookupDoesNotMakeARun) {
  LookupRun run;
  lookUpSingly(run, kStart, milliseconds(2));
  lookUpSingly(run, kStart + milliseconds(50), milliseconds(100));
  run.asked(kStart + milliseconds(170));
  EXPECT_EQ(run.names(), 1);
}

TEST(LookupRun, AnAnswerFromWhatIsKeptMovesTheLastAnswerOn) {
  LookupRun run;
  lookUpSingly(run, kStart, milliseconds(5));
  lookUpSingly(run, kStart + milliseconds(6), milliseconds(5));
  run.asked(kStart + milliseconds(12));
  run.answered(kStart + milliseconds(12));  // found kept: no server time
  run.asked(kStart + milliseconds(14));
  EXPECT_EQ(run.names(), 4);
}

}  // namespace
