#include "oahost/core/Answering.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace oahost {

namespace {

using Steady = std::chrono::steady_clock;

// The first retry comes after 1 s, which catches a server restart (ours takes well under a
// second); each failed retry costs at most one connect timeout, so doubling keeps a dead
// server's cost to a few seconds a minute; 30 s is the longest a server that is back again
// stays unused, and a command in the back-off fails at once.
constexpr std::int64_t kFirstBackOffMillis = 1000;
constexpr std::int64_t kLongestBackOffMillis = 30000;
// A server whose uptime reaches back this much before a session was first seen ran it.
constexpr std::int64_t kUptimeSlackSeconds = 1;

struct Kept {
  bool outage = false;
  int failures = 0;
  Steady::time_point retryAt{};
  std::int64_t refused = 0;
  bool newsOutage = false, newsRefused = false;
  unsigned long thread = 0;  // the session of the last call, and when it was first seen
  Steady::time_point threadSeen{};
  unsigned long cutOff = 0;  // a session left waiting on the server by a read that timed out
  Steady::time_point cutOffSeen{};
};

std::mutex& mutex() {
  static std::mutex instance;
  return instance;
}

std::unordered_map<MYSQL*, Kept>& kept() {
  static std::unordered_map<MYSQL*, Kept> instance;
  return instance;
}

std::atomic<std::int64_t> ended{0};

// Errors of the connection itself, not of a statement: no server reached, or the reply lost
// (a read timeout, a crash or restart in the middle of a call).
bool isConnectionError(unsigned code) {
  return code == 2002 || code == 2003 || code == 2006 || code == 2013 || code == 2055;
}
constexpr unsigned kLostDuringQuery = 2013;

// The server's uptime in seconds; -1 when it cannot be read.
std::int64_t uptimeSeconds(MYSQL* connection) {
  static constexpr std::string_view kUptime =
      "SELECT VARIABLE_VALUE FROM information_schema.GLOBAL_STATUS WHERE VARIABLE_NAME='UPTIME'";
  std::int64_t seconds = -1;
  if (mysql_real_query(connection, kUptime.data(), kUptime.size()) != 0) return seconds;
  if (MYSQL_RES* result = mysql_store_result(connection)) {
    if (MYSQL_ROW row = mysql_fetch_row(result); row != nullptr && row[0] != nullptr) seconds = std::atoll(row[0]);
    mysql_free_result(result);
  }
  return seconds;
}

std::int64_t backOffMillis(int failures) {
  std::int64_t millis = kFirstBackOffMillis;
  for (int i = 1; i < failures && millis < kLongestBackOffMillis; ++i) millis *= 2;
  return std::min(millis, kLongestBackOffMillis);
}

void noteFailure(Kept& k, unsigned code, unsigned long thread) {
  ++k.failures;
  k.retryAt = Steady::now() + std::chrono::milliseconds(backOffMillis(k.failures));
  if (!k.outage) {
    k.outage = true;
    k.newsOutage = true;
    k.refused = 0;
  }
  if (code == kLostDuringQuery && thread != 0 && thread == k.thread && k.cutOff == 0) {
    k.cutOff = thread;
    k.cutOffSeen = k.threadSeen;
  }
}

}  // namespace

bool databaseAnswers(MYSQL* connection) { return answerState(connection).answering; }

AnswerState answerState(MYSQL* connection) {
  std::lock_guard<std::mutex> lock(mutex());
  AnswerState state;
  const auto found = kept().find(connection);
  if (found == kept().end()) return state;
  const Kept& k = found->second;
  state.outage = k.outage;
  state.refusedCalls = k.refused;
  if (k.outage) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(k.retryAt - Steady::now()).count();
    state.retryInMillis = std::max<std::int64_t>(left, 0);
    state.answering = state.retryInMillis == 0;
  }
  return state;
}

bool mayCall(MYSQL* connection) {
  if (connection == nullptr) return false;
  bool check = false;
  unsigned long known = 0;
  {
    std::lock_guard<std::mutex> lock(mutex());
    Kept& k = kept()[connection];
    if (k.outage && Steady::now() < k.retryAt) {
      ++k.refused;
      k.newsRefused = true;
      return false;
    }
    check = k.outage;
    known = k.thread;
  }
  // The next attempt after an outage: the connection is checked (and opened again) first, so
  // that a cut-off session is ended before this call's statement runs.
  if (check && mysql_ping(connection) != 0) {
    const unsigned code = mysql_errno(connection);
    std::lock_guard<std::mutex> lock(mutex());
    Kept& k = kept()[connection];
    if (isConnectionError(code)) {
      noteFailure(k, code, 0);
    } else {
      k.retryAt = Steady::now() + std::chrono::milliseconds(backOffMillis(++k.failures));
    }
    return false;
  }
  if (check) {
    // The server answers again.
    std::lock_guard<std::mutex> lock(mutex());
    Kept& k = kept()[connection];
    k.outage = false;
    k.failures = 0;
    k.newsOutage = k.newsRefused = false;
  }
  const unsigned long thread = mysql_thread_id(connection);
  if (thread == known) {
    // The same session answers again: nothing was cut off.
    std::lock_guard<std::mutex> lock(mutex());
    Kept& k = kept()[connection];
    if (k.cutOff == thread) k.cutOff = 0;
    return true;
  }
  // A new session (the first call, or after a reconnection). The handle reconnects to the
  // address it was opened for, so the session cut off before ran on this same server (node)
  // unless the server restarted since: its uptime then no longer reaches back to when that
  // session was seen. A thread id names someone else's session after a restart (or on
  // another node), so it is ended only when the uptime shows the same run.
  unsigned long cutOff = 0;
  Steady::time_point cutOffSeen{};
  {
    std::lock_guard<std::mutex> lock(mutex());
    Kept& k = kept()[connection];
    k.thread = thread;
    k.threadSeen = Steady::now();
    if (k.cutOff != 0 && k.cutOff != thread) {
      cutOff = k.cutOff;
      cutOffSeen = k.cutOffSeen;
    }
    k.cutOff = 0;
  }
  if (cutOff == 0) return true;
  const std::int64_t since = std::chrono::duration_cast<std::chrono::seconds>(Steady::now() - cutOffSeen).count();
  const std::int64_t uptime = uptimeSeconds(connection);
  if (uptime >= 0 && uptime >= since + kUptimeSlackSeconds) {
    const std::string kill = "KILL CONNECTION " + std::to_string(cutOff);
    if (mysql_real_query(connection, kill.data(), kill.size()) == 0) ++ended;
  }
  return true;
}

void callEnded(MYSQL* connection, bool succeeded) {
  if (connection == nullptr) return;
  const unsigned code = succeeded ? 0 : mysql_errno(connection);
  if (!succeeded && !isConnectionError(code)) return;
  const unsigned long thread = mysql_thread_id(connection);
  std::lock_guard<std::mutex> lock(mutex());
  Kept& k = kept()[connection];
  if (succeeded) {
    k.outage = false;
    k.failures = 0;
    k.newsOutage = k.newsRefused = false;
    return;
  }
  noteFailure(k, code, thread);
}

bool takeOutageNews(MYSQL* connection, bool& outageBegan) {
  std::lock_guard<std::mutex> lock(mutex());
  const auto found = kept().find(connection);
  if (found == kept().end()) return false;
  Kept& k = found->second;
  outageBegan = k.newsOutage;
  const bool news = k.newsOutage || k.newsRefused;
  k.newsOutage = k.newsRefused = false;
  return news;
}

void forgetConnection(MYSQL* connection) {
  std::lock_guard<std::mutex> lock(mutex());
  kept().erase(connection);
}

std::int64_t endedSessions() { return ended.load(); }

}  // namespace oahost
