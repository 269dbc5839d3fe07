// The host's own MariaDB server for when none is configured: data in <folder>/data, a unix
// socket at <folder>/mysql.sock and no network. Every host that uses it registers itself in
// <folder>/hosts/ with a file it holds locked while it runs; the server runs in a session of
// its own, keeps running while any registered host lives, and the last host to leave stops it.
// A crashed host's lock goes with its process, so it keeps the server for nobody.
#pragma once

#include <QString>

#include <cstdint>
#include <string>

namespace oahost::app {

class PrivateServer {
 public:
  explicit PrivateServer(const std::string& folder);
  ~PrivateServer();
  PrivateServer(const PrivateServer&) = delete;
  PrivateServer& operator=(const PrivateServer&) = delete;

  // Registers this host, then reuses a running server or starts one, creating its data
  // folder on first start.
  bool start(std::string& error);
  // Leaves: unregisters this host and, when no other live host is registered, stops the server.
  void stop();

  std::string socket() const;
  // The account the private server knows: the unix user that created it.
  std::string user() const;
  bool startedHere() const { return startedHere_; }
  // Before start(): the server also listens on 127.0.0.1:port, for programs that reach it over
  // TCP only (the Windows host under Wine), as kTcpUser with a password generated at each start
  // of the server and written to tcpPasswordFile(), which only this user may read. A server
  // already running answers there or start() fails.
  void listenOnLoopback(unsigned port, const std::string& database);
  static constexpr const char* kTcpUser = "oa_tcp";
  std::string tcpPasswordFile() const;
  unsigned tcpPort() const { return tcpPort_; }
  // The live hosts registered now, this one included; registrations of ended hosts are removed.
  int hostCount() const;

 private:
  bool reachable() const;
  bool createTcpUser(std::string& error);
  bool tcpAnswers() const;
  bool installDataFolder(std::string& error);
  bool startServer(std::string& error);
  void shutDownServer();
  void unregister();
  QString temporaryFolder() const;
  QString hostsFolder() const;
  std::string folderLockPath() const;

  QString folder_;
  bool startedHere_ = false;
  int registration_ = -1;
  QString registrationPath_;
  unsigned tcpPort_ = 0;
  std::string tcpDatabase_;
};

}  // namespace oahost::app
