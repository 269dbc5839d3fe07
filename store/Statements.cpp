/*
 * Builds SQL as text and sends none of it. Integers go in through id as decimal digits, text
 * values through esc before they are put between quotes. `关联id` in ballot_poll and ballot_person
 * holds the `id` of the ballot row, so publishing needs newBallot first, then
 * idOfBallotJustInserted, and only then the option and voter rows. voteOnOptions later extends the
 * lists in those rows, and rowsChanged tells its outcome.
 */
#include "store/Statements.h"

#include <utility>

#include "store/Columns.h"
#include "store/EscapeSqlText.h"

namespace store {

namespace {

std::string id(std::int32_t value) { return std::to_string(value); }

std::string esc(std::string_view value) { return EscapeSqlText(value); }

// The filter shared by the ballot list and the latest-vote table; both lists enclose every
// entry in commas, so a pattern enclosed in commas matches whole entries only.
std::string addresseeFilter(std::string_view employee, std::string_view department) {
  // Escaped once for both places that use it. The three tests are joined by a bare `or`: an `and`
  // added after this clause would bind to the last test alone, so it would need parentheses round
  // them.
  const std::string escapedEmployee = esc(employee);
  return " where LOCATE('," + escapedEmployee + ",',`接收人员`)<>0 or LOCATE('," + esc(department) +
         ",',`接收部门`)<>0 or `投票发起人`='" + escapedEmployee + "'";
}

}  // namespace

std::string ballotById(std::int32_t ballotId) { return "select * from ballot_initiate where `id`=" + id(ballotId); }

std::string optionsOfBallot(std::int32_t ballotId) {
  return "select * from ballot_poll where `关联id`=" + id(ballotId);
}

std::string oneOptionsVoters(std::int32_t ballotId, std::int32_t optionNumber) {
  return "select * from ballot_poll where `关联id`=" + id(ballotId) + " and `选项序号`=" + id(optionNumber);
}

std::string ballotVoters(std::int32_t ballotId) { return "select * from ballot_person where `关联id`=" + id(ballotId); }

std::string ballotsVisibleToEmployee(std::string_view employee, std::string_view department) {
  return "select DISTINCT `ballot_initiate`.* from `ballot_initiate`" + addresseeFilter(employee, department);
}

std::string latestVoteSelection(std::string_view employee, std::string_view department) {
  return "select * from `ballot_initiate`" + addresseeFilter(employee, department);
}

std::string departmentOfEmployee(std::string_view employee) {
  return "select * from `personnel_file` where `员工编号`='" + esc(employee) + "'";
}

std::string employeeByNumber(std::string_view employee) {
  return "select * from personnel_file where `员工编号`='" + esc(employee) + "'";
}

std::string employeesOfDepartment(std::string_view departmentCode) {
  return "select `员工编号` from `personnel_file` where `所属部门`='" + esc(departmentCode) + "'";
}

std::string departmentCodeFromRowId(std::string_view rowId) {
  return "select `类别编号` from `personmanage_sort` where `id`='" + esc(rowId) + "'";
}

std::string departmentNameFromRowId(std::string_view rowId) {
  return "select `类别名称` from `personmanage_sort` where `id`='" + esc(rowId) + "'";
}

std::string departmentRowIdFromCode(std::string_view departmentCode) {
  return "select * from `personmanage_sort` where `类别编号`='" + esc(departmentCode) + "'";
}

std::string newBallot(const NewBallot& b) {
  std::string sql =
      "insert into ballot_initiate (`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,`是否记名`,"
      "`接收部门`,`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) values ('";
  // Matched to the column list by position alone: swapping two entries here would store each value
  // under the other's column.
  const std::string_view values[] = {b.投票名称, b.投票内容, b.投票发起人,   b.投票发起时间, b.投票类型, b.是否记名,
                                     b.接收部门, b.接收人员, b.可否重复投票, b.起始时间,     b.结束时间};
  bool first = true;
  for (std::string_view value : values) {
    // The first value's opening quote is already in the text and the last value is closed after
    // the loop, so this closes one value and opens the next: a and b give ('a','b').
    if (!first) sql += "','";
    first = false;
    sql += esc(value);
  }
  return sql + "')";
}

// Both values must be the ones newBallot was given as `投票发起人` and `投票发起时间`. Two ballots of one
// employee with the same time text both match.
std::string idOfBallotJustInserted(std::string_view employee, std::string_view publishingTime) {
  return "select * from ballot_initiate where `投票发起人`='" + esc(employee) + "' and `投票发起时间`='" +
         esc(publishingTime) + "'";
}

std::string newOptionAtPublishing(std::string_view optionText, std::int32_t ballotId, std::int32_t optionNumber) {
  return "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('" + esc(optionText) + "'," + id(ballotId) +
         ",'" + id(optionNumber) + "')";
}

std::string newOptionWhenSaving(std::string_view optionText, std::int32_t ballotId, std::int32_t optionNumber) {
  return "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('" + esc(optionText) + "'," + id(ballotId) +
         "," + id(optionNumber) + ")";
}

std::string voterRow(std::int32_t ballotId) {
  return "insert into ballot_person (`关联id`) values (" + id(ballotId) + ")";
}

std::string editedBallot(const EditedBallot& b) {
  // Each value stands beside its column name, so the order is free here, unlike in newBallot. The
  // initiator and the publishing time are not in the list and stay as inserted.
  const std::pair<std::string_view, std::string_view> assignments[] = {
      {"投票名称", b.投票名称},         {"投票内容", b.投票内容}, {"投票类型", b.投票类型},
      {"是否记名", b.是否记名},         {"接收部门", b.接收部门}, {"接收人员", b.接收人员},
      {"可否重复投票", b.可否重复投票}, {"起始时间", b.起始时间}, {"结束时间", b.结束时间}};
  std::string sql = "update ballot_initiate set ";
  bool first = true;
  for (const auto& [column, value] : assignments) {
    if (!first) sql += ",";
    first = false;
    sql += "`";
    sql += column;
    sql += "`='" + esc(value) + "'";
  }
  return sql + " where `id`=" + id(b.id);
}

// The row is found by its own id, so the option number can change too; `投票人` is not set, so
// recorded votes stay with the row.
std::string editedOption(std::string_view optionText, std::int32_t optionNumber, std::int32_t optionRowId) {
  return "update ballot_poll set `投票选项`='" + esc(optionText) + "',`选项序号`=" + id(optionNumber) +
         " where `id`=" + id(optionRowId);
}

std::string removedOption(std::int32_t optionRowId) { return "delete from ballot_poll where `id`=" + id(optionRowId); }

std::string voteOnOptions(std::string_view employee, std::int32_t ballotId,
                          const std::vector<std::int32_t>& optionNumbers, bool onceOnly) {
  // Appended to both lists below. nullif turns an empty list into NULL and concat_ws skips NULL,
  // so no comma comes first: an empty list becomes 1001, and 1001 becomes 1001,1002 when 1002
  // votes.
  const std::string voter = "'" + esc(employee) + "'";
  std::string numbers;
  for (std::int32_t number : optionNumbers) numbers += (numbers.empty() ? "" : ",") + id(number);
  if (numbers.empty()) numbers = "NULL";  // no option: a valid statement that changes nothing
  // A multi-table update changes each joined row once, however many options join it.
  std::string sql =
      "update ballot_poll left join ballot_person on ballot_person.`关联id`=ballot_poll.`关联id` "
      "set ballot_poll.`投票人`=concat_ws(',',nullif(ballot_poll.`投票人`,'')," +
      voter + "),ballot_person.`投票人`=concat_ws(',',nullif(ballot_person.`投票人`,'')," + voter +
      ") where ballot_poll.`关联id`=" + id(ballotId) + " and ballot_poll.`选项序号` in (" + numbers + ")";
  // The left join gives NULL for a ballot without a voter row. Without ifnull, FIND_IN_SET would
  // give NULL too, the test would not hold and the vote would be dropped.
  if (onceOnly) sql += " and FIND_IN_SET(" + voter + ",ifnull(ballot_person.`投票人`,''))=0";
  return sql;
}

// Another statement run on the connection in between would replace the count, so this goes
// straight after the vote.
std::string rowsChanged() { return "select ROW_COUNT() as `" + std::string(column::changed.name) + "`"; }

std::array<std::string, 3> deletingBallot(std::int32_t ballotId) {
  return {"delete from ballot_initiate where `id`=" + id(ballotId),
          "delete from ballot_person where `关联id`=" + id(ballotId),
          "delete from ballot_poll where `关联id`=" + id(ballotId)};
}

}  // namespace store
