// A database of the test's own on the server that scripts/test starts, with the reference
// host's schema, the module's schema and no rows. Dropped when the fixture ends.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>

namespace vote::testing {

class TestDatabase {
 public:
  TestDatabase();
  ~TestDatabase();
  TestDatabase(const TestDatabase&) = delete;
  TestDatabase& operator=(const TestDatabase&) = delete;

  MYSQL* connection() const { return connection_; }
  // The MySQL handle as the host hands it to the module.
  std::intptr_t handle() const { return reinterpret_cast<std::intptr_t>(connection_); }
  const std::string& name() const { return name_; }
  // The socket of the test server (VOTE_TEST_SOCKET).
  static std::string socket();

  // Runs one statement (UTF-8); fails the test on error.
  void exec(const std::string& sql) const;
  // First column of the first row, or "<null>" / "<no row>".
  std::string scalar(const std::string& sql) const;
  // Opens a further connection to this database (for a second process or client).
  MYSQL* openConnection() const;

 private:
  std::string name_;
  MYSQL* connection_ = nullptr;
};

}  // namespace vote::testing
