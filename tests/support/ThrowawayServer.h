// A MariaDB server of one test's own, in a temporary folder, reached by a unix socket: for the
// tests that stop or kill the server in the middle of a call, which the shared test server
// must survive. Started again on the same data, it recovers what was committed.
#pragma once

#include <sys/types.h>

#include <string>

#include "oahost/core/Connection.h"

namespace vote::testing {

class ThrowawayServer {
 public:
  ThrowawayServer();  // creates the data folder and starts the server
  ~ThrowawayServer();
  ThrowawayServer(const ThrowawayServer&) = delete;
  ThrowawayServer& operator=(const ThrowawayServer&) = delete;

  oahost::ConnectOptions address() const;
  void start();
  // An orderly shutdown, as an administrator would do it; returns once the server has exited.
  void stop();
  // SIGKILL, as a crash would end it; returns once the server has exited.
  void kill();
  // SIGSTOP and SIGCONT: a server that hangs, holding its connections open, and runs on.
  void pause();
  void resume();
  bool running() const { return pid_ > 0; }

  // Stops (or kills) the server just before the host next sends SQL containing sqlSubstring.
  void goAwayBeforeSending(const std::string& sqlSubstring, bool kill);
  // Pauses the server just before the host next sends SQL containing sqlSubstring.
  void pauseBeforeSending(const std::string& sqlSubstring);
  // Stops and starts the server again just before the host next sends SQL containing
  // sqlSubstring: the host's connection then meets a new server run.
  void restartBeforeSending(const std::string& sqlSubstring);
  // The first column of the first row of sql in database, read once the server runs again
  // (started anew where needed) through a connection of its own; "<none>" without a row.
  std::string valueAfterRestart(const std::string& database, const std::string& sql);

 private:
  std::string folder_;
  std::string options_;  // its server.cnf
  pid_t pid_ = 0;
  bool paused_ = false;
  void waitForExit();
};

}  // namespace vote::testing
