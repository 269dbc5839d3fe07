// What an end-to-end test of the module needs around it: a database of its own with the host's
// tables, the host's testing interface reset, windows driven and message boxes answered, and a
// few rows of host data written by the test.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "tests/support/ShownWindows.h"
#include "tests/support/TestDatabase.h"

namespace vote::testing {

// A ballot row as the module stores it, its fields named and ordered as store::NewBallot's; id 0
// lets the database assign it.
struct BallotRow {
  std::int32_t id = 0;
  std::string 投票名称 = "年会地点";
  std::string 投票内容 = "请选择地点#";
  std::string 投票发起人 = "1009";
  std::string 投票发起时间 = "2026-12-01 08:00:00.000";
  std::string 投票类型 = "单选";
  std::string 是否记名 = "记名";
  std::string 接收部门;
  std::string 接收人员 = ",1001,";
  std::string 可否重复投票 = "重复";
  std::string 起始时间 = "2026-12-01 08:00:00.000";
  std::string 结束时间 = "2026-12-31 18:00:00.000";
};

class HostSession {
 public:
  HostSession();
  // The database on a server of the caller's choosing (a cluster node).
  explicit HostSession(const oahost::ConnectOptions& server);
  ~HostSession();

  TestDatabase& db() { return db_; }
  ShownWindows& windows() { return windows_; }
  std::intptr_t handle() const { return db_.handle(); }

  // Host data, all texts UTF-8.
  void grant(const std::string& employee, const std::string& menu, const std::string& rights);
  void employee(const std::string& number, const std::string& name, const std::string& department);
  void titles(const std::string& mainTitle, const std::string& menu, const std::string& subtitle);
  void configure(const std::string& section, const std::string& key, const std::string& value);

  // Module data: a ballot with its empty voter row, and one option of a ballot.
  std::int32_t ballot(const BallotRow& row);
  void option(std::int32_t ballotId, int number, const std::string& text, const std::string& voters = "");

  // Ends the host's connection from the server's side, as a network fault or a server restart
  // would, and returns once the server has closed it; the host's next call connects again.
  void dropConnection();

  // A text between single quotes, escaped for the test server.
  static std::string sqlText(const std::string& value);

  // A text as the host hands it to the module (GB18030), kept alive until the session ends.
  const char* gb(const std::string& utf8);

 private:
  TestDatabase db_;
  ShownWindows windows_;
  std::deque<std::string> texts_;  // stable addresses
};

// The codes of the messages shown through the host's message box, in order.
std::vector<std::string> messageCodes();
// The location codes of the journal's error-context reports, in order.
std::vector<std::string> reportedLocations();
// The SQL texts (UTF-8) sent through one of the host's query or statement services, in order.
std::vector<std::string> sentSql(const std::string& function);

}  // namespace vote::testing
