// Thirty-two and more employees at work at once for half a minute (longer when asked), on the
// test server and on a three-node cluster: every vote thanked stands once in each ticked
// option's list and once in the ballot's list, none more, and once-only ballots hold each
// employee at most once.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/module/WorkLoad.h"

namespace {

using vote::testing::HostSession;
using vote::testing::LoadFigures;
using vote::testing::TestDatabase;

std::vector<std::string> employees(HostSession& host) {
  std::vector<std::string> numbers;
  for (int i = 0; i < vote::testing::loadProcesses(); ++i) {
    numbers.push_back(std::to_string(3001 + i));
    host.grant(numbers.back(), "077", ",01,02,03,");
    host.employee(numbers.back(), "员工" + numbers.back(), "D01");
  }
  return numbers;
}

// On a cluster a vote may still conflict after every retry; it then ends without thanks and
// without a trace in the lists, which the other checks hold it to.
void expectSound(const LoadFigures& f, bool cluster) {
  auto total = [&](const char* name) {
    const auto found = f.totals.find(name);
    return found == f.totals.end() ? 0L : found->second;
  };
  EXPECT_EQ(f.failedProcesses, 0);
  EXPECT_EQ(f.lost, 0);
  EXPECT_EQ(f.duplicated, 0);
  EXPECT_EQ(f.onceOnlyRepeats, 0);
  EXPECT_EQ(total("thanks") + f.appliedLate, f.recorded)
      << "every thanks is one recorded vote, and so is every vote of unknown outcome that was applied";
  if (vote::testing::loadPause().seconds > 0) {
    // Behind a paused server a vote ends unknown, or silently when its ballot cannot be read;
    // neither is thanked, which the checks above hold it to.
    EXPECT_LE(f.appliedLate, total("outcome_unknown"));
  } else if (cluster) {
    EXPECT_LE(total("other_endings"), total("votes_attempted") / 1000) << "hardly a vote gave up";
  } else {
    EXPECT_EQ(total("other_endings"), 0) << "no vote ended without thanks or refusal";
  }
  EXPECT_GT(total("refused_as_repeated"), 0);
  EXPECT_GT(total("publishes"), 0);
  // Behind a paused server a publish or a delete may fail too; the lists of the ballots
  // published are checked all the same.
  if (vote::testing::loadPause().seconds > 0) return;
  EXPECT_EQ(total("publish_failed") + total("delete_failed"), 0);
  EXPECT_EQ(total("deletes"), total("publishes"));
}

TEST(Load, OnTheTestServer) {
  HostSession host;
  const std::vector<std::string> people = employees(host);
  const LoadFigures f =
      vote::testing::runLoad(host, {TestDatabase::testServer()}, people, vote::testing::sharedBallots(host, people),
                             vote::testing::loadSeconds());
  std::cout << "load on one server, " << vote::testing::loadSeconds() << " s: " << describe(f) << std::endl;
  expectSound(f, false);
}

TEST(Load, SpreadOverTheNodesOfACluster) {
  const std::vector<oahost::ConnectOptions> nodes = TestDatabase::clusterNodes();
  if (nodes.empty()) GTEST_SKIP() << "no test cluster runs (VOTE_CLUSTER_NODES is empty)";
  HostSession host(nodes.front());
  host.db().exec("SET SESSION wsrep_sync_wait=1");  // the lists are read after every node's votes
  const std::vector<std::string> people = employees(host);
  const std::vector<vote::testing::SharedBallot> ballots = vote::testing::sharedBallots(host, people);
  host.db().waitUntilAppliedOn(nodes);
  const LoadFigures f = vote::testing::runLoad(host, nodes, people, ballots, vote::testing::loadSeconds());
  std::cout << "load on " << nodes.size() << " cluster nodes, " << vote::testing::loadSeconds() << " s: " << describe(f)
            << std::endl;
  expectSound(f, true);
  if (const vote::testing::LoadPause pause = vote::testing::loadPause(); pause.seconds > 0) {
    EXPECT_TRUE(vote::testing::servesAgain(nodes[pause.server % nodes.size()], 180))
        << "the paused node is back in the cluster, synced";
  }
  vote::testing::describeReplication(nodes);
}

}  // namespace
