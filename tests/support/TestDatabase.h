// A database of the test's own on the server that scripts/test starts (or on a configured
// server or cluster node), with the reference host's schema, the module's schema and no rows.
// Dropped when the fixture ends.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>
#include <vector>

#include "oahost/core/Connection.h"

namespace vote::testing {

class TestDatabase {
 public:
  // On the test server: VOTE_TEST_SOCKET, or VOTE_TEST_SERVER ("host:port") when set.
  TestDatabase();
  // On a server of the caller's choosing, e.g. one node of a cluster.
  explicit TestDatabase(const oahost::ConnectOptions& server);
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  MYSQL* connection() const { return connection_; }
  // The MySQL handle as the host hands it to the module.
  std::intptr_t handle() const { return reinterpret_cast<std::intptr_t>(connection_); }
  const std::string& name() const { return name_; }
  // The socket of the test server (VOTE_TEST_SOCKET).
  static std::string socket();
  // How to reach the test server, without a database.
  static oahost::ConnectOptions testServer();
  // A server address as the test programs pass it on: a unix socket path, or "host:port".
  // Over TCP the user and password come from VOTE_TEST_USER and VOTE_TEST_PASSWORD (the
  // password never travels on a command line); over the socket the user is root.
  static oahost::ConnectOptions serverAt(const std::string& address);
  static std::string addressOf(const oahost::ConnectOptions& server);
  // For a test's helper program: the database at the address, or nullptr with the reason on
  // standard error.
  static MYSQL* connectForProgram(const std::string& address, const std::string& database);
  // The SQL ports of a running test cluster (VOTE_CLUSTER_NODES, "host:port,host:port,…"); empty
  // when none runs.
  static std::vector<oahost::ConnectOptions> clusterNodes();

  // Runs one statement (UTF-8); fails the test on error.
  void exec(const std::string& sql) const;
  // First column of the first row, or "<null>" / "<no row>".
  std::string scalar(const std::string& sql) const;
  // Opens a further connection to this database (for a second process or client).
  MYSQL* openConnection() const;
  // The same, through another server that holds this database (another node of a cluster).
  MYSQL* openConnection(const oahost::ConnectOptions& server) const;
  const oahost::ConnectOptions& server() const { return server_; }
  // Returns once each cluster node has applied every write made so far (a causal read on each),
  // so that programs started next find the test's rows on whichever node they use.
  void waitUntilAppliedOn(const std::vector<oahost::ConnectOptions>& nodes) const;

 private:
  oahost::ConnectOptions server_;
  std::string name_;
  MYSQL* connection_ = nullptr;
};

}  // namespace vote::testing
