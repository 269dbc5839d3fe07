/*
 * Opens the configured database as it stands, without creating or filling anything, and looks up
 * the employee. On success the open connection passes to the caller inside HostSession; on failure
 * error says why and no connection is left open.
 */
#include "oahost/app/HostConnection.h"

#include "oahost/app/HostDatabase.h"
#include "oahost/report/ReportStore.h"

namespace oahost::app {

std::optional<HostSession> openHostSession(const Options& options, std::string& error) {
  if (options.employee.empty()) {
    error = "no employee: give --employee <number>";
    return std::nullopt;
  }
  const ConnectOptions& connection = options.connection;
  std::string problem;
  MYSQL* mysql = openHostDatabase(connection, DatabaseSetUp::kNone, problem);
  if (mysql == nullptr) {
    error = "cannot open the database " + connection.database + ": " + problem;
    return std::nullopt;
  }
  std::optional<std::string> name = report::employeeName(mysql, options.employee);
  if (!name) {
    // No session will carry this connection to the caller, so it is closed here.
    mysql_close(mysql);
    error = "no employee " + options.employee + " in personnel_file";
    return std::nullopt;
  }
  // A socket replaces host and port in the text. Port 0 is shown as 3306, the MySQL default, so
  // host "localhost" gives "localhost:3306".
  const std::string server = connection.socket.empty()
                                 ? connection.host + ":" + std::to_string(connection.port ? connection.port : 3306)
                                 : connection.socket;
  return HostSession{mysql, options.employee, *name, "数据库：" + server + "/" + connection.database};
}

}  // namespace oahost::app
