// Hosts sharing the private server: each host process registers, the server keeps running
// while any of them lives, and the last one to leave stops it; a host killed with SIGKILL
// keeps it for nobody.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <memory>
#include <string>

#include "oahost/app/PrivateServer.h"
#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"

namespace {

// One host process, driven through its standard input.
class HostProcess {
 public:
  explicit HostProcess(const QString& folder) {
    process_.setProgram(SHARED_SERVER_HOST);
    process_.setArguments({folder});
    process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    process_.start();
  }
  ~HostProcess() {
    if (process_.state() == QProcess::NotRunning) return;
    process_.kill();
    process_.waitForFinished(10000);
  }

  // The next line the host prints, "" when it prints none within the wait.
  std::string line() {
    while (!process_.canReadLine())
      if (!process_.waitForReadyRead(60000)) return {};
    return process_.readLine().trimmed().toStdString();
  }
  std::string ask(const char* command) {
    process_.write(QByteArray(command) + "\n");
    return line();
  }
  // Ends like a closed window: the host leaves the server and exits.
  bool close() {
    std::string answer = ask("exit");
    return answer == "left" && process_.waitForFinished(60000) && process_.exitCode() == 0;
  }
  void kill() {
    process_.kill();
    process_.waitForFinished(10000);
  }

 private:
  QProcess process_;
};

class SharedServer : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_TRUE(folder.isValid()); }

  bool serverAnswers() const {
    oahost::ConnectOptions options;
    options.socket = observer.socket();
    options.user = observer.user();
    std::string error;
    MYSQL* connection = oahost::connect(options, error);
    if (connection == nullptr) return false;
    mysql_close(connection);
    return true;
  }
  bool serverProcessGone() const { return !QFile::exists(folder.path() + "/server.pid") && !serverAnswers(); }

  int argc = 1;
  char name[8] = "test";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  QTemporaryDir folder{QDir::tempPath() + "/oash-XXXXXX"};
  // Never started: it only reads the folder's registrations and finds the socket.
  oahost::app::PrivateServer observer{folder.path().toStdString()};
};

TEST_F(SharedServer, ClosingTheFirstKeepsTheSecondWorkingAndClosingBothStopsTheServer) {
  HostProcess first(folder.path());
  ASSERT_EQ(first.line(), "ready");
  HostProcess second(folder.path());
  ASSERT_EQ(second.line(), "ready");
  EXPECT_EQ(observer.hostCount(), 2);

  ASSERT_TRUE(first.close());
  EXPECT_EQ(observer.hostCount(), 1);
  EXPECT_TRUE(serverAnswers());
  EXPECT_EQ(second.ask("query"), "ok");

  ASSERT_TRUE(second.close());
  EXPECT_EQ(observer.hostCount(), 0);
  EXPECT_TRUE(serverProcessGone());
}

TEST_F(SharedServer, AKilledFirstHostKeepsTheServerForNobody) {
  HostProcess first(folder.path());
  ASSERT_EQ(first.line(), "ready");
  HostProcess second(folder.path());
  ASSERT_EQ(second.line(), "ready");

  first.kill();
  EXPECT_EQ(second.ask("query"), "ok");
  // The killed host's registration is found stale and cleared.
  EXPECT_EQ(observer.hostCount(), 1);
  EXPECT_EQ(QDir(folder.path() + "/hosts").entryList({"*.host"}, QDir::Files).size(), 1);

  ASSERT_TRUE(second.close());
  EXPECT_TRUE(serverProcessGone());
}

TEST_F(SharedServer, AHostStartedAfterAllOthersLeftStartsTheServerAgain) {
  {
    HostProcess first(folder.path());
    ASSERT_EQ(first.line(), "ready");
    first.kill();
  }
  // The server the killed host started is still up; the next host uses it and, leaving last,
  // stops it.
  HostProcess next(folder.path());
  ASSERT_EQ(next.line(), "ready");
  EXPECT_EQ(next.ask("query"), "ok");
  ASSERT_TRUE(next.close());
  EXPECT_TRUE(serverProcessGone());

  HostProcess again(folder.path());
  ASSERT_EQ(again.line(), "ready");
  EXPECT_EQ(again.ask("query"), "ok");
  ASSERT_TRUE(again.close());
}

}  // namespace
