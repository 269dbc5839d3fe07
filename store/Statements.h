// Every statement the module sends, as text ready for the host's query and statement services.
// Ids and option numbers are integers written in decimal; every text value is escaped here, so
// callers pass the values as the user or the database gave them.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace store {

// The eleven values of a new ballot row, in the order of the insert's column list.
struct NewBallot {
  std::string 投票名称;
  std::string 投票内容;
  std::string 投票发起人;
  std::string 投票发起时间;
  std::string 投票类型;
  std::string 是否记名;
  std::string 接收部门;
  std::string 接收人员;
  std::string 可否重复投票;
  std::string 起始时间;
  std::string 结束时间;
};

// The nine values an edit rewrites, and the ballot they belong to.
struct EditedBallot {
  std::int32_t id = 0;
  std::string 投票名称;
  std::string 投票内容;
  std::string 投票类型;
  std::string 是否记名;
  std::string 接收部门;
  std::string 接收人员;
  std::string 可否重复投票;
  std::string 起始时间;
  std::string 结束时间;
};

// Single ballot, options and voters.
std::string ballotById(std::int32_t ballotId);
std::string optionsOfBallot(std::int32_t ballotId);
std::string oneOptionsVoters(std::int32_t ballotId, std::int32_t optionNumber);
std::string ballotVoters(std::int32_t ballotId);

// Lists of ballots: addressed to the employee or the department, or initiated by the employee.
std::string ballotsVisibleToEmployee(std::string_view employee, std::string_view department);
// The same selection without DISTINCT, for the host's latest-vote table.
std::string latestVoteSelection(std::string_view employee, std::string_view department);
std::string departmentOfEmployee(std::string_view employee);

// People and departments. Row ids come from the host's choosers as text and stay quoted.
std::string employeeByNumber(std::string_view employee);
std::string employeesOfDepartment(std::string_view departmentCode);
std::string departmentCodeFromRowId(std::string_view rowId);
std::string departmentNameFromRowId(std::string_view rowId);
std::string departmentRowIdFromCode(std::string_view departmentCode);

// Writes.
std::string newBallot(const NewBallot& ballot);
std::string idOfBallotJustInserted(std::string_view employee, std::string_view publishingTime);
std::string newOptionAtPublishing(std::string_view optionText, std::int32_t ballotId, std::int32_t optionNumber);
std::string newOptionWhenSaving(std::string_view optionText, std::int32_t ballotId, std::int32_t optionNumber);
std::string voterRow(std::int32_t ballotId);
std::string editedBallot(const EditedBallot& ballot);
std::string editedOption(std::string_view optionText, std::int32_t optionNumber, std::int32_t optionRowId);
std::string removedOption(std::int32_t optionRowId);
// A vote, written by the server in one statement: the employee is appended to the voter list
// of every listed option of the ballot and once to the ballot's own list (the number alone when
// a list is empty), so no vote read elsewhere can be overwritten. With onceOnly the statement
// touches nothing when the ballot's list already holds the employee as a whole entry. A ballot
// without a voter row still takes the vote on its options. The rows it changed are then told by
// rowsChanged on the same connection: 0 means nothing was recorded.
std::string voteOnOptions(std::string_view employee, std::int32_t ballotId,
                          const std::vector<std::int32_t>& optionNumbers, bool onceOnly);
// The count of rows the statement before changed, in the one column column::changed.
std::string rowsChanged();
// The ballot row, its voter row, its option rows: sent in this order, each only if the one
// before succeeded.
std::array<std::string, 3> deletingBallot(std::int32_t ballotId);

}  // namespace store
