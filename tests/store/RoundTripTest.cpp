/*
 * Sends awkward text values through the store statements and checks that they come back unchanged.
 * The first group publishes, edits and votes with one value in each text field while a second
 * ballot stands by, and then checks values, row counts and that ballot. The second group does the
 * same for the lookups of employees and departments. The writes build on one another: options,
 * voter row and votes need the id that publish returned.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oahost/core/Service.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/RowName.h"

namespace {

using vote::testing::StoreTest;

struct ValueRow {
  const char* name;
  std::string value;
};

std::ostream& operator<<(std::ostream& os, const ValueRow& row) { return os << row.name; }

// Each round adds five characters in ten UTF-8 bytes, so the whole is 10000 bytes before escaping
// doubles the quotes and backslashes.
std::string longText() {
  std::string s;
  for (int i = 0; i < 1000; ++i) s += "乗'\\😀a";
  return s;  // 5000 characters
}

class StoreRoundTrip : public StoreTest, public testing::WithParamInterface<ValueRow> {};

// Every text value of a ballot, its options and its voter lists comes back as it was given,
// and nothing in it reaches beyond its own quotes: the bystander ballot is untouched.
TEST_P(StoreRoundTrip, TextValuesAreStoredAndReadBackUnchanged) {
  const std::string v = GetParam().value;
  // Published first, so that a statement breaking out of its quotes later has a row to damage.
  const std::int32_t bystander = publish(ballot("旁观"));
  ASSERT_GT(bystander, 0);
  ASSERT_TRUE(write(store::newOptionAtPublishing("旁观选项", bystander, 1)));

  store::NewBallot b = ballot(v);
  // The added # makes the content differ from the title, so a mix-up of the two columns would
  // show.
  b.投票内容 = v + "#";
  b.接收部门 = "," + v + ",";
  b.接收人员 = "," + v + ",";
  const std::int32_t id = publish(b);
  ASSERT_GT(id, 0);
  ASSERT_TRUE(write(store::newOptionAtPublishing(v, id, 1)));
  ASSERT_TRUE(write(store::newOptionWhenSaving(v + "2", id, 2)));
  // The vote below reaches ballot_person through a left join. Without this row it would have
  // nowhere to record the voter there, and the later check of the ballot's voters would fail.
  ASSERT_TRUE(write(store::voterRow(id)));
  EXPECT_EQ(count("ballot_initiate"), "2");
  // One option of the bystander and two of this ballot, written by the two different insert
  // statements.
  EXPECT_EQ(count("ballot_poll"), "3");

  {
    store::RecordSet row = query(store::ballotById(id));
    ASSERT_TRUE(row.usable());
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.text("投票名称"), v);
    EXPECT_EQ(row.text("投票内容"), v + "#");
    EXPECT_EQ(row.text("接收部门"), "," + v + ",");
    EXPECT_EQ(row.text("接收人员"), "," + v + ",");
  }
  EXPECT_EQ(single(store::ballotById(id), "投票名称"), v);
  EXPECT_EQ(single(store::ballotById(id), "投票内容"), v + "#");
  EXPECT_EQ(single(store::oneOptionsVoters(id, 1), "投票选项"), v);
  {
    store::RecordSet options = query(store::optionsOfBallot(id));
    ASSERT_EQ(options.rowCount(), 2);
    EXPECT_EQ(options.text("投票选项"), v);
    EXPECT_EQ(options.integer("选项序号"), 1);
    options.next();
    EXPECT_EQ(options.text("投票选项"), v + "2");
    EXPECT_EQ(options.integer("选项序号"), 2);
  }
  // The value inside both LOCATE patterns and the initiator comparison finds its own ballot only.
  EXPECT_EQ(ids(store::ballotsVisibleToEmployee(v, v)), std::vector<std::int32_t>{id});

  store::EditedBallot edit{id,
                           v + "改",
                           v + "#log",
                           "多选",
                           "不记名",
                           "," + v + ",",
                           "," + v + ",",
                           "重复",
                           "2024-06-01 00:00:00.000",
                           "2024-06-02 00:00:00.000"};
  ASSERT_TRUE(write(store::editedBallot(edit)));
  // The edit addresses an option by its row id and not by its number, so the id is looked up
  // first.
  const std::int32_t optionRow = text::toInteger(single(store::oneOptionsVoters(id, 2), "id"));
  ASSERT_TRUE(write(store::editedOption(v + "3", 2, optionRow)));
  ASSERT_TRUE(write(store::voteOnOptions(v, id, {1}, true)));
  // Once only: the same voter again changes nothing (a number holding a comma is never a
  // whole entry of a list).
  if (v.find(',') == std::string::npos) {
    ASSERT_TRUE(write(store::voteOnOptions(v, id, {1}, true)));
    // ROW_COUNT() speaks of the statement just before it on the same connection, so nothing may
    // run between the second vote and this check. It is 0 because FIND_IN_SET now finds the voter
    // and the where clause matches no row.
    EXPECT_EQ(single(store::rowsChanged(), "changed"), "0");
  }
  EXPECT_EQ(single(store::ballotById(id), "投票名称"), v + "改");
  EXPECT_EQ(single(store::ballotById(id), "投票内容"), v + "#log");
  EXPECT_EQ(single(store::oneOptionsVoters(id, 2), "投票选项"), v + "3");
  EXPECT_EQ(single(store::oneOptionsVoters(id, 1), "投票人"), v);
  EXPECT_EQ(single(store::ballotVoters(id), "投票人"), v);

  // Edits and votes change rows but add none. The single voter row belongs to this ballot, as the
  // bystander was given none.
  EXPECT_EQ(count("ballot_initiate"), "2");
  EXPECT_EQ(count("ballot_poll"), "3");
  EXPECT_EQ(count("ballot_person"), "1");
  EXPECT_EQ(single(store::ballotById(bystander), "投票名称"), "旁观");
  EXPECT_EQ(single(store::ballotById(bystander), "投票内容"), "内容#");
  EXPECT_EQ(single(store::oneOptionsVoters(bystander, 1), "投票选项"), "旁观选项");
  EXPECT_EQ(single(store::oneOptionsVoters(bystander, 1), "投票人"), "");
}

// A trailing backslash would swallow the closing quote if left unescaped. 乗 holds a 5C byte in GBK
// but not in UTF-8, so it tells whether escaping works on characters or on bytes of the wrong
// encoding.
INSTANTIATE_TEST_SUITE_P(Values, StoreRoundTrip,
                         testing::Values(ValueRow{"quote", "it's"}, ValueRow{"backslash", "a\\b"},
                                         ValueRow{"trailing_backslash", "end\\"}, ValueRow{"gbk_trail_byte_5c", "乗"},
                                         ValueRow{"gbk_trail_byte_5c_before_quote", "乗'乗\\"},
                                         ValueRow{"outside_gbk", "😀𠀀"}, ValueRow{"long_text", longText()},
                                         ValueRow{"injection_close_values", "x'); delete from ballot_initiate; --"},
                                         ValueRow{"injection_backslash_quote", "\\' or 1=1 -- "},
                                         ValueRow{"injection_close_assignment", "x',`投票人`='9"}),
                         vote::testing::RowName());

class StorePeople : public StoreTest {};

// Employee numbers, department codes and chooser row ids in the people statements stay values.
TEST_F(StorePeople, StatementsCarryTheirValuesWhole) {
  const std::string employee = "O'Brien\\乗";
  const std::string department = "D'1\\😀";
  MYSQL* c = db_.connection();
  // The rows are inserted directly, not through store statements, so the lookups below are tested
  // against independently quoted data.
  db_.exec("insert into personnel_file (`员工编号`,`姓名`,`所属部门`) values (" + oahost::quoted(c, employee) +
           ",'张三'," + oahost::quoted(c, department) + "),('0002','李四','D2')");
  db_.exec("insert into personmanage_sort (`类别编号`,`类别名称`) values (" + oahost::quoted(c, department) +
           ",'财务''部\\\\'),('D2','人事部')");
  const std::string financeId = db_.scalar("select id from personmanage_sort where `类别编号`<>'D2'");

  EXPECT_EQ(single(store::departmentOfEmployee(employee), "所属部门"), department);
  {
    store::RecordSet person = query(store::employeeByNumber(employee));
    ASSERT_EQ(person.rowCount(), 1);
    EXPECT_EQ(person.text("姓名"), "张三");
  }
  {
    store::RecordSet staff = query(store::employeesOfDepartment(department));
    ASSERT_EQ(staff.rowCount(), 1);
    EXPECT_EQ(staff.text("员工编号"), employee);
  }
  EXPECT_EQ(single(store::departmentCodeFromRowId(financeId), "类别编号"), department);
  EXPECT_EQ(single(store::departmentNameFromRowId(financeId), "类别名称"), "财务'部\\");
  EXPECT_EQ(single(store::departmentRowIdFromCode(department), "id"), financeId);

  // Spliced in raw, the first text would make the condition true for both rows. Taken as a value
  // it equals no employee number, so the set is empty, and the last count shows that the delete in
  // the third text did not run.
  for (const std::string attack : {"' or '1'='1", "\\' or 1=1 -- ", "x'; delete from personnel_file; --"}) {
    store::RecordSet none = query(store::employeeByNumber(attack));
    EXPECT_EQ(none.rowCount(), 0) << attack;
    EXPECT_EQ(single(store::departmentRowIdFromCode(attack), "id"), "") << attack;
  }
  EXPECT_EQ(count("personnel_file"), "2");
}

}  // namespace
