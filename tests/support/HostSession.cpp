/*
 * Writes the rows an end-to-end test needs straight into its own database, and reads back from the
 * host's journal what was called. The row helpers each build SQL in which the test's strings pass
 * through sqlText, and run it through db_. Both constructors end in the same setup, which resets
 * the host's testing state and turns a read of an unknown column into a test failure. The free
 * functions at the end pick one argument out of each journal entry of one host service, keeping
 * the journal's order.
 */
#include "tests/support/HostSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string_view>
#include <thread>

#include "oahost/testing/Testing.h"
#include "store/Columns.h"
#include "text/Text.h"

namespace vote::testing {

// Backslashes are doubled because MySQL by default reads them as escapes inside a literal, quotes
// because a single one would end it: a\b'c becomes 'a\\b''c'.
std::string HostSession::sqlText(const std::string& value) {
  return "'" + text::replaceAll(text::replaceAll(value, "\\", "\\\\"), "'", "''") + "'";
}

namespace {

// A read of the module by a column name that its result does not have fails the running test.
void failOnUnknownColumn(std::string_view column) {
  ADD_FAILURE() << "a result read for the column \"" << column << "\" has no such column";
}

// Called from the constructors' bodies, so db_ already exists when the host is reset.
void setUp() {
  oahost::testing::reset();
  store::unknownColumnHook = failOnUnknownColumn;
}

}  // namespace

HostSession::HostSession() { setUp(); }

HostSession::HostSession(const oahost::ConnectOptions& server) : db_(server) { setUp(); }

// The body runs before the members are destroyed, so the host is reset while the database and the
// texts handed out by gb() still exist.
HostSession::~HostSession() { oahost::testing::reset(); }

void HostSession::grant(const std::string& employee, const std::string& menu, const std::string& rights) {
  db_.exec("REPLACE INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES (" + sqlText(employee) + "," +
           sqlText(menu) + "," + sqlText(rights) + ")");
}

void HostSession::employee(const std::string& number, const std::string& name, const std::string& department) {
  db_.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES (" + sqlText(number) + "," +
           sqlText(name) + "," + sqlText(department) + ")");
}

// The main title is the row with the empty menu number; both rows go in with one statement.
void HostSession::titles(const std::string& mainTitle, const std::string& menu, const std::string& subtitle) {
  db_.exec("REPLACE INTO host_titles (`菜单编号`,`标题`) VALUES ('', " + sqlText(mainTitle) + "), (" + sqlText(menu) +
           "," + sqlText(subtitle) + ")");
}

std::int32_t HostSession::ballot(const BallotRow& b) {
  // NULL lets the database number the row; any other id is written as given.
  std::string values = b.id == 0 ? std::string("NULL") : std::to_string(b.id);
  // The order must match the column list below, since the values are joined by position alone.
  for (const std::string* value : {&b.投票名称, &b.投票内容, &b.投票发起人, &b.投票发起时间, &b.投票类型, &b.是否记名,
                                   &b.接收部门, &b.接收人员, &b.可否重复投票, &b.起始时间, &b.结束时间})
    values += "," + sqlText(*value);
  db_.exec(
      "INSERT INTO ballot_initiate "
      "(id,`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,`是否记名`,`接收部门`,"
      "`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) VALUES (" +
      values + ")");
  // Read before the next insert, which could change LAST_INSERT_ID. A given id is returned
  // directly, because MySQL does not report explicitly written ids there.
  const std::int32_t id = b.id != 0 ? b.id : std::stoi(db_.scalar("SELECT LAST_INSERT_ID()"));
  db_.exec("INSERT INTO ballot_person (`关联id`,`投票人`) VALUES (" + std::to_string(id) + ",'')");
  return id;
}

void HostSession::option(std::int32_t ballotId, int number, const std::string& text, const std::string& voters) {
  db_.exec("INSERT INTO ballot_poll (`投票选项`,`关联id`,`选项序号`,`投票人`) VALUES (" + sqlText(text) + "," +
           std::to_string(ballotId) + "," + std::to_string(number) + "," + sqlText(voters) + ")");
}

void HostSession::configure(const std::string& section, const std::string& key, const std::string& value) {
  db_.exec("REPLACE INTO host_config (`节`,`键`,`值`) VALUES (" + sqlText(section) + "," + sqlText(key) + "," +
           sqlText(value) + ")");
  // As an administrator's change the host is told of: the next reading sees it at once.
  oahost::testing::configurationChanged();
}

void HostSession::dropConnection() {
  // The thread id has to be taken while the connection still lives; the kill then comes from a
  // second connection, which survives to watch the first one go.
  const std::string thread = std::to_string(mysql_thread_id(db_.connection()));
  MYSQL* admin = db_.openConnection();
  EXPECT_EQ(mysql_query(admin, ("KILL CONNECTION " + thread).c_str()), 0) << mysql_error(admin);
  const std::string gone = "SELECT COUNT(*) FROM information_schema.PROCESSLIST WHERE ID=" + thread;
  // KILL only marks the thread, which ends a little later, so the process list is polled: at most
  // 500 times with 10 ms between, about five seconds of sleeping. A failing query ends the wait
  // too.
  for (int attempt = 0; attempt < 500; ++attempt) {
    if (mysql_query(admin, gone.c_str()) != 0) break;
    MYSQL_RES* result = mysql_store_result(admin);
    MYSQL_ROW row = result == nullptr ? nullptr : mysql_fetch_row(result);
    const bool closed = row != nullptr && row[0] != nullptr && std::string(row[0]) == "0";
    if (result != nullptr) mysql_free_result(result);
    if (closed) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  mysql_close(admin);
}

const char* HostSession::gb(const std::string& utf8) {
  // A deque does not move its elements on push_back, so earlier pointers stay good even for short
  // strings kept inside the string object itself.
  texts_.push_back(text::toGb18030(utf8));
  return texts_.back().c_str();
}

std::vector<std::string> messageCodes() {
  std::vector<std::string> codes;
  // Argument 1 holds the code; at() throws if a journal entry has fewer arguments.
  for (const auto& call : oahost::testing::journalOf("外部接口_信息框")) codes.push_back(call.arguments.at(1));
  return codes;
}

std::vector<std::string> reportedLocations() {
  std::vector<std::string> codes;
  for (const auto& call : oahost::testing::journalOf("外部接口_错误报告")) codes.push_back(call.arguments.at(0));
  return codes;
}

std::vector<std::string> sentSql(const std::string& function) {
  std::vector<std::string> sql;
  // Argument 0 is the connection handle, the SQL text follows it.
  for (const auto& call : oahost::testing::journalOf(function)) sql.push_back(call.arguments.at(1));
  return sql;
}

}  // namespace vote::testing
