// The host program's settings: the command line first, then the settings file
// (~/.config/oa-host/oa-host.ini, group [database]); the password only from the environment
// variable OA_HOST_PASSWORD, a password file or the settings file, never from the command line,
// and from a file only when its owner alone may read it.
#pragma once

#include <QStringList>

#include <optional>
#include <string>

#include "oahost/core/Connection.h"

namespace oahost::app {

struct Options {
  // "" to ask in the log-in dialog.
  std::string employee;
  // True when a server was given (host, port or socket); otherwise the private server runs.
  bool configured = false;
  // The connection to a configured server; the database name also names the private one.
  ConnectOptions connection;
  // Create the tables and demo data in a configured database (safe to repeat).
  bool initialize = false;
  std::string dataFolder;  // the private server's folder
  std::string modulePath;
};

// True when the employee logs in through the dialog: always on a configured server, where real
// accounts live; on the private demo server only without --employee.
bool logsInByDialog(const Options& options);

// nullopt with message set for --help (exitCode 0) or a wrong command line (exitCode 2).
std::optional<Options> parseOptions(const QStringList& arguments, std::string& message, int& exitCode);

}  // namespace oahost::app
