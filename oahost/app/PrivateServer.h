// The host's own MariaDB server for when none is configured: data in <folder>/data, a unix
// socket at <folder>/mysql.sock and no network. A server already running on that socket is
// reused and left running; one started here is stopped by stop() or the destructor.
#pragma once

#include <QProcess>
#include <QString>

#include <string>

namespace oahost::app {

class PrivateServer {
 public:
  explicit PrivateServer(const std::string& folder);
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Reuses a running server or starts one, creating its data folder on first start.
  bool start(std::string& error);
  void stop();

  std::string socket() const;
  // The account the private server knows: the unix user that created it.
  std::string user() const;
  bool startedHere() const { return startedHere_; }

 private:
  bool reachable() const;
  bool installDataFolder(std::string& error);
  QString temporaryFolder() const;

  QString folder_;
  QProcess server_;
  bool startedHere_ = false;
};

}  // namespace oahost::app
