#include "tests/support/TestDatabase.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <stdexcept>

#include "oahost/core/Connection.h"

namespace vote::testing {

namespace {

MYSQL* mustConnect(const std::string& database) {
  oahost::ConnectOptions options;
  options.socket = TestDatabase::socket();
  options.user = "root";
  options.database = database;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) throw std::runtime_error("cannot reach the test server: " + error);
  return connection;
}

void mustRun(MYSQL* connection, const std::string& sql) {
  if (mysql_real_query(connection, sql.data(), sql.size()) != 0)
    throw std::runtime_error("statement failed: " + std::string(mysql_error(connection)) + "\n" + sql);
  if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
}

}  // namespace

std::string TestDatabase::socket() {
  const char* value = std::getenv("VOTE_TEST_SOCKET");
  if (value == nullptr || *value == '\0')
    throw std::runtime_error("VOTE_TEST_SOCKET is not set: run the tests with scripts/test");
  return value;
}

TestDatabase::TestDatabase() {
  static std::atomic<int> counter{0};
  name_ = "t" + std::to_string(::getpid()) + "_" + std::to_string(counter++);
  MYSQL* admin = mustConnect("");
  mustRun(admin, "DROP DATABASE IF EXISTS `" + name_ + "`");
  mustRun(admin, "CREATE DATABASE `" + name_ + "` CHARACTER SET utf8mb4");
  mysql_close(admin);
  connection_ = mustConnect(name_);
  std::string error;
  for (const char* file : {VOTE_HOST_SCHEMA_FILE, VOTE_STORE_SCHEMA_FILE}) {
    if (!oahost::applySqlFile(connection_, file, error))
      throw std::runtime_error(std::string("schema ") + file + ": " + error);
  }
}

TestDatabase::~TestDatabase() {
  if (connection_ != nullptr) {
    mustRun(connection_, "DROP DATABASE IF EXISTS `" + name_ + "`");
    mysql_close(connection_);
  }
}

void TestDatabase::exec(const std::string& sql) const {
  if (mysql_real_query(connection_, sql.data(), sql.size()) != 0) {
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
  std::string value = row == nullptr ? "<no row>" : row[0] == nullptr ? "<null>" : row[0];
  mysql_free_result(result);
  return value;
}

MYSQL* TestDatabase::openConnection() const { return mustConnect(name_); }

}  // namespace vote::testing
