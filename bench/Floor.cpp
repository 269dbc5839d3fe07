/*
 * Runs the SQL behind each benchmarked operation directly on the caller's connection. The
 * functions do not call one another: each sends its own statements and returns a number, not the
 * rows. Only openList() keeps state between calls, namely the connection and the moment of its
 * last host reads. The ballots publish() stores fit the others: their recipient lists are enclosed
 * in commas, which openList() searches for, and they have the voter row that castVote() reads and
 * locks.
 */
#include "bench/Floor.h"

#include <chrono>
#include <cstdlib>
#include <string_view>
#include <unordered_map>

#include "bench/Seed.h"
#include "bench/Sql.h"

namespace bench::floor {

namespace {

// The pieces are views into the caller's text, which has to outlive them. Empty pieces are kept,
// so "a,,b" gives "a", "" and "b", while an empty list gives no piece at all: an option without
// voters has no names to look up.
std::vector<std::string_view> splitAtCommas(std::string_view list) {
  std::vector<std::string_view> pieces;
  if (list.empty()) return pieces;
  std::size_t start = 0;
  for (std::size_t comma; (comma = list.find(',', start)) != std::string_view::npos; start = comma + 1)
    pieces.push_back(list.substr(start, comma - start));
  // What follows the last comma, or the whole list when it has none.
  pieces.push_back(list.substr(start));
  return pieces;
}

}  // namespace

std::int64_t openList(MYSQL* c) {
  const std::string employee(kEmployee);
  // Every statement the module's opening sends: the permission gate, the details with nothing
  // selected, the employee's file (for the department) and the list, and the host's reads below.
  const std::string rights =
      scalar(c, "SELECT `权限` FROM host_rights WHERE `员工编号`='" + employee + "' AND `菜单编号`='" + kMenu + "'");
  const auto noDetails = rows(c, "select * from ballot_initiate where `id`=0");
  const auto noOptions = rows(c, "select * from ballot_poll where `关联id`=0");
  const auto file = rows(c, "select * from `personnel_file` where `员工编号`='" + employee + "'");
  // id, number, name, department
  const std::string department = file.empty() ? std::string() : file[0].at(3);
  // The host reads the titles once for a connection, and asks again what it keeps for a second
  // (the configuration the window reads, the server's clock) when that second is over; so does
  // the floor.
  static MYSQL* titled = nullptr;
  static MYSQL* dated = nullptr;
  // The titles are tied to the connection pointer, so a second opening on the same connection
  // skips both statements.
  if (titled != c) {
    rows(c, "SELECT `标题` FROM host_titles WHERE `菜单编号`=''");
    rows(c, std::string("SELECT `标题` FROM host_titles WHERE `菜单编号`='") + kMenu + "'");
    titled = c;
  }
  static std::string today;
  static auto asked = std::chrono::steady_clock::time_point();
  // A new connection asks at once, whatever the age of the last answers; the same one asks again
  // only after a full second.
  if (dated != c || std::chrono::steady_clock::now() - asked >= std::chrono::seconds(1)) {
    std::string keys, matches;
    for (const char* key : {"界面图片是否存在", "界面图片存在高度", "工具条列表方式", "工具条高度", "工具条是否存在",
                            "查询分组框是否存在", "是否显示最小化", "是否显示恢复", "是否显示最大化", "树型框是否存在",
                            "树型框存在宽度"}) {
      // Each key adds one comparison column and one member of the IN list. Two keys A and B give
      // `键`='A',`键`='B' as columns and 'A','B' as the list, so each row tells by its 1 which key
      // its value belongs to.
      matches += std::string(",`键`='") + key + "'";
      keys += std::string(keys.empty() ? "'" : ",'") + key + "'";
    }
    rows(c, "SELECT `值`" + matches + " FROM host_config WHERE `节`='009' AND `键` IN (" + keys + ")");
    rows(c, "SELECT `值`,`键`='一超一办高度' FROM host_config WHERE `节`='010' AND `键` IN ('一超一办高度')");
    today = scalar(c, "SELECT CURDATE()");
    // Taken after the reads, so the second runs from when the answers arrived.
    asked = std::chrono::steady_clock::now();
    dated = c;
  }
  struct Entry {
    std::string title;
    std::int32_t id;
    bool open;
  };
  std::vector<Entry> entries;
  // The module's statement text is fixed; the floor asks for the same rows and takes the three
  // values an entry needs as they arrive: id first, title second, closing time last.
  eachRow(c,
          "select DISTINCT `ballot_initiate`.* from `ballot_initiate` where LOCATE('," + employee +
              ",',`接收人员`)<>0 or LOCATE('," + department + ",',`接收部门`)<>0 or `投票发起人`='" + employee + "'",
          [&](MYSQL_ROW row, const unsigned long* lengths) {
            // The index relies on the column order of ballot_initiate, since the statement selects
            // all its columns.
            const std::string_view closing(row[11], lengths[11]);
            // Only the first ten characters, the date, are compared. Year-month-day text sorts as
            // the dates do, so a ballot closing today still counts as open, whatever its time of
            // day.
            entries.push_back({std::string(row[1], lengths[1]), static_cast<std::int32_t>(std::atol(row[0])),
                               closing.compare(0, 10, today) >= 0});
          });
  return static_cast<std::int64_t>(entries.size() + (rights.empty() ? 0 : 1) + noDetails.size() + noOptions.size());
}

std::int64_t selectBallot(MYSQL* c, std::int32_t ballot) {
  const std::string id = std::to_string(ballot);
  // The left join keeps the ballot even when its initiator has no personnel row. Ordering by p.id
  // with LIMIT 1 takes the first row of a number that occurs twice.
  const auto details = rows(c,
                            "SELECT b.*, p.`姓名` FROM ballot_initiate b LEFT JOIN personnel_file p "
                            "ON p.`员工编号` = b.`投票发起人` WHERE b.id = " +
                                id + " ORDER BY p.id LIMIT 1");
  const auto options = rows(c, "SELECT `选项序号`,`投票选项` FROM ballot_poll WHERE `关联id` = " + id);
  // One ballot row plus its options: a ballot with four options gives 5, an unknown ballot 0.
  return static_cast<std::int64_t>(details.size() + options.size());
}

std::int64_t castVote(MYSQL* c, std::int32_t ballot, int option) {
  const std::string id = std::to_string(ballot), voter = "'" + std::string(kEmployee) + "'";
  // The vote's rows change together or not at all, as they must when many vote at once: one
  // transaction holding the ballot's voter row from the check to the commit.
  exec(c, "START TRANSACTION");
  const auto checks = rows(c,
                           "SELECT b.`可否重复投票`, b.`结束时间` >= CURDATE(), v.`投票人` FROM ballot_initiate b "
                           "JOIN ballot_person v ON v.`关联id` = b.id WHERE b.id = " +
                               id + " FOR UPDATE");
  // The second column is the server's own comparison of the closing time with its date, "1" while
  // the ballot is open. No row comes back when the ballot or its voter row does not exist.
  if (checks.empty() || checks[0][1] != "1") {
    // Ends the transaction, and with it the row locks, before the early return.
    exec(c, "ROLLBACK");
    return 0;
  }
  // CONCAT_WS skips NULL, and NULLIF turns an empty list into NULL, so the first voter is stored
  // as 1001 and not as ,1001. A list of 20000 becomes 20000,1001.
  exec(c, "UPDATE ballot_poll SET `投票人` = CONCAT_WS(',', NULLIF(`投票人`, ''), " + voter +
              ") WHERE `关联id` = " + id + " AND `选项序号` = " + std::to_string(option));
  exec(c, "UPDATE ballot_person SET `投票人` = CONCAT_WS(',', NULLIF(`投票人`, ''), " + voter +
              ") WHERE `关联id` = " + id);
  exec(c, "COMMIT");
  return 1;
}

std::int64_t tally(MYSQL* c, std::int32_t ballot) {
  const auto options =
      rows(c, "SELECT `选项序号`,`投票选项`,`投票人` FROM ballot_poll WHERE `关联id` = " + std::to_string(ballot));
  // Every employee's first row in one scan: cheaper for the server than finding 10 000 numbers.
  std::unordered_map<std::string, std::string> names;
  // The scan is in id order and try_emplace ignores a number already present, so the first row of
  // a duplicated number wins, as it does in selectBallot().
  eachRow(c, "SELECT `员工编号`,`姓名` FROM personnel_file ORDER BY id",
          [&](MYSQL_ROW row, const unsigned long* lengths) {
            names.try_emplace(std::string(row[0], lengths[0]), std::string(row[1], lengths[1]));
          });
  std::int64_t bytes = 0;
  for (const auto& option : options) {
    std::string joined;
    // The views point into option[2], which stays alive in options for the whole loop.
    for (std::string_view number : splitAtCommas(option[2])) {
      if (!joined.empty()) joined += ',';
      auto found = names.find(std::string(number));
      if (found != names.end()) joined += found->second;
    }
    // The separators count too: the names ab and cd make "ab,cd", 5 bytes.
    bytes += static_cast<std::int64_t>(joined.size());
  }
  return bytes;
}

// Needs at least one department code, because an empty IN () is not valid SQL.
std::int64_t publish(MYSQL* c, const std::vector<std::string>& departmentCodes, const std::string& title) {
  std::string codes, list = ",";
  for (const std::string& code : departmentCodes) {
    // The codes 10 and 11 become '10','11' for the IN list and ,10,11, for the stored list. The
    // outer commas of the latter let a search for ,10, match the whole code and not a part of 110.
    codes += (codes.empty() ? "'" : ",'") + code + "'";
    list += code + ",";
  }
  const std::string content = "请各部门在本周内投票。";
  // The '#' added to the content divides the text from the edit log, which save() extends. The
  // ballot closes on the day it is published, which the comparisons by date still accept as open.
  exec(
      c,
      "INSERT INTO ballot_initiate (`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,`是否记名`,`接收部门`,"
      "`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) VALUES (" +
          quote(c, title) + "," + quote(c, content + "#") +
          ",'1001',DATE_FORMAT(NOW(3),'%Y-%m-%d %H:%i:%s.%f'),'单选','记名'," + quote(c, list) +
          ",'','不重复',CONCAT(CURDATE(),' 00:00:00.000'),CONCAT(CURDATE(),' 00:00:00.000'))");
  // Read before the next INSERT, which would replace the value; the options, the voter row and the
  // notifications all refer to it.
  const std::string id = std::to_string(mysql_insert_id(c));
  std::string options;
  for (int n = 1; n <= kOptionsPerBallot; ++n)
    options += (n == 1 ? "('方案" : ",('方案") + std::to_string(n) + "'," + id + "," + std::to_string(n) + ")";
  exec(c, "INSERT INTO ballot_poll (`投票选项`,`关联id`,`选项序号`) VALUES " + options);
  exec(c, "INSERT INTO ballot_person (`关联id`) VALUES (" + id + ")");
  // In the order of the numbers, so that the recipient index is written in one pass.
  exec(c,
       "INSERT INTO host_notifications (`发送人`,`接收人`,`标题`,`内容`,`模块编号`,`菜单编号`,`投票id`) "
       "SELECT '1001', `员工编号`, " +
           quote(c, title) + "," + quote(c, content) + ",'077','077'," + id +
           " FROM personnel_file WHERE `所属部门` IN (" + codes + ") ORDER BY `员工编号`");
  // Counts the rows of the statement just run, so the notifications have to be the last insert.
  return static_cast<std::int64_t>(mysql_affected_rows(c));
}

std::int64_t save(MYSQL* c, std::int32_t ballot, const std::vector<std::string>& optionIds,
                  const std::string& firstOption) {
  const std::string id = std::to_string(ballot);
  const auto found = rows(c,
                          "SELECT b.`投票内容`, p.`姓名` FROM ballot_initiate b LEFT JOIN personnel_file p "
                          "ON p.`员工编号` = '1001' WHERE b.id = " +
                              id + " ORDER BY p.id LIMIT 1");
  if (found.empty()) return 0;
  const std::string& stored = found[0][0];
  // The text before the first '#' is replaced, and what follows it is the log to keep. From
  // "abc#x" the log is "x", and the new entry goes after it; without a '#' the log starts empty.
  const std::size_t hash = stored.find('#');
  const std::string log = hash == std::string::npos ? std::string() : stored.substr(hash + 1);
  const std::string content =
      "第" + id + "号议题的说明。#" + log + "\r\n\r\n" + found[0][1] + "   " + "2026-12-23 17:00:00编辑";
  exec(c, "UPDATE ballot_initiate SET `投票名称`='议题" + id + "',`投票内容`=" + quote(c, content) +
              ",`投票类型`='单选',`是否记名`='记名',`接收部门`=',11,',`接收人员`=',1001,20001,',`可否重复投票`='重复',"
              "`起始时间`='2026-01-01 00:00:00.000',`结束时间`='2099-12-31 18:00:00.000' WHERE id = " +
              id);
  std::string texts, numbers, ids;
  // The position in optionIds decides the number: ids 5 and 6 give WHEN 5 THEN 1 WHEN 6 THEN 2. At
  // least one id is needed, as a CASE without a WHEN is not valid SQL.
  for (std::size_t k = 0; k < optionIds.size(); ++k) {
    const std::string text = k == 0 ? firstOption : "选项" + std::to_string(k + 1);
    texts += " WHEN " + optionIds[k] + " THEN " + quote(c, text);
    numbers += " WHEN " + optionIds[k] + " THEN " + std::to_string(k + 1);
    ids += (k == 0 ? "" : ",") + optionIds[k];
  }
  // The WHERE is essential: a CASE without ELSE yields NULL for any id it does not name, so other
  // ballots' options would be overwritten.
  exec(c, "UPDATE ballot_poll SET `投票选项` = CASE id" + texts + " END, `选项序号` = CASE id" + numbers +
              " END WHERE id IN (" + ids + ")");
  return 1;
}

}  // namespace bench::floor
