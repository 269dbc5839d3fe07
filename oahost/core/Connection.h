// Opening a connection the way every part of the host expects it (utf8mb4, autocommit,
// backslash escapes on), and running a .sql file of statements on it.
#pragma once

#include <mysql.h>

#include <string>

namespace oahost {

struct ConnectOptions {
  std::string socket, host;
  unsigned port = 0;
  std::string user, password, database;
};

// A connected handle, or nullptr with error set. The password is used for the handshake only.
MYSQL* connect(const ConnectOptions& options, std::string& error);

// Runs the statements of a UTF-8 .sql file in order: a statement ends at a line whose last
// non-blank character is ";"; blank lines and lines starting with "--" are left out. Stops at
// the first error.
bool applySqlFile(MYSQL* connection, const std::string& path, std::string& error);

}  // namespace oahost
