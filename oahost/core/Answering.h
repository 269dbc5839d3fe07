// Whether the database answers: the one state the host keeps per connection about a dead, hung
// or restarted server. After a call fails on a timeout or a failed reconnection, further calls
// on that connection fail at once for a back-off that grows (1 s, 2 s, 4 s, … capped at 30 s)
// before the next attempt, so that a command whose first call waited out the read timeout does
// not wait again for each of its further calls. The host's services and its menu ask the same
// state: databaseAnswers() is the public query.
#pragma once

#include <mysql.h>

#include <cstdint>

namespace oahost {

// False while the connection is in its back-off (its last attempt failed on a timeout or a
// lost or failed connection); true otherwise, also for a connection never used yet.
bool databaseAnswers(MYSQL* connection);

struct AnswerState {
  bool answering = true;
  bool outage = false;             // the last attempt failed; lasts until a call succeeds again
  std::int64_t retryInMillis = 0;  // until the next attempt; 0 when one may be made now
  std::int64_t refusedCalls = 0;   // calls failed at once by the back-off since the outage began
};
AnswerState answerState(MYSQL* connection);

// Called by the host's services around every round trip on connection.
// False: the call fails at once, without touching the server. Otherwise the call may go on:
// after an outage this first checks the connection (reconnecting it), and once a connection
// to the same server instance is open again it ends the session that was cut off waiting, so
// a statement still waiting there is less likely to commit after its caller was told it
// failed.
bool mayCall(MYSQL* connection);
// After the round trip: a failure on a timeout or a lost connection starts or extends the
// back-off; success ends an outage.
void callEnded(MYSQL* connection, bool succeeded);

// True once after an outage began and after each later call refused by the back-off: what the
// host tells the user about (taken: the next call answers false until it happens again).
bool takeOutageNews(MYSQL* connection, bool& outageBegan);

// A connection closed by its owner; a new one at the same address starts afresh.
void forgetConnection(MYSQL* connection);

// For the tests: how many times the host ended a cut-off session on the server.
std::int64_t endedSessions();

}  // namespace oahost
