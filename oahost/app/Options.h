// The host program's settings: the command line first, then the settings file
// (~/.config/oa-host/oa-host.ini, group [database]); the password only from the environment
// variable OA_HOST_PASSWORD, a password file or the settings file, never from the command line,
// and from a file only when its owner alone may read it.
#pragma once

#ifndef _WIN32
#include <QStringList>
#endif

#include <optional>
#include <string>
#include <vector>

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
  // The private server also listens on this loopback port (0: not), see PrivateServer.
  unsigned tcpPort = 0;
  // No window: keeps the private server for programs that reach it over TCP, until ended.
  bool serve = false;
};

// True when the employee logs in through the dialog: always on a configured server, where real
// accounts live; on the private demo server only without --employee.
inline bool logsInByDialog(const Options& options) { return options.configured || options.employee.empty(); }

// nullopt with message set for --help (exitCode 0) or a wrong command line (exitCode 2).
#ifndef _WIN32
std::optional<Options> parseOptions(const QStringList& arguments, std::string& message, int& exitCode);
#else
// The Windows host: the same options in UTF-8, the program's name first; the settings file is
// %APPDATA%\oa-host\oa-host.ini. It has no private server, so a server must be configured.
std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& message, int& exitCode);
#endif

}  // namespace oahost::app
