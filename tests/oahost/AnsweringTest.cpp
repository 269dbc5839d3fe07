// Whether the database answers, on a server of the test's own: the back-off grows while the
// server stays away and ends with the first call it answers, and a session cut off by a read
// timeout is ended on the same server run, never after a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "host/Imports.h"
#include "oahost/core/Answering.h"
#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"
#include "tests/support/ThrowawayServer.h"

namespace {

using vote::testing::ThrowawayServer;

MYSQL* connectTo(const ThrowawayServer& server, unsigned readTimeout) {
  oahost::ConnectOptions options = server.address();
  options.readTimeoutSeconds = options.writeTimeoutSeconds = readTimeout;
  options.connectTimeoutSeconds = 2;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  EXPECT_NE(connection, nullptr) << error;
  return connection;
}

void waitForRetry(MYSQL* connection) {
  std::this_thread::sleep_for(std::chrono::milliseconds(oahost::answerState(connection).retryInMillis + 50));
}

TEST(Answering, TheBackOffGrowsWhileTheServerIsAwayAndEndsWhenItAnswers) {
  ThrowawayServer server;
  MYSQL* connection = connectTo(server, 20);
  ASSERT_TRUE(oahost::execute(connection, "SELECT 1"));
  EXPECT_TRUE(oahost::databaseAnswers(connection));
  server.stop();
  // Each failed attempt doubles the wait before the next: 1 s, 2 s, 4 s.
  for (const std::int64_t longest : {1000, 2000, 4000}) {
    EXPECT_FALSE(oahost::execute(connection, "SELECT 1"));
    const oahost::AnswerState state = oahost::answerState(connection);
    EXPECT_TRUE(state.outage);
    EXPECT_FALSE(state.answering);
    EXPECT_GT(state.retryInMillis, longest / 2);
    EXPECT_LE(state.retryInMillis, longest);
    // Meanwhile a call fails at once, without waiting on the server.
    const auto start = std::chrono::steady_clock::now();
    EXPECT_FALSE(oahost::execute(connection, "SELECT 1"));
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(200));
    waitForRetry(connection);
  }
  EXPECT_GE(oahost::answerState(connection).refusedCalls, 3);
  server.start();
  EXPECT_TRUE(oahost::execute(connection, "SELECT 1"));
  EXPECT_TRUE(oahost::databaseAnswers(connection));
  EXPECT_FALSE(oahost::answerState(connection).outage);
  oahost::disconnect(connection);
}

// A read that times out leaves its session on the server; it is ended from the new connection
// on the same server run, and left alone when the server restarted meanwhile (its thread id
// then names another session, or none).
TEST(Answering, ASessionCutOffByAReadTimeoutIsEndedOnTheSameServerRunOnly) {
  for (const bool restart : {false, true}) {
    ThrowawayServer server;
    // The host tells a server run by its uptime in whole seconds: one that has just started
    // cannot yet be told from one that restarted after the session began.
    std::this_thread::sleep_for(std::chrono::milliseconds(2100));
    MYSQL* connection = connectTo(server, 2);
    ASSERT_TRUE(oahost::execute(connection, "SELECT 1"));
    const std::int64_t before = oahost::endedSessions();
    // The statement goes on waiting on the server after the read gave up.
    EXPECT_FALSE(oahost::execute(connection, "SELECT SLEEP(30)")) << "the read timed out";
    if (restart) {
      server.stop();
      server.start();
    }
    waitForRetry(connection);
    EXPECT_TRUE(oahost::execute(connection, "SELECT 1"));
    EXPECT_EQ(oahost::endedSessions() - before, restart ? 0 : 1) << (restart ? "after a restart" : "same run");
    if (!restart) {
      // A killed statement leaves the process list once its thread notices, which a loaded
      // machine may delay; it must go well before its 30 s would have ended.
      std::optional<std::string> sleeping;
      const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      do {
        sleeping = oahost::lookup(
            connection, "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE INFO LIKE 'SELECT SLEEP(30)%'");
        if (sleeping == "0") break;
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
      } while (std::chrono::steady_clock::now() < deadline);
      EXPECT_EQ(sleeping.value_or("?"), "0") << "the waiting statement is gone";
    }
    oahost::disconnect(connection);
  }
}

// The server's time stays known while the server does not answer: the offset kept goes on.
TEST(Answering, TheServerTimeGoesOnFromTheClockKeptWhileTheServerIsAway) {
  ThrowawayServer server;
  MYSQL* connection = connectTo(server, 20);
  const VoteHandle handle = reinterpret_cast<VoteHandle>(connection);
  const std::string before = 外部接口_取服务器时间(handle);
  ASSERT_FALSE(before.empty());
  server.stop();
  EXPECT_FALSE(oahost::execute(connection, "SELECT 1"));
  std::this_thread::sleep_for(std::chrono::milliseconds(1100));  // the offset is no longer fresh
  const std::string during = 外部接口_取服务器时间(handle);
  EXPECT_FALSE(during.empty());
  EXPECT_GT(during, before);
  server.start();
  oahost::disconnect(connection);
}

}  // namespace
