// What a host does before its window opens, without widgets: the connection to the configured
// server and the employee who works with the host. The Windows host, which has no private
// server and no log-in dialog, starts with this.
#pragma once

#include <mysql.h>

#include <optional>
#include <string>

#include "oahost/app/Options.h"

namespace oahost::app {

struct HostSession {
  MYSQL* mysql = nullptr;  // the caller closes it
  std::string employee, employeeName;
  std::string databaseText;  // for the status bar: "数据库：host:port/database"
};

// The session on the configured server for the employee of the command line, or nullopt with
// error set (no password in it): the server does not answer, no employee was given, or the
// employee has no personnel row.
std::optional<HostSession> openHostSession(const Options& options, std::string& error);

}  // namespace oahost::app
