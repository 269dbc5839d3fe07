// The private server: created in its folder on first start, reused while running, stopped by
// whoever started it.
#include "oahost/app/PrivateServer.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"

namespace {

bool answers(const oahost::app::PrivateServer& server) {
  oahost::ConnectOptions options;
  options.socket = server.socket();
  options.user = server.user();
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return false;
  mysql_close(connection);
  return true;
}

std::string variable(const oahost::app::PrivateServer& server, const std::string& name) {
  oahost::ConnectOptions options;
  options.socket = server.socket();
  options.user = server.user();
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return "<" + error + ">";
  std::string value = oahost::lookup(connection, "SELECT @@" + name).value_or("<error>");
  mysql_close(connection);
  return value;
}

TEST(PrivateServer, StartsReusesAndStops) {
  int argc = 1;
  char name[] = "oa-host";
  char* argv[] = {name, nullptr};
  QCoreApplication application(argc, argv);
  // A short folder: the socket path must fit a unix socket address.
  QTemporaryDir folder(QDir::tempPath() + "/oaps-XXXXXX");
  ASSERT_TRUE(folder.isValid());

  oahost::app::PrivateServer first(folder.path().toStdString());
  std::string error;
  ASSERT_TRUE(first.start(error)) << error;
  EXPECT_TRUE(first.startedHere());
  EXPECT_TRUE(QDir(folder.path() + "/data/mysql").exists());
  EXPECT_TRUE(answers(first));
  // Its temporary tables stay in its folder, out of reach of other servers' start-up clean-up.
  EXPECT_EQ(variable(first, "tmpdir"), folder.path().toStdString() + "/tmp");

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

TEST(PrivateServer, RefusesAFolderTooLongForASocket) {
  oahost::app::PrivateServer server("/tmp/" + std::string(120, 'x'));
  std::string error;
  EXPECT_FALSE(server.start(error));
  EXPECT_NE(error.find("too long"), std::string::npos) << error;
}

}  // namespace
