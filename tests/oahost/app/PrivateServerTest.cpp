// The private server: created in its folder on first start, reused while running, stopped by
// whoever started it.
#include "oahost/app/PrivateServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>

#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"

namespace {

// The first column of the query's first row on a connection of its own; nullopt when the
// server does not answer.
std::optional<std::string> ask(const oahost::app::PrivateServer& server, const std::string& sql) {
  oahost::ConnectOptions options;
  options.socket = server.socket();
  options.user = server.user();
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return std::nullopt;
  std::optional<std::string> value = oahost::lookup(connection, sql);
  mysql_close(connection);
  return value;
}

bool answers(const oahost::app::PrivateServer& server) { return ask(server, "SELECT 1").has_value(); }

// Runs one statement on the server's socket as its own account.
bool run(const oahost::app::PrivateServer& server, const std::string& sql) {
  oahost::ConnectOptions options;
  options.socket = server.socket();
  options.user = server.user();
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return false;
  const bool ok = oahost::execute(connection, sql);
  mysql_close(connection);
  return ok;
}

class PrivateServerFolder : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  // A short folder: the socket path must fit a unix socket address.
  QTemporaryDir folder{QDir::tempPath() + "/oaps-XXXXXX"};
};

TEST_F(PrivateServerFolder, StartsReusesAndStops) {
  oahost::app::PrivateServer first(folder.path().toStdString());
  std::string error;
  ASSERT_TRUE(first.start(error)) << error;
  EXPECT_TRUE(first.startedHere());
  EXPECT_TRUE(QDir(folder.path() + "/data/mysql").exists());
  EXPECT_TRUE(answers(first));
  // Temporary files stay in the folder, apart from those of other servers.
  EXPECT_EQ(ask(first, "SELECT TRIM(TRAILING '/' FROM @@tmpdir)").value_or(""), folder.path().toStdString() + "/tmp");

  {
    oahost::app::PrivateServer second(folder.path().toStdString());
    ASSERT_TRUE(second.start(error)) << error;
    EXPECT_FALSE(second.startedHere());
  }
  // The second one did not start the server, so it left it running.
  EXPECT_TRUE(answers(first));

  first.stop();
  EXPECT_FALSE(answers(first));
  QDateTime installed = QFileInfo(folder.path() + "/install.log").lastModified();

  // A later start finds the data folder and does not install it again.
  oahost::app::PrivateServer third(folder.path().toStdString());
  ASSERT_TRUE(third.start(error)) << error;
  EXPECT_TRUE(third.startedHere());
  EXPECT_TRUE(answers(third));
  EXPECT_EQ(QFileInfo(folder.path() + "/install.log").lastModified(), installed);
  third.stop();
}

// The server's environment as the kernel holds it, one NAME=value a line.
std::string environmentOf(const QString& pidFile) {
  std::ifstream pid(pidFile.toStdString());
  std::string number;
  pid >> number;
  std::ifstream environ("/proc/" + number + "/environ", std::ios::binary);
  std::stringstream all;
  all << environ.rdbuf();
  std::string lines = all.str();
  std::replace(lines.begin(), lines.end(), '\0', '\n');
  return lines;
}

TEST_F(PrivateServerFolder, ServerDoesNotInheritTheHostPassword) {
  ASSERT_EQ(setenv("OA_HOST_PASSWORD", "geheim-7f3a", 1), 0);
  ASSERT_EQ(setenv("OA_HOST_OTHER_SECRET", "geheim-9c1d", 1), 0);
  oahost::app::PrivateServer server(folder.path().toStdString());
  std::string error;
  const bool started = server.start(error);
  unsetenv("OA_HOST_PASSWORD");
  unsetenv("OA_HOST_OTHER_SECRET");
  ASSERT_TRUE(started) << error;
  const std::string environment = environmentOf(folder.path() + "/server.pid");
  server.stop();
  ASSERT_NE(environment.find("PATH="), std::string::npos) << environment;
  EXPECT_EQ(environment.find("geheim"), std::string::npos) << environment;
  EXPECT_EQ(environment.find("OA_HOST_PASSWORD"), std::string::npos) << environment;
}

// The server runs with the options every private server shares, from the file in its folder.
TEST_F(PrivateServerFolder, RunsWithTheSharedOptions) {
  oahost::app::PrivateServer server(folder.path().toStdString());
  std::string error;
  ASSERT_TRUE(server.start(error)) << error;
  EXPECT_TRUE(QFileInfo::exists(folder.path() + "/server.cnf"));
  EXPECT_EQ(ask(server,
                "SELECT CONCAT(@@character_set_server, ' ', @@skip_networking, ' ', @@max_connections, ' ', "
                "@@innodb_flush_log_at_trx_commit)")
                .value_or(""),
            "utf8mb4 ON 500 2");
  server.stop();
}

// A loopback port nobody listens on now.
unsigned freePort() {
  const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in address{};
  address.sin_family = AF_INET;
  address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof address;
  EXPECT_EQ(::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
  EXPECT_EQ(::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length), 0);
  ::close(probe);
  return ntohs(address.sin_port);
}

std::string firstLine(const std::string& path) {
  std::ifstream file(path);
  std::string line;
  std::getline(file, line);
  return line;
}

// CURRENT_USER() over TCP on the port, or the client's error.
std::string tcpUser(unsigned port, const std::string& user, const std::string& password) {
  oahost::ConnectOptions options;
  options.host = "127.0.0.1";
  options.port = port;
  options.user = user;
  options.password = password;
  options.database = "oa_host";
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return "refused: " + error;
  std::string current = oahost::lookup(connection, "SELECT CURRENT_USER()").value_or("");
  mysql_close(connection);
  return current;
}

TEST_F(PrivateServerFolder, ListensOnLoopbackForTheTcpAccountWithAPasswordOnlyTheUserMayRead) {
  const unsigned port = freePort();
  oahost::app::PrivateServer server(folder.path().toStdString());
  server.listenOnLoopback(port, "oa_host");
  std::string error;
  ASSERT_TRUE(server.start(error)) << error;
  ASSERT_TRUE(server.startedHere());
  ASSERT_TRUE(run(server, "CREATE DATABASE IF NOT EXISTS oa_host"));

  struct stat file {};
  ASSERT_EQ(::stat(server.tcpPasswordFile().c_str(), &file), 0) << server.tcpPasswordFile();
  EXPECT_EQ(file.st_mode & 07777, 0600u);
  EXPECT_EQ(file.st_uid, ::getuid());
  const std::string password = firstLine(server.tcpPasswordFile());
  EXPECT_EQ(password.size(), 32u);
  EXPECT_EQ(tcpUser(port, "oa_tcp", password), "oa_tcp@127.0.0.1");
  EXPECT_EQ(tcpUser(port, "oa_tcp", password + "x").rfind("refused: ", 0), 0u);
  // The server's own account answers on its socket only.
  EXPECT_EQ(tcpUser(port, server.user(), "").rfind("refused: ", 0), 0u);

  {
    // Another host of the folder uses the running server on the same port...
    oahost::app::PrivateServer same(folder.path().toStdString());
    same.listenOnLoopback(port, "oa_host");
    ASSERT_TRUE(same.start(error)) << error;
    EXPECT_FALSE(same.startedHere());
    // ...and one that wants another port is told that the server does not listen there.
    oahost::app::PrivateServer other(folder.path().toStdString());
    other.listenOnLoopback(freePort(), "oa_host");
    EXPECT_FALSE(other.start(error));
    EXPECT_NE(error.find("runs without TCP on port"), std::string::npos) << error;
  }
  server.stop();
  EXPECT_FALSE(QFileInfo::exists(QString::fromStdString(server.tcpPasswordFile())));

  // A new start, a new password; the old one is refused.
  ASSERT_TRUE(server.start(error)) << error;
  const std::string next = firstLine(server.tcpPasswordFile());
  EXPECT_NE(next, password);
  EXPECT_EQ(tcpUser(port, "oa_tcp", next), "oa_tcp@127.0.0.1");
  EXPECT_EQ(tcpUser(port, "oa_tcp", password).rfind("refused: ", 0), 0u);
  server.stop();
}

TEST(PrivateServer, RefusesAFolderTooLongForASocket) {
  oahost::app::PrivateServer server("/tmp/" + std::string(120, 'x'));
  std::string error;
  EXPECT_FALSE(server.start(error));
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
