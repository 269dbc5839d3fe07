/*
 * Pins the exact SQL text of the store's statement builders without a database. Each table row
 * pairs a deferred builder call with the full string it must return, and one parameterized test
 * compares the two. The rows go through reads, inserts, updates, votes and deletes with plain
 * values, then through values that need escaping and numbers at the edges. Because the comparison
 * is literal, a change of spacing, backticks or column order in a statement has to be made here as
 * well.
 */
#include "store/Statements.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <string>

namespace {

// The values are given by position, so their order has to follow the members of NewBallot. Nearly
// all are strings, and swapping two would still compile. They differ from one another, so a swap
// would show in the expected insert, where they appear in this same order.
store::NewBallot lunchBallot() {
  return {"午餐",
          "选一家#",
          "0012",
          "2024-05-06 07:08:09.123",
          "单选",
          "记名",
          ",03,",
          ",0012,0034,",
          "不重复",
          "2024-05-06 00:00:00.000",
          "2024-05-10 00:00:00.000"};
}

// The leading 42 is the row id, which ends up in the where clause and not among the assignments.
// There is no initiator and no initiating time here, and the expected update leaves both of those
// columns alone.
store::EditedBallot editedLunch() {
  return {42,
          "午餐",
          "选一家#",
          "多选",
          "不记名",
          ",03,",
          ",0012,",
          "重复",
          "2024-05-06 00:00:00.000",
          "2024-05-10 00:00:00.000"};
}

// The builder is stored as a function and called in the test body, so a statement is built while
// its own test runs and not while the table is being set up. The name serves as the test's label.
struct StatementRow {
  const char* name;
  std::function<std::string()> build;
  std::string expected;
};

// Lets GoogleTest print a failing row by its name, since a std::function has no readable form of
// its own.
std::ostream& operator<<(std::ostream& os, const StatementRow& row) { return os << row.name; }

class StoreStatements : public testing::TestWithParam<StatementRow> {};

// Both sides are compared as whole strings, so there is no tolerance for extra spaces, a closing
// semicolon or another quoting of the same value.
TEST_P(StoreStatements, HasTheExactText) { EXPECT_EQ(GetParam().build(), GetParam().expected); }

INSTANTIATE_TEST_SUITE_P(
    Forms, StoreStatements,
    testing::Values(
        StatementRow{"f01_ballot_by_id", [] { return store::ballotById(42); },
                     "select * from ballot_initiate where `id`=42"},
        StatementRow{"f02_options_of_ballot", [] { return store::optionsOfBallot(42); },
                     "select * from ballot_poll where `关联id`=42"},
        StatementRow{"f03_one_options_voters", [] { return store::oneOptionsVoters(42, 3); },
                     "select * from ballot_poll where `关联id`=42 and `选项序号`=3"},
        StatementRow{"f04_ballot_voters", [] { return store::ballotVoters(42); },
                     "select * from ballot_person where `关联id`=42"},
        StatementRow{"f05_ballots_visible", [] { return store::ballotsVisibleToEmployee("0012", "03"); },
                     "select DISTINCT `ballot_initiate`.* from `ballot_initiate` where LOCATE(',0012,',`接收人员`)<>0 "
                     "or LOCATE(',03,',`接收部门`)<>0 or `投票发起人`='0012'"},
        StatementRow{"f06_latest_vote_selection", [] { return store::latestVoteSelection("0012", "03"); },
                     "select * from `ballot_initiate` where LOCATE(',0012,',`接收人员`)<>0 "
                     "or LOCATE(',03,',`接收部门`)<>0 or `投票发起人`='0012'"},
        StatementRow{"f07_department_of_employee", [] { return store::departmentOfEmployee("0012"); },
                     "select * from `personnel_file` where `员工编号`='0012'"},
        StatementRow{"f08_employee_by_number", [] { return store::employeeByNumber("0012"); },
                     "select * from personnel_file where `员工编号`='0012'"},
        StatementRow{"f09_employees_of_department", [] { return store::employeesOfDepartment("03"); },
                     "select `员工编号` from `personnel_file` where `所属部门`='03'"},
        StatementRow{"f10_department_code_from_row_id", [] { return store::departmentCodeFromRowId("15"); },
                     "select `类别编号` from `personmanage_sort` where `id`='15'"},
        StatementRow{"f11_department_name_from_row_id", [] { return store::departmentNameFromRowId("15"); },
                     "select `类别名称` from `personmanage_sort` where `id`='15'"},
        StatementRow{"f12_department_row_id_from_code", [] { return store::departmentRowIdFromCode("03"); },
                     "select * from `personmanage_sort` where `类别编号`='03'"},
        StatementRow{"f13_new_ballot", [] { return store::newBallot(lunchBallot()); },
                     "insert into ballot_initiate (`投票名称`,`投票内容`,`投票发起人`,`投票发起时间`,`投票类型`,"
                     "`是否记名`,`接收部门`,`接收人员`,`可否重复投票`,`起始时间`,`结束时间`) values ('午餐','选一家#',"
                     "'0012','2024-05-06 07:08:09.123','单选','记名',',03,',',0012,0034,','不重复',"
                     "'2024-05-06 00:00:00.000','2024-05-10 00:00:00.000')"},
        StatementRow{"f14_id_of_ballot_just_inserted",
                     [] { return store::idOfBallotJustInserted("0012", "2024-05-06 07:08:09.123"); },
                     "select * from ballot_initiate where `投票发起人`='0012' and "
                     "`投票发起时间`='2024-05-06 07:08:09.123'"},
        StatementRow{"f15_new_option_at_publishing", [] { return store::newOptionAtPublishing("赞成", 42, 3); },
                     "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('赞成',42,'3')"},
        StatementRow{"f16_new_option_when_saving", [] { return store::newOptionWhenSaving("赞成", 42, 3); },
                     "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('赞成',42,3)"},
        StatementRow{"f17_voter_row", [] { return store::voterRow(42); },
                     "insert into ballot_person (`关联id`) values (42)"},
        StatementRow{"f18_edited_ballot", [] { return store::editedBallot(editedLunch()); },
                     "update ballot_initiate set `投票名称`='午餐',`投票内容`='选一家#',`投票类型`='多选',"
                     "`是否记名`='不记名',`接收部门`=',03,',`接收人员`=',0012,',`可否重复投票`='重复',"
                     "`起始时间`='2024-05-06 00:00:00.000',`结束时间`='2024-05-10 00:00:00.000' where `id`=42"},
        StatementRow{"f19_edited_option", [] { return store::editedOption("赞成", 3, 7); },
                     "update ballot_poll set `投票选项`='赞成',`选项序号`=3 where `id`=7"},
        StatementRow{"f20_removed_option", [] { return store::removedOption(7); },
                     "delete from ballot_poll where `id`=7"},
        StatementRow{"vote_on_options",
                     [] {
                       // With false the statement ends after the option list, here in (1,3). With
                       // true, as in the next row, a FIND_IN_SET condition is added that skips a
                       // voter already on the ballot's list. nullif turns an empty list into NULL,
                       // which concat_ws leaves out, so the first voter gives 0012 and not a
                       // leading comma. An empty choice, as in the escaped voter row, is written
                       // as in (NULL), which is valid SQL and matches no option.
                       return store::voteOnOptions("0012", 42, {1, 3}, false);
                     },
                     "update ballot_poll left join ballot_person on ballot_person.`关联id`=ballot_poll.`关联id` "
                     "set ballot_poll.`投票人`=concat_ws(',',nullif(ballot_poll.`投票人`,''),'0012'),"
                     "ballot_person.`投票人`=concat_ws(',',nullif(ballot_person.`投票人`,''),'0012') "
                     "where ballot_poll.`关联id`=42 and ballot_poll.`选项序号` in (1,3)"},
        StatementRow{"vote_once_only", [] { return store::voteOnOptions("0012", 42, {2}, true); },
                     "update ballot_poll left join ballot_person on ballot_person.`关联id`=ballot_poll.`关联id` "
                     "set ballot_poll.`投票人`=concat_ws(',',nullif(ballot_poll.`投票人`,''),'0012'),"
                     "ballot_person.`投票人`=concat_ws(',',nullif(ballot_person.`投票人`,''),'0012') "
                     "where ballot_poll.`关联id`=42 and ballot_poll.`选项序号` in (2) "
                     "and FIND_IN_SET('0012',ifnull(ballot_person.`投票人`,''))=0"},
        StatementRow{"rows_changed", [] { return store::rowsChanged(); }, "select ROW_COUNT() as `changed`"},
        StatementRow{"f23_delete_ballot_row", [] { return store::deletingBallot(42)[0]; },
                     "delete from ballot_initiate where `id`=42"},
        StatementRow{"f23_delete_voter_row", [] { return store::deletingBallot(42)[1]; },
                     "delete from ballot_person where `关联id`=42"},
        StatementRow{"f23_delete_option_rows", [] { return store::deletingBallot(42)[2]; },
                     "delete from ballot_poll where `关联id`=42"},
        // Text values arrive unescaped and leave escaped, in every quoted place and pattern.
        StatementRow{
            "escaped_locate_patterns", [] { return store::ballotsVisibleToEmployee("O'N\\", "D'1"); },
            "select DISTINCT `ballot_initiate`.* from `ballot_initiate` where LOCATE(',O''N\\\\,',`接收人员`)<>0 "
            "or LOCATE(',D''1,',`接收部门`)<>0 or `投票发起人`='O''N\\\\'"},
        StatementRow{"escaped_option_text", [] { return store::newOptionAtPublishing("it's \\ 乗", 9, 1); },
                     "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('it''s \\\\ 乗',9,'1')"},
        StatementRow{"escaped_voter", [] { return store::voteOnOptions("1');--", 9, {}, true); },
                     "update ballot_poll left join ballot_person on ballot_person.`关联id`=ballot_poll.`关联id` "
                     "set ballot_poll.`投票人`=concat_ws(',',nullif(ballot_poll.`投票人`,''),'1'');--'),"
                     "ballot_person.`投票人`=concat_ws(',',nullif(ballot_person.`投票人`,''),'1'');--') "
                     "where ballot_poll.`关联id`=9 and ballot_poll.`选项序号` in (NULL) "
                     "and FIND_IN_SET('1'');--',ifnull(ballot_person.`投票人`,''))=0"},
        StatementRow{"negative_and_large_ids", [] { return store::oneOptionsVoters(2147483647, -1); },
                     "select * from ballot_poll where `关联id`=2147483647 and `选项序号`=-1"}),
    vote::testing::RowName());

}  // namespace
