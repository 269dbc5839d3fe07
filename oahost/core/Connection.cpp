#include "oahost/core/Connection.h"

#include "oahost/core/Answering.h"

#include <fstream>
#include <sstream>

namespace oahost {

namespace {

std::string rightTrimmed(const std::string& line) {
  std::size_t end = line.find_last_not_of(" \t\r\n");
  return end == std::string::npos ? std::string() : line.substr(0, end + 1);
}

bool isCommentOrBlank(const std::string& line) {
  std::size_t start = line.find_first_not_of(" \t\r\n");
  return start == std::string::npos || line.compare(start, 2, "--") == 0;
}

bool run(MYSQL* connection, const std::string& statement, std::string& error) {
  if (mysql_real_query(connection, statement.data(), statement.size()) != 0) {
    error = mysql_error(connection) + std::string(" in: ") + statement.substr(0, 200);
    return false;
  }
  do {
    if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
  } while (mysql_next_result(connection) == 0);
  return true;
}

}  // namespace

MYSQL* connect(const ConnectOptions& options, std::string& error) {
  MYSQL* connection = mysql_init(nullptr);
  if (connection == nullptr) {
    error = "out of memory";
    return nullptr;
  }
  // The character set goes through the client library so that it knows it; a SET NAMES
  // statement would leave the library escaping for the wrong set.
  mysql_options(connection, MYSQL_SET_CHARSET_NAME, "utf8mb4");
  // The session settings are init commands, so that a reconnection applies them again.
  mysql_options(connection, MYSQL_INIT_COMMAND,
                "SET SESSION sql_mode = REPLACE(@@SESSION.sql_mode, 'NO_BACKSLASH_ESCAPES', '')");
  mysql_options(connection, MYSQL_INIT_COMMAND, "SET SESSION autocommit = 1");
  const unsigned connectSeconds = options.connectTimeoutSeconds, readSeconds = options.readTimeoutSeconds,
                 writeSeconds = options.writeTimeoutSeconds;
  mysql_options(connection, MYSQL_OPT_CONNECT_TIMEOUT, &connectSeconds);
  mysql_options(connection, MYSQL_OPT_READ_TIMEOUT, &readSeconds);
  mysql_options(connection, MYSQL_OPT_WRITE_TIMEOUT, &writeSeconds);
  // A lost connection (a server restart) is opened again by the next call on the handle, with
  // the same character set, init commands and account; a call whose statement could not even
  // be sent reconnects at once. A statement sent before the loss is never sent twice.
  const my_bool reconnect = 1;
  mysql_options(connection, MYSQL_OPT_RECONNECT, &reconnect);
  auto orNull = [](const std::string& s) { return s.empty() ? nullptr : s.c_str(); };
  if (mysql_real_connect(connection, orNull(options.host), orNull(options.user), orNull(options.password),
                         orNull(options.database), options.port, orNull(options.socket), 0) == nullptr) {
    error = mysql_error(connection);
    mysql_close(connection);
    return nullptr;
  }
  return connection;
}

void disconnect(MYSQL* connection) {
  if (connection == nullptr) return;
  forgetConnection(connection);
  mysql_close(connection);
}

bool applySqlFile(MYSQL* connection, const std::string& path, std::string& error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    error = "cannot read " + path;
    return false;
  }
  std::string line, statement;
  while (std::getline(in, line)) {
    if (isCommentOrBlank(line)) continue;
    statement += line;
    statement += '\n';
    std::string trimmed = rightTrimmed(line);
    if (!trimmed.empty() && trimmed.back() == ';') {
      if (!run(connection, statement, error)) return false;
      statement.clear();
    }
  }
  if (!rightTrimmed(statement).empty() && !run(connection, statement, error)) return false;
  return true;
}

}  // namespace oahost
