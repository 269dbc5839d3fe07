// Opening a connection the way every part of the host expects it (utf8mb4, autocommit,
// backslash escapes on, bounded waits, reconnected when lost), and running a .sql file of
// statements on it.
#pragma once

#include <mysql.h>

#include <string>

namespace oahost {

// How long a connection waits for the server. A handshake takes milliseconds on a live server,
// so 5 s only bounds a reconnection to a server that has stopped answering. 20 s to read or
// write a reply is far more than any statement of the host or the module needs, even on a
// loaded server or a cluster node waiting to certify, while a server that stops answering in
// the middle of a call holds the window for 20 s, not for as long as the system's socket waits.
constexpr unsigned kConnectTimeoutSeconds = 5;
constexpr unsigned kReadTimeoutSeconds = 20;
constexpr unsigned kWriteTimeoutSeconds = 20;

struct ConnectOptions {
  std::string socket, host;
  unsigned port = 0;
  std::string user, password, database;
  // Shorter waits only for tests that hang a server on purpose.
  unsigned connectTimeoutSeconds = kConnectTimeoutSeconds;
  unsigned readTimeoutSeconds = kReadTimeoutSeconds;
  unsigned writeTimeoutSeconds = kWriteTimeoutSeconds;
};

// A connected handle, or nullptr with error set. The client library keeps the account for
// reconnecting: after the connection was lost (a server restart), the next call on the handle
// connects again with the same character set and session settings.
MYSQL* connect(const ConnectOptions& options, std::string& error);
// Closes a connection made by connect() and forgets what the host kept about it.
void disconnect(MYSQL* connection);

// Runs the statements of a UTF-8 .sql file in order: a statement ends at a line whose last
// non-blank character is ";"; blank lines and lines starting with "--" are left out. Stops at
// the first error.
bool applySqlFile(MYSQL* connection, const std::string& path, std::string& error);

}  // namespace oahost
