// The host's connection across a restart of its server: the next call connects again with the
// host's character set and session settings, and the module's opening exports work again.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <string>

#include "oahost/app/HostDatabase.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/PrivateServer.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "tests/support/ShownWindows.h"
#include "text/Text.h"

namespace {

class PrivateServerSession : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(folder.isValid());
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
  }

  oahost::ConnectOptions options(const std::string& database) const {
    oahost::ConnectOptions o;
    o.socket = server.socket();
    o.user = server.user();
    o.database = database;
    return o;
  }

  void restart() {
    server.stop();
    std::string error;
    ASSERT_TRUE(server.start(error)) << error;
  }

  // Runs one statement on a connection of its own (as an administrator would).
  void administer(const std::string& sql) const {
    std::string error;
    MYSQL* admin = oahost::connect(options(""), error);
    ASSERT_NE(admin, nullptr) << error;
    EXPECT_TRUE(oahost::execute(admin, sql)) << mysql_error(admin);
    mysql_close(admin);
  }

  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
  // A short folder: the socket path must fit a unix socket address.
  QTemporaryDir folder{QDir::tempPath() + "/oarc-XXXXXX"};
  oahost::app::PrivateServer server{folder.path().toStdString()};
};

TEST_F(PrivateServerSession, NextCallAfterARestartReconnectsWithTheSessionSettings) {
  std::string error;
  MYSQL* mysql = oahost::app::openHostDatabase(options("oahost_reconnect"), oahost::app::DatabaseSetUp::kAlways, error);
  ASSERT_NE(mysql, nullptr) << error;
  const std::string settings =
      "SELECT CONCAT_WS('|', @@character_set_client, @@character_set_results, @@autocommit + 0, "
      "LOCATE('NO_BACKSLASH_ESCAPES', @@SESSION.sql_mode))";
  ASSERT_EQ(oahost::lookup(mysql, settings).value_or("failed"), "utf8mb4|utf8mb4|1|0");

  restart();
  // New sessions would now start without autocommit and with backslashes as plain characters:
  // the reconnected session must not take them.
  administer("SET GLOBAL autocommit = 0");
  administer("SET GLOBAL sql_mode = CONCAT(@@GLOBAL.sql_mode, ',NO_BACKSLASH_ESCAPES')");
  // The call that finds the connection lost may fail; the one after it works.
  oahost::lookup(mysql, "SELECT 1");
  EXPECT_EQ(oahost::lookup(mysql, settings).value_or("failed"), "utf8mb4|utf8mb4|1|0");
  EXPECT_EQ(oahost::lookup(mysql, "SELECT DATABASE()").value_or("failed"), "oahost_reconnect");
  // Autocommit holds: a row written here is seen by another connection at once.
  EXPECT_TRUE(oahost::execute(mysql, "UPDATE host_titles SET `标题`='重连之后' WHERE `菜单编号`=''"));
  MYSQL* other = oahost::connect(options("oahost_reconnect"), error);
  ASSERT_NE(other, nullptr) << error;
  EXPECT_EQ(oahost::lookup(other, "SELECT `标题` FROM host_titles WHERE `菜单编号`=''").value_or(""), "重连之后");
  mysql_close(other);
  mysql_close(mysql);
}

// A server that stops answering holds a call for a bounded time, not for as long as the
// socket waits; the bounds are the connection's own.
TEST_F(PrivateServerSession, ConnectionWaitsAreBoundedAndReconnectionIsOn) {
  std::string error;
  MYSQL* mysql = oahost::connect(options(""), error);
  ASSERT_NE(mysql, nullptr) << error;
  struct Wait {
    mysql_option option;
    unsigned expected;
  };
  for (const Wait& wait : {Wait{MYSQL_OPT_CONNECT_TIMEOUT, oahost::kConnectTimeoutSeconds},
                           Wait{MYSQL_OPT_READ_TIMEOUT, oahost::kReadTimeoutSeconds},
                           Wait{MYSQL_OPT_WRITE_TIMEOUT, oahost::kWriteTimeoutSeconds}}) {
    unsigned seconds = 0;
    ASSERT_EQ(mysql_get_option(mysql, wait.option, &seconds), 0);
    EXPECT_EQ(seconds, wait.expected);
    EXPECT_GT(seconds, 0u);
  }
  my_bool reconnect = 0;
  ASSERT_EQ(mysql_get_option(mysql, MYSQL_OPT_RECONNECT, &reconnect), 0);
  EXPECT_TRUE(reconnect);
  mysql_close(mysql);
}

TEST_F(PrivateServerSession, OpeningExportsWorkAgainAfterARestart) {
  std::string error;
  MYSQL* mysql = oahost::app::openHostDatabase(options("oahost_reopen"), oahost::app::DatabaseSetUp::kAlways, error);
  ASSERT_NE(mysql, nullptr) << error;
  oahost::app::ModuleLibrary module;
  ASSERT_TRUE(module.load(VOTE_MODULE_FILE, error)) << error;
  vote::testing::ShownWindows shown;
  const std::string employee = text::toGb18030("1001"), menu = text::toGb18030("077");
  const auto handle = reinterpret_cast<VoteHandle>(mysql);

  module.外部接口_投票管理(handle, employee.c_str(), menu.c_str());
  ASSERT_EQ(shown.shownCount("VoteManagerWindow"), 1);
  restart();
  oahost::lookup(mysql, "SELECT 1");  // may find the connection lost
  module.外部接口_投票管理(handle, employee.c_str(), menu.c_str());
  module.外部接口_最新投票(handle, employee.c_str(), menu.c_str(), 1);
  EXPECT_EQ(shown.shownCount("VoteManagerWindow"), 3);
  EXPECT_TRUE(shown.messageBoxes().empty()) << shown.messageBoxes().front().text;
  mysql_close(mysql);
}

}  // namespace
