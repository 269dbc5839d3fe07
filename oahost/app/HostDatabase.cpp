/*
 * Connects to the host's database after creating it if the set-up mode allows. Creation uses a
 * short-lived connection of its own; the SQL files then run on the connection that is returned.
 * The created flag links the two steps: it decides whether demo data is loaded and whether a
 * failure drops the database.
 */
#include "oahost/app/HostDatabase.h"

#include "oahost/core/Service.h"

namespace oahost::app {

namespace {

// Quotes a name for use as an SQL identifier by doubling its backticks: a`b becomes `a``b`.
std::string identifier(const std::string& name) {
  std::string quotedName = "`";
  for (char c : name) quotedName += c == '`' ? std::string("``") : std::string(1, c);
  return quotedName + "`";
}

// True when the database had to be created.
bool createWhenMissing(const ConnectOptions& options, bool& created, std::string& error) {
  ConnectOptions server = options;
  // Connecting with the name still set would fail while the database does not exist.
  server.database.clear();
  MYSQL* connection = connect(server, error);
  if (connection == nullptr) return false;
  created = !lookup(connection, "SELECT SCHEMA_NAME FROM information_schema.SCHEMATA WHERE SCHEMA_NAME=" +
                                    quoted(connection, options.database))
                 .has_value();
  // An existing database skips the CREATE and counts as success.
  bool ok = !created || execute(connection, "CREATE DATABASE " + identifier(options.database) +
                                                " CHARACTER SET utf8mb4 COLLATE utf8mb4_general_ci");
  // The message belongs to the connection, so it must be read before the close.
  if (!ok) error = mysql_error(connection);
  mysql_close(connection);
  return ok;
}

}  // namespace

MYSQL* openHostDatabase(const ConnectOptions& options, DatabaseSetUp setUp, std::string& error) {
  bool created = false;
  if (setUp != DatabaseSetUp::kNone && !createWhenMissing(options, created, error)) return nullptr;
  MYSQL* connection = connect(options, error);
  if (connection == nullptr || setUp == DatabaseSetUp::kNone) return connection;
  std::vector<std::string> files{OAHOST_HOST_SCHEMA_FILE, OAHOST_STORE_SCHEMA_FILE};
  // Demo data comes after both schema files. With kWhenCreated an existing database gets only the
  // schemas, so its rows are not filled in again.
  if (created || setUp == DatabaseSetUp::kAlways) files.push_back(OAHOST_DEMO_FILE);
  for (const std::string& file : files) {
    if (!applySqlFile(connection, file, error)) {
      error = file + ": " + error;
      // A half-filled new database would pass for a filled one at the next start.
      if (created) execute(connection, "DROP DATABASE " + identifier(options.database));
      mysql_close(connection);
      return nullptr;
    }
  }
  return connection;
}

}  // namespace oahost::app
