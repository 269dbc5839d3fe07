// The private server: created in its folder on first start, reused while running, stopped by
// whoever started it.
#include "oahost/app/PrivateServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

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

TEST(PrivateServer, RefusesAFolderTooLongForASocket) {
  oahost::app::PrivateServer server("/tmp/" + std::string(120, 'x'));
  std::string error;
  EXPECT_FALSE(server.start(error));
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
