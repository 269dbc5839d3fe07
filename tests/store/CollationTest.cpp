// Employee numbers and the lists of them compare byte for byte: letter case and characters
// outside the basic plane count, in the list searches and in the once-only rule, also in a
// database whose tables were made before the columns had that collation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "oahost/core/Connection.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/RowName.h"

namespace {

using vote::testing::StoreTest;

struct ExactRow {
  const char* name;
  std::string stored;    // the one entry of the ballot's lists
  std::string employee;  // who looks for it
  bool same;
};

std::ostream& operator<<(std::ostream& os, const ExactRow& row) { return os << row.name; }

// Both schemas as the host shipped them before: the columns at the tables' utf8mb4_general_ci.
const char* const kOldTables[] = {
    "DROP TABLE ballot_initiate, ballot_poll, ballot_person, personnel_file",
    "CREATE TABLE `ballot_initiate` (`id` INT NOT NULL AUTO_INCREMENT, `投票名称` MEDIUMTEXT NOT NULL DEFAULT '',"
    " `投票内容` MEDIUMTEXT NOT NULL DEFAULT '', `投票发起人` VARCHAR(64) NOT NULL DEFAULT '',"
    " `投票发起时间` VARCHAR(64) NOT NULL DEFAULT '', `投票类型` VARCHAR(64) NOT NULL DEFAULT '',"
    " `是否记名` VARCHAR(64) NOT NULL DEFAULT '', `接收部门` MEDIUMTEXT NOT NULL DEFAULT '',"
    " `接收人员` MEDIUMTEXT NOT NULL DEFAULT '', `可否重复投票` VARCHAR(64) NOT NULL DEFAULT '',"
    " `起始时间` VARCHAR(64) NOT NULL DEFAULT '', `结束时间` VARCHAR(64) NOT NULL DEFAULT '', PRIMARY KEY (`id`),"
    " KEY `发起人_发起时间` (`投票发起人`, `投票发起时间`)) DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci",
    "CREATE TABLE `ballot_poll` (`id` INT NOT NULL AUTO_INCREMENT, `投票选项` MEDIUMTEXT NOT NULL DEFAULT '',"
    " `关联id` INT NOT NULL, `选项序号` INT NOT NULL DEFAULT 0, `投票人` MEDIUMTEXT NOT NULL DEFAULT '',"
    " PRIMARY KEY (`id`), KEY `关联id` (`关联id`)) DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci",
    "CREATE TABLE `ballot_person` (`id` INT NOT NULL AUTO_INCREMENT, `关联id` INT NOT NULL,"
    " `投票人` MEDIUMTEXT NOT NULL DEFAULT '', PRIMARY KEY (`id`), UNIQUE KEY `关联id` (`关联id`))"
    " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci",
    "CREATE TABLE personnel_file (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, `员工编号` VARCHAR(32) NOT NULL,"
    " `姓名` VARCHAR(64) NOT NULL DEFAULT '', `所属部门` VARCHAR(32) NOT NULL DEFAULT '',"
    " KEY idx_personnel_number (`员工编号`), KEY idx_personnel_department (`所属部门`))"
    " DEFAULT CHARSET=utf8mb4 COLLATE=utf8mb4_general_ci",
};

class StoreExactLists : public StoreTest, public testing::WithParamInterface<ExactRow> {
 protected:
  // A ballot addressed to the stored entry by number and by department, and voted by it.
  std::int32_t addressedBallot() const {
    const ExactRow& row = GetParam();
    store::NewBallot b = ballot("名单", "9999");
    b.接收人员 = "," + row.stored + ",";
    b.接收部门 = "," + row.stored + ",";
    const std::int32_t id = publish(b);
    EXPECT_GT(id, 0);
    EXPECT_TRUE(write(store::newOptionAtPublishing("甲", id, 1)));
    EXPECT_TRUE(write(store::voterRow(id)));
    EXPECT_TRUE(write(store::voteOnOptions(row.stored, id, {1}, true)));
    return id;
  }

  void expectExact(std::int32_t id) const {
    const ExactRow& row = GetParam();
    db_.exec("insert into personnel_file (`员工编号`,`所属部门`) values ('" + row.employee + "','" + row.employee +
             "')");
    const std::vector<std::int32_t> expected = row.same ? std::vector<std::int32_t>{id} : std::vector<std::int32_t>{};
    EXPECT_EQ(ids(store::ballotsVisibleToEmployee(row.employee, "-")), expected);
    EXPECT_EQ(ids(store::ballotsVisibleToEmployee("-", row.employee)), expected);
    EXPECT_EQ(single(store::departmentOfEmployee(row.stored), "所属部门"), row.same ? row.employee : "");
    // Once only: the same number is refused, any other one recorded.
    ASSERT_TRUE(write(store::voteOnOptions(row.employee, id, {1}, true)));
    EXPECT_EQ(single(store::rowsChanged(), "changed"), row.same ? "0" : "2");
    EXPECT_EQ(single(store::ballotVoters(id), "投票人"), row.same ? row.stored : row.stored + "," + row.employee);
  }
};

TEST_P(StoreExactLists, FindAndRefuseOnlyTheSameNumber) { expectExact(addressedBallot()); }

TEST_P(StoreExactLists, HoldInADatabaseMadeBeforeOnceItsSchemasAreApplied) {
  for (const char* sql : kOldTables) db_.exec(sql);
  std::string error;
  for (int pass = 0; pass < 2; ++pass)
    for (const char* file : {VOTE_HOST_SCHEMA_FILE, VOTE_STORE_SCHEMA_FILE})
      ASSERT_TRUE(oahost::applySqlFile(db_.connection(), file, error)) << error;
  EXPECT_EQ(
      db_.scalar(
          "select group_concat(distinct COLLATION_NAME) from information_schema.COLUMNS "
          "where TABLE_SCHEMA=database() and COLUMN_NAME in ('投票人','接收人员','接收部门','员工编号','所属部门')"),
      "utf8mb4_bin");
  // A department's members come from one index that holds their numbers; the older one is gone.
  EXPECT_EQ(
      db_.scalar("select group_concat(concat(INDEX_NAME,':',COLUMN_NAME) order by INDEX_NAME, SEQ_IN_INDEX) "
                 "from information_schema.STATISTICS where TABLE_SCHEMA=database() and TABLE_NAME='personnel_file' "
                 "and INDEX_NAME like 'idx_personnel_department%'"),
      "idx_personnel_department_member:所属部门,idx_personnel_department_member:员工编号");
  expectExact(addressedBallot());
}

INSTANTIATE_TEST_SUITE_P(
    Entries, StoreExactLists,
    testing::Values(ExactRow{"same_letters", "a1", "a1", true}, ExactRow{"other_case", "A1", "a1", false},
                    ExactRow{"same_astral", "😀", "😀", true}, ExactRow{"other_astral", "😀", "😁", false},
                    ExactRow{"astral_han", "𠀀", "𠀁", false}, ExactRow{"letter_and_digit", "Ab9", "aB9", false}),
    vote::testing::RowName());

}  // namespace
