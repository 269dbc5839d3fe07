// Opening the host's database: created and filled on first use, demo data only once.
#include "oahost/app/HostDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "oahost/core/Service.h"
#include "tests/support/TestDatabase.h"

namespace {

using oahost::app::DatabaseSetUp;

// Gives each test the address of the test server and a database name that does not exist yet,
// since creating and filling the database is what openHostDatabase is tested for. Tests close the
// connections they open, and the destructor drops whatever database was made.
class HostDatabase : public ::testing::Test {
 protected:
  HostDatabase() {
    options.socket = vote::testing::TestDatabase::socket();
    options.user = "root";
    // The process id keeps test programs running side by side apart, the counter the tests within
    // one program.
    options.database = "oahost_app_" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  }
  ~HostDatabase() override {
    std::string error;
    oahost::ConnectOptions server = options;
    // Connects to the server without naming a database: a test may never have created it, and
    // connecting to a missing one fails. IF EXISTS covers the same case for the drop.
    server.database.clear();
    if (MYSQL* connection = oahost::connect(server, error)) {
      oahost::execute(connection, "DROP DATABASE IF EXISTS `" + options.database + "`");
      mysql_close(connection);
    }
  }

  // Returns the count as text. A failed query gives "<error>", which equals no expected number and
  // shows up plainly in the failure message.
  std::string count(MYSQL* connection, const std::string& table) {
    return oahost::lookup(connection, "SELECT COUNT(*) FROM " + table).value_or("<error>");
  }

  // Static because gtest builds a new fixture object for each test; a plain member would start at
  // 0 every time.
  static inline int counter = 0;
  oahost::ConnectOptions options;
};

TEST_F(HostDatabase, FirstOpenCreatesTablesAndDemoDataLaterOpensKeepTheRows) {
  std::string error;
  MYSQL* first = oahost::app::openHostDatabase(options, DatabaseSetUp::kWhenCreated, error);
  ASSERT_NE(first, nullptr) << error;
  // The demo data: forty employees, thirteen ballots.
  EXPECT_EQ(count(first, "ballot_initiate"), "13");
  EXPECT_EQ(count(first, "personnel_file"), "40");
  // The missing row is the marker for the next two opens. With kWhenCreated the count stays 12, so
  // an existing database is not filled again. With kAlways it is 13: ballot 3 is back and the
  // other twelve are not doubled.
  ASSERT_TRUE(oahost::execute(first, "DELETE FROM ballot_initiate WHERE id=3"));
  mysql_close(first);

  MYSQL* again = oahost::app::openHostDatabase(options, DatabaseSetUp::kWhenCreated, error);
  ASSERT_NE(again, nullptr) << error;
  EXPECT_EQ(count(again, "ballot_initiate"), "12");
  mysql_close(again);

  MYSQL* initialized = oahost::app::openHostDatabase(options, DatabaseSetUp::kAlways, error);
  ASSERT_NE(initialized, nullptr) << error;
  EXPECT_EQ(count(initialized, "ballot_initiate"), "13");
  mysql_close(initialized);
}

TEST_F(HostDatabase, WithoutSetUpTheDatabaseMustExist) {
  std::string error;
  EXPECT_EQ(oahost::app::openHostDatabase(options, DatabaseSetUp::kNone, error), nullptr);
  // The message has to name the database, so that a wrong setting can be recognised from it.
  EXPECT_NE(error.find(options.database), std::string::npos) << error;
}

TEST_F(HostDatabase, ConnectionSpeaksUtf8mb4WithBackslashEscapes) {
  std::string error;
  MYSQL* connection = oahost::app::openHostDatabase(options, DatabaseSetUp::kWhenCreated, error);
  ASSERT_NE(connection, nullptr) << error;
  EXPECT_EQ(oahost::lookup(connection, "SELECT @@character_set_connection"), "utf8mb4");
  // LOCATE gives 0 when the mode is not in the list. The next check proves the effect: C++ turns
  // the literal into 'a\\b', and the server reads the two backslashes as one.
  EXPECT_EQ(oahost::lookup(connection, "SELECT LOCATE('NO_BACKSLASH_ESCAPES', @@sql_mode)"), "0");
  EXPECT_EQ(oahost::lookup(connection, "SELECT 'a\\\\b'"), "a\\b");
  mysql_close(connection);
}

}  // namespace

// A cluster node is configured as any server is, by host and port: the database made and
// filled through one node is there on another.
TEST_F(HostDatabase, ACreatedDatabaseOnOneClusterNodeIsFilledOnTheOthers) {
  const std::vector<oahost::ConnectOptions> nodes = vote::testing::TestDatabase::clusterNodes();
  if (nodes.size() < 2) GTEST_SKIP() << "no test cluster runs (VOTE_CLUSTER_NODES is empty)";
  const std::string database = options.database;
  // Takes over the node's whole address, so the database name is saved before and put back after.
  // The destructor uses the same options and thus drops the database on this node.
  options = nodes[1];
  options.database = database;
  std::string error;
  MYSQL* node = oahost::app::openHostDatabase(options, DatabaseSetUp::kWhenCreated, error);
  ASSERT_NE(node, nullptr) << error;
  mysql_close(node);
  oahost::ConnectOptions other = nodes.back();
  other.database = database;
  MYSQL* elsewhere = oahost::connect(other, error);
  ASSERT_NE(elsewhere, nullptr) << error;
  // Galera may apply another node's writes a little later. With this setting a read first waits
  // until the node has caught up; without it the counts could be too low.
  ASSERT_TRUE(oahost::execute(elsewhere, "SET SESSION wsrep_sync_wait=1"));
  EXPECT_EQ(count(elsewhere, "ballot_initiate"), "13");
  EXPECT_EQ(count(elsewhere, "personnel_file"), "40");
  mysql_close(elsewhere);
}
