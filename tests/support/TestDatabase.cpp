/*
 * Gives a test a database with a unique name, loads both schemas into it and drops it in the
 * destructor. Server addresses come from environment variables or from the caller and pass through
 * serverAt, which turns text into connect options. Set-up and connection errors throw, while exec
 * and scalar report a test failure and let the test run on.
 */
#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "oahost/core/Connection.h"
#include "tests/support/Processes.h"

namespace vote::testing {

namespace {

std::string environment(const char* name) {
  const char* value = std::getenv(name);
  return value == nullptr ? std::string() : value;
}

MYSQL* mustConnect(oahost::ConnectOptions options, const std::string& database) {
  options.database = database;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) throw std::runtime_error("cannot reach the test server: " + error);
  return connection;
}

void mustRun(MYSQL* connection, const std::string& sql) {
  if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
    throw std::runtime_error("statement failed: " + std::string(mysql_error(connection)) + "\n" + sql);
  // A result left on the connection would make its next statement fail as out of sync, so even an
  // unwanted one is fetched and freed.
  if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
}

}  // namespace

std::string TestDatabase::socket() {
  const char* value = std::getenv("VOTE_TEST_SOCKET");
  if (value == nullptr || *value == '\0')
    throw std::runtime_error("VOTE_TEST_SOCKET is not set: run the tests with scripts/test");
  return value;
}

oahost::ConnectOptions TestDatabase::serverAt(const std::string& address) {
  oahost::ConnectOptions server;
  // The last colon splits host from port, so the host may hold colons itself: ::1:3307 gives host
  // ::1 and port 3307. An address that starts with its only colon has no host and is refused.
  const std::size_t colon = address.rfind(':');
  if (!address.empty() && address.front() == '/') {
    server.socket = address;
    server.user = "root";
  } else if (colon != std::string::npos && colon > 0) {
    server.host = address.substr(0, colon);
    server.port = static_cast<unsigned>(std::stoul(address.substr(colon + 1)));
    server.user = environment("VOTE_TEST_USER");
    server.password = environment("VOTE_TEST_PASSWORD");
    if (server.user.empty()) server.user = "root";
  } else {
    throw std::runtime_error("not a server address (socket path or host:port): " + address);
  }
  return server;
}

std::string TestDatabase::addressOf(const oahost::ConnectOptions& server) {
  // The reverse of serverAt, without user and password: a program that gets this text reads those
  // from its own environment.
  return server.socket.empty() ? server.host + ":" + std::to_string(server.port) : server.socket;
}

MYSQL* TestDatabase::connectForProgram(const std::string& address, const std::string& database) {
  oahost::ConnectOptions options = serverAt(address);
  options.database = database;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) std::fprintf(stderr, "%s: %s\n", address.c_str(), error.c_str());
  return connection;
}

oahost::ConnectOptions TestDatabase::testServer() {
  const std::string configured = environment("VOTE_TEST_SERVER");
  // VOTE_TEST_SERVER wins when it is set and not empty; only otherwise is socket() called, which
  // throws if its own variable is missing.
  return serverAt(configured.empty() ? socket() : configured);
}

std::vector<oahost::ConnectOptions> TestDatabase::clusterNodes() {
  std::vector<oahost::ConnectOptions> nodes;
  const std::string list = environment("VOTE_CLUSTER_NODES");
  std::size_t start = 0;
  while (start < list.size()) {
    std::size_t end = list.find(',', start);
    if (end == std::string::npos) end = list.size();
    // Empty entries are skipped: in a:1,,b:2 the second comma is found right at start, so nothing
    // is added and the scan goes on at b:2.
    if (end > start) nodes.push_back(serverAt(list.substr(start, end - start)));
    start = end + 1;
  }
  return nodes;
}

TestDatabase::TestDatabase() : TestDatabase(testServer()) {}

TestDatabase::TestDatabase(const oahost::ConnectOptions& server) : server_(server) {
  static std::atomic<int> counter{0};
  // The process id keeps test programs that run at the same time apart, the counter keeps
  // databases within one program apart: process 4711 makes t4711_0, then t4711_1.
  name_ = "t" + std::to_string(currentProcessId()) + "_" + std::to_string(counter++);
  // Connects without a database, since the one to use does not exist yet.
  MYSQL* admin = mustConnect(server_, "");
  // Process ids come round again, so an earlier run that never reached its destructor may have
  // left this name behind.
  mustRun(admin, "DROP DATABASE IF EXISTS `" + name_ + "`");
  mustRun(admin, "CREATE DATABASE `" + name_ + "` CHARACTER SET utf8mb4");
  mysql_close(admin);
  connection_ = mustConnect(server_, name_);
  std::string error;
  for (const char* file : {VOTE_HOST_SCHEMA_FILE, VOTE_STORE_SCHEMA_FILE}) {
    if (!oahost::applySqlFile(connection_, file, error))
      throw std::runtime_error(std::string("schema ") + file + ": " + error);
  }
}

TestDatabase::~TestDatabase() {
  if (connection_ == nullptr) return;
  const std::string drop = "DROP DATABASE IF EXISTS `" + name_ + "`";
  // A test may have stopped the server under the connection: the drop then goes through a new
  // one, and a server that stays away takes the database with it.
  if (mysql_real_query(connection_, drop.data(), drop.size()) != 0) {
    std::string error;
    oahost::ConnectOptions again = server_;
    // No database is selected, so the connection does not depend on the one being dropped.
    again.database.clear();
    if (MYSQL* fresh = oahost::connect(again, error)) {
      mysql_real_query(fresh, drop.data(), drop.size());
      mysql_close(fresh);
    }
  }
  oahost::disconnect(connection_);
}

void TestDatabase::exec(const std::string& sql) const {
  if (mysql_real_query(connection_, sql.data(), sql.size()) != 0) {
    // ADD_FAILURE marks the test as failed but does not end it, so the statements after this one
    // still run.
    ADD_FAILURE() << "statement failed: " << mysql_error(connection_) << "\n" << sql;
    return;
  }
  if (MYSQL_RES* result = mysql_store_result(connection_)) mysql_free_result(result);
}

std::string TestDatabase::scalar(const std::string& sql) const {
  if (mysql_real_query(connection_, sql.data(), sql.size()) != 0) {
    ADD_FAILURE() << "query failed: " << mysql_error(connection_) << "\n" << sql;
    return "<error>";
  }
  MYSQL_RES* result = mysql_store_result(connection_);
  if (result == nullptr) return "<no result>";
  MYSQL_ROW row = mysql_fetch_row(result);
  // The row points into the result, so its text is copied before the result is freed. The markers
  // in angle brackets tell a missing row from a NULL value.
  std::string value = row == nullptr ? "<no row>" : row[0] == nullptr ? "<null>" : row[0];
  mysql_free_result(result);
  return value;
}

MYSQL* TestDatabase::openConnection() const { return mustConnect(server_, name_); }

MYSQL* TestDatabase::openConnection(const oahost::ConnectOptions& server) const { return mustConnect(server, name_); }

void TestDatabase::waitUntilAppliedOn(const std::vector<oahost::ConnectOptions>& nodes) const {
  for (const oahost::ConnectOptions& node : nodes) {
    MYSQL* connection = mustConnect(node, name_);
    // With this set, a SELECT on a Galera node first waits until the node has caught up with the
    // cluster's writes. The count read next is thrown away; only the wait matters.
    mustRun(connection, "SET SESSION wsrep_sync_wait=1");
    mustRun(connection, "SELECT COUNT(*) FROM host_rights");
    mysql_close(connection);
  }
}

}  // namespace vote::testing
