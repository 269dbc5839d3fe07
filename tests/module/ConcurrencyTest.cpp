// Many host processes voting on one ballot at the same moment, against the real server and
// spread over the nodes of a three-node cluster: no vote is lost, and a once-only ballot
// records one employee once.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "tests/support/HostSession.h"
#include "tests/support/Processes.h"
#include "tests/support/RowName.h"
#include "text/Text.h"

namespace {

using vote::testing::HostSession;

using vote::testing::TestDatabase;

// Where the voters go: the test server, or in turn the nodes of the test cluster.
struct Servers {
  const char* name;
  bool cluster;
};

std::ostream& operator<<(std::ostream& os, const Servers& servers) { return os << servers.name; }

class Concurrency : public testing::TestWithParam<Servers> {
 protected:
  static std::vector<oahost::ConnectOptions> servers() {
    return GetParam().cluster ? TestDatabase::clusterNodes()
                              : std::vector<oahost::ConnectOptions>{TestDatabase::testServer()};
  }

  void SetUp() override {
    if (servers().empty()) GTEST_SKIP() << "no test cluster runs (VOTE_CLUSTER_NODES is empty)";
    host = std::make_unique<HostSession>(servers().front());
    // The lists are read after the votes that other nodes applied.
    if (GetParam().cluster) host->db().exec("SET SESSION wsrep_sync_wait=1");
  }

  std::unique_ptr<HostSession> host;

  // A ballot with three options, open until 2099.
  std::int32_t ballot(const std::string& type, const std::string& repeat, const std::string& employees) {
    vote::testing::BallotRow row;
    row.投票名称 = "同时投票";
    row.投票类型 = type;
    row.可否重复投票 = repeat;
    row.接收人员 = employees;
    row.结束时间 = "2099-12-31 00:00:00.000";
    const std::int32_t id = host->ballot(row);
    for (int n = 1; n <= 3; ++n) host->option(id, n, "选项" + std::to_string(n));
    return id;
  }

  // Starts one voter process per employee, lets them all vote at once, returns their statuses.
  std::vector<int> voteAtOnce(const std::vector<std::string>& employees, std::int32_t ballotId,
                              const std::vector<std::string>& rows) {
    vote::testing::StartLine line;
    std::vector<vote::testing::ChildProcess> voters;
    const std::vector<oahost::ConnectOptions> nodes = servers();
    if (GetParam().cluster) host->db().waitUntilAppliedOn(nodes);
    for (const std::string& employee : employees) {
      const oahost::ConnectOptions& node = nodes[voters.size() % nodes.size()];
      std::vector<std::string> args{
          VOTE_VOTER_PROGRAM,       TestDatabase::addressOf(node), host->db().name(),   employee,
          std::to_string(ballotId), line.readyArgument(),          line.startArgument()};
      args.insert(args.end(), rows.begin(), rows.end());
      voters.push_back(line.start(args));
    }
    // Every voter has loaded the module and opened its window (or died) before the start.
    EXPECT_EQ(line.waitUntilReady(voters.size()), voters.size());
    line.open();
    std::vector<int> statuses;
    for (vote::testing::ChildProcess voter : voters) statuses.push_back(vote::testing::waitForExit(voter));
    return statuses;
  }

  std::vector<std::string> list(const std::string& sql) {
    const std::string value = host->db().scalar(sql);
    return value.empty() ? std::vector<std::string>{} : text::split(value, ",");
  }

  std::vector<std::string> optionList(std::int32_t id, int number) {
    return list("SELECT `投票人` FROM ballot_poll WHERE `关联id`=" + std::to_string(id) +
                " AND `选项序号`=" + std::to_string(number));
  }
  std::vector<std::string> ballotList(std::int32_t id) {
    return list("SELECT `投票人` FROM ballot_person WHERE `关联id`=" + std::to_string(id));
  }
};

std::vector<std::string> sorted(std::vector<std::string> v) {
  std::sort(v.begin(), v.end());
  return v;
}

TEST_P(Concurrency, TwentyFourEmployeesVotingAtOnceAreAllRecordedOnce) {
  std::vector<std::string> employees;
  std::string addressed = ",";
  for (int i = 0; i < 24; ++i) {
    employees.push_back(std::to_string(2001 + i));
    addressed += employees.back() + ",";
    host->grant(employees.back(), "077", ",01,02,03,");
  }
  const std::int32_t id = ballot("多选", "重复", addressed);
  const std::vector<int> statuses = voteAtOnce(employees, id, {"1", "3"});
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 10), 24) << "every voter saw 001_077_00010";
  const std::vector<std::string> everyone = sorted(employees);
  EXPECT_EQ(sorted(optionList(id, 1)), everyone);
  EXPECT_EQ(sorted(optionList(id, 3)), everyone);
  EXPECT_TRUE(optionList(id, 2).empty());
  EXPECT_EQ(sorted(ballotList(id)), everyone);
}

TEST_P(Concurrency, OneEmployeeVotingFromSeveralWindowsAtOnceIsRecordedOnceOnAOnceOnlyBallot) {
  host->grant("1001", "077", ",01,");
  const std::int32_t id = ballot("单选", "不重复", ",1001,");
  const std::vector<int> statuses = voteAtOnce(std::vector<std::string>(6, "1001"), id, {"2"});
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 10), 1);
  EXPECT_EQ(std::count(statuses.begin(), statuses.end(), 9), 5) << "the others end with 001_077_00009";
  EXPECT_EQ(optionList(id, 2), (std::vector<std::string>{"1001"}));
  EXPECT_EQ(ballotList(id), (std::vector<std::string>{"1001"}));
}

INSTANTIATE_TEST_SUITE_P(Where, Concurrency,
                         testing::Values(Servers{"one_server", false}, Servers{"three_cluster_nodes", true}),
                         vote::testing::RowName());

}  // namespace
