/*
 * Builds the SQL for the host's report pages, runs it through readAll, lookup and execute, and
 * turns the rows of text into structs. visibleBallots and visibleBallot share ballotsWhere, so
 * both apply one visibility filter; remindNonVoters builds on visibleBallot, membersOf and
 * serverNow before it calls the notification service. The list reads return nullopt for a failed
 * read and an empty list for no rows, while membersOf and namesOf return an empty map for both.
 */
#include "oahost/report/ReportStore.h"

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/report/HomeLists.h"
#include "text/Text.h"

namespace oahost::report {

namespace {

// ballotsWhere reads these columns by position, row[0] to row[9], so a column added or moved here
// must be added or moved there too.
constexpr const char* kBallotColumns =
    "b.id,b.`投票名称`,b.`投票发起人`,b.`投票类型`,b.`是否记名`,b.`接收部门`,b.`接收人员`,b.`起始时间`,b.`结束时间`,"
    "IFNULL(p.`投票人`,'')";

// The module's addressee filter, the LOCATE patterns enclosed in commas.
std::string visibleFilter(MYSQL* connection, const std::string& employee, const std::string& department) {
  // The commas make LOCATE match whole entries: ",12," is found in ",7,12,30," but not in
  // ",7,112,30,". A stored list therefore has to begin and end with a comma for its outer entries
  // to match. The outer parentheses keep the OR chain together when a caller appends an AND.
  return "(LOCATE(" + quoted(connection, "," + employee + ",") + ",b.`接收人员`)<>0 OR LOCATE(" +
         quoted(connection, "," + department + ",") +
         ",b.`接收部门`)<>0 OR b.`投票发起人`=" + quoted(connection, employee) + ")";
}

// more is appended to the filter as raw SQL, so it must be empty or start with " AND", with its
// values already quoted or numeric.
std::optional<std::vector<BallotFacts>> ballotsWhere(MYSQL* connection, const std::string& employee,
                                                     const std::string& more) {
  // The LEFT JOIN keeps a ballot that has no ballot_person row, and IFNULL makes its voter list
  // "". Several such rows for one ballot would list the ballot several times.
  const std::string sql = std::string("SELECT ") + kBallotColumns +
                          " FROM ballot_initiate b LEFT JOIN ballot_person p ON p.`关联id`=b.id WHERE " +
                          visibleFilter(connection, employee, departmentOf(connection, employee)) + more +
                          " ORDER BY b.id DESC";
  std::optional<Rows> rows = readAll(connection, sql);
  if (!rows) return std::nullopt;
  std::vector<BallotFacts> ballots;
  for (const std::vector<std::string>& row : rows->values) {
    BallotFacts ballot;
    ballot.id = text::toInteger(row[0]);
    ballot.title = row[1];
    ballot.initiator = row[2];
    ballot.type = row[3];
    ballot.named = row[4];
    ballot.departments = row[5];
    ballot.employees = row[6];
    ballot.opening = row[7];
    ballot.closing = row[8];
    ballot.ballotVoters = row[9];
    ballots.push_back(std::move(ballot));
  }
  return ballots;
}

// Gives the inside of an SQL IN list. No values give "", and MySQL rejects IN (), so membersOf and
// namesOf return before they would pass an empty list.
std::string inList(MYSQL* connection, const std::vector<std::string>& values) {
  std::string list;
  for (const std::string& value : values) list += (list.empty() ? "" : ",") + quoted(connection, value);
  return list;
}

}  // namespace

std::optional<std::vector<EmployeeChoice>> employees(MYSQL* connection) {
  std::optional<Rows> rows =
      readAll(connection,
              "SELECT f.`员工编号`,f.`姓名`,IFNULL(s.`类别名称`,'') FROM personnel_file f LEFT JOIN "
              "personmanage_sort s ON s.`类别编号`=f.`所属部门` ORDER BY f.`员工编号`,f.id");
  if (!rows) return std::nullopt;
  std::vector<EmployeeChoice> all;
  // Rows come sorted by number and then id, so repeats are neighbours and comparing with the last
  // kept entry is enough: of ids 3 and 9 with one number, only id 3 stays.
  for (const std::vector<std::string>& row : rows->values)
    if (all.empty() || all.back().number != row[0]) all.push_back({row[0], row[1], row[2]});
  return all;
}

std::optional<std::string> employeeName(MYSQL* connection, const std::string& employee) {
  return lookup(connection, "SELECT `姓名` FROM personnel_file WHERE `员工编号`=" + quoted(connection, employee) +
                                " ORDER BY id LIMIT 1");
}

std::string departmentOf(MYSQL* connection, const std::string& employee) {
  return lookup(connection, "SELECT `所属部门` FROM personnel_file WHERE `员工编号`=" + quoted(connection, employee) +
                                " ORDER BY id LIMIT 1")
      .value_or("");
}

std::optional<std::vector<BallotFacts>> visibleBallots(MYSQL* connection, const std::string& employee) {
  return ballotsWhere(connection, employee, "");
}

// A failed read, an unknown id and a ballot not listed for the employee all give nullopt, so a
// caller cannot tell them apart. A failed read of the options also gives nullopt rather than a
// ballot without options.
std::optional<BallotFacts> visibleBallot(MYSQL* connection, const std::string& employee, std::int32_t id) {
  std::optional<std::vector<BallotFacts>> found = ballotsWhere(connection, employee, " AND b.id=" + decimal(id));
  if (!found || found->empty()) return std::nullopt;
  BallotFacts ballot = found->front();
  std::optional<Rows> options = readAll(
      connection, "SELECT `选项序号`,`投票选项`,IFNULL(`投票人`,'') FROM ballot_poll WHERE `关联id`=" + decimal(id) +
                      " ORDER BY id");
  if (!options) return std::nullopt;
  for (const std::vector<std::string>& row : options->values) ballot.options.push_back({row[0], row[1], row[2]});
  return ballot;
}

// Groups employee numbers under their department code. A department without personnel rows gets no
// key, not an empty list.
DepartmentMembers membersOf(MYSQL* connection, const BallotFacts& ballot) {
  DepartmentMembers members;
  const std::vector<std::string> departments = text::entries(ballot.departments, ",");
  if (departments.empty()) return members;
  std::optional<Rows> rows =
      readAll(connection, "SELECT `所属部门`,`员工编号` FROM personnel_file WHERE `所属部门` IN (" +
                              inList(connection, departments) + ")");
  if (rows)
    for (const std::vector<std::string>& row : rows->values) members[row[0]].push_back(row[1]);
  return members;
}

std::map<std::string, std::string> namesOf(MYSQL* connection, const std::vector<std::string>& numbers) {
  std::map<std::string, std::string> names;
  if (numbers.empty()) return names;
  std::optional<Rows> rows = readAll(connection, "SELECT `员工编号`,`姓名` FROM personnel_file WHERE `员工编号` IN (" +
                                                     inList(connection, numbers) + ") ORDER BY id");
  // emplace leaves an existing key alone, so with the rows in id order the first personnel row
  // names the employee, the same row that employeeName picks.
  if (rows)
    for (const std::vector<std::string>& row : rows->values) names.emplace(row[0], row[1]);
  return names;
}

std::string serverNow(MYSQL* connection) { return lookup(connection, "SELECT NOW(3)").value_or(""); }

std::optional<std::string> configurationValue(MYSQL* connection, const std::string& section, const std::string& key) {
  std::optional<Rows> rows =
      readAll(connection, "SELECT `值` FROM host_config WHERE `节`=" + quoted(connection, section) +
                              " AND `键`=" + quoted(connection, key));
  if (!rows) return std::nullopt;
  return rows->values.empty() ? std::string() : rows->values[0][0];
}

bool storeConfiguration(MYSQL* connection, const std::string& section, const std::string& key,
                        const std::string& value) {
  const std::string where = " WHERE `节`=" + quoted(connection, section) + " AND `键`=" + quoted(connection, key);
  // Blank text counts as empty, so "  " deletes the row too; any other value is stored untrimmed.
  if (text::trim(value).empty()) return execute(connection, "DELETE FROM host_config" + where);
  // The update branch needs a unique key over `节` and `键`; without one, a second store would add a
  // row instead of replacing the value.
  return execute(connection, "INSERT INTO host_config (`节`,`键`,`值`) VALUES (" + quoted(connection, section) + "," +
                                 quoted(connection, key) + "," + quoted(connection, value) +
                                 ") ON DUPLICATE KEY UPDATE `值`=VALUES(`值`)");
}

std::optional<std::vector<Notification>> inbox(MYSQL* connection, const std::string& employee) {
  // The sender's name comes from a subquery with LIMIT 1, because a join would repeat the
  // notification for a sender with several personnel rows.
  std::optional<Rows> rows =
      readAll(connection,
              "SELECT n.id,n.`发送人`,IFNULL((SELECT f.`姓名` FROM personnel_file f WHERE f.`员工编号`=n.`发送人` "
              "ORDER BY f.id "
              "LIMIT 1),''),n.`标题`,n.`内容`,DATE_FORMAT(n.`通知时间`,'%Y-%m-%d %H:%i'),n.`投票id`,n.`已读` "
              "FROM host_notifications n WHERE n.`接收人`=" +
                  quoted(connection, employee) + " ORDER BY n.id DESC LIMIT 500");
  if (!rows) return std::nullopt;
  std::vector<Notification> all;
  for (const std::vector<std::string>& row : rows->values) {
    Notification notification;
    notification.id = static_cast<std::int64_t>(text::toNumber(row[0]));
    notification.sender = row[1];
    notification.senderName = row[2];
    notification.title = row[3];
    notification.content = row[4];
    notification.time = row[5];
    notification.ballotId = text::toInteger(row[6]);
    notification.read = row[7] != "0";
    all.push_back(std::move(notification));
  }
  return all;
}

// The recipient is part of the condition, so an id that belongs to another employee's notification
// matches no row.
bool markRead(MYSQL* connection, std::int64_t id, const std::string& employee) {
  return execute(connection, "UPDATE host_notifications SET `已读`=1 WHERE id=" + decimal(id) +
                                 " AND `接收人`=" + quoted(connection, employee));
}

// Each nullopt return sets reason first; when a number is returned, 0 included, reason stays as
// the caller passed it.
std::optional<int> remindNonVoters(VoteHandle mysql, const std::string& employee, std::int32_t id,
                                   std::string& reason) {
  MYSQL* connection = mysqlOf(mysql);
  std::optional<BallotFacts> ballot = visibleBallot(connection, employee, id);
  if (!ballot) {
    reason = "找不到这项投票。";
    return std::nullopt;
  }
  if (ballot->initiator != employee) {
    reason = "只有投票的发起人才能提醒未投票的人员。";
    return std::nullopt;
  }
  // The voting period is judged by the database server's clock, not this machine's; without a
  // server time no reminder goes out.
  const std::string now = serverNow(connection);
  if (now.empty() || !openOn(*ballot, text::toDateTime(now))) {
    reason = "这项投票不在投票期内，无需提醒。";
    return std::nullopt;
  }
  const std::vector<std::string> waiting = nonVoters(*ballot, membersOf(connection, *ballot));
  if (waiting.empty()) return 0;
  const std::string recipients = text::join(waiting, ",");
  const std::string title = "提醒：请参加投票“" + ballot->title + "”";
  const std::string content = "投票“" + ballot->title + "”将于 " + toMinute(ballot->closing) + " 截止，您还没有投票。";
  std::string gbSender = text::toGb18030(employee), gbRecipients = text::toGb18030(recipients),
              gbTitle = text::toGb18030(title), gbContent = text::toGb18030(content),
              gbModule = text::toGb18030(kModuleNumber), gbMenu = text::toGb18030(kMenuNumber);
  const std::string counted = "SELECT COUNT(*) FROM host_notifications WHERE `投票id`=" + decimal(id);
  // Success is read from the ballot's row count: 10 rows before and 13 after three reminders is a
  // success, 10 and 10 a failure. If neither count can be read, both are "" and the sending counts
  // as failed.
  const std::string before = lookup(connection, counted).value_or("");
  外部接口_通知(mysql, gbSender.c_str(), gbRecipients.c_str(), gbTitle.c_str(), gbContent.c_str(), gbModule.c_str(),
                gbMenu.c_str(), id);
  // The service reports its own failures and keeps all of a notification's rows or none.
  if (lookup(connection, counted).value_or("") == before) {
    reason = "提醒未能发送，请稍后再试。";
    return std::nullopt;
  }
  return static_cast<int>(waiting.size());
}

}  // namespace oahost::report
