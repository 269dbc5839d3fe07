/*
 * Checks the two ballot list statements and the ballot deletion against a real database. The list
 * tests publish six ballots with hand-picked recipient lists, run both statements for one employee
 * and department, and compare the sorted titles with the row's expectation. The deletion test
 * fills two ballots alike, removes one, and looks both at the statements recorded in the call
 * journal and at the rows left in the tables.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "tests/store/StoreFixture.h"
#include "tests/support/RowName.h"

namespace {

using vote::testing::StoreTest;

struct ListRow {
  const char* name;
  std::string employee;
  std::string department;
  std::vector<const char*> expected;  // titles of the ballots found
};

std::ostream& operator<<(std::ostream& os, const ListRow& row) { return os << row.name; }

class StoreLists : public StoreTest, public testing::WithParamInterface<ListRow> {
 protected:
  // Runs one list statement and names the ballots it found by title, sorted.
  std::vector<std::string> titlesFound(const std::string& sql) const {
    // The set starts on its first row, so the loop reads before it advances. The titles are sorted
    // because neither list statement has an order by clause.
    store::RecordSet rows = query(sql);
    std::vector<std::string> titles;
    const std::int32_t n = rows.rowCount();
    for (std::int32_t i = 0; i < n; ++i, rows.next()) titles.push_back(rows.text("投票名称"));
    std::sort(titles.begin(), titles.end());
    return titles;
  }

  // An ASSERT macro returns from the enclosing void function, so a failed publish ends this helper
  // but not the test that called it.
  void addBallot(const char* title, const char* staff, const char* departments, const char* initiator) const {
    store::NewBallot b = ballot(title, initiator);
    b.接收人员 = staff;
    b.接收部门 = departments;
    ASSERT_GT(publish(b), 0);
  }
};

// The comma-enclosed patterns match whole entries only: 12 is not found in 112, 3 not in 13.
TEST_P(StoreLists, BothListStatementsMatchWholeEntriesOnly) {
  // For employee 12 in department 3, B matches by staff, C by department, D by initiator and E by
  // the middle of ",5,12,7,". A stays out because ",112," does not contain ",12,", and E's
  // departments ",23,31," do not contain ",3,".
  addBallot("A", ",112,", ",13,", "9");
  addBallot("B", ",12,", "", "9");
  addBallot("C", "", ",3,", "9");
  addBallot("D", ",", ",", "12");
  addBallot("E", ",5,12,7,", ",23,31,", "9");
  addBallot("F", ",", "", "112");

  std::vector<std::string> expected(GetParam().expected.begin(), GetParam().expected.end());
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(titlesFound(store::ballotsVisibleToEmployee(GetParam().employee, GetParam().department)), expected);
  EXPECT_EQ(titlesFound(store::latestVoteSelection(GetParam().employee, GetParam().department)), expected);
}

// The row without a department checks that an empty code matches neither the empty lists of B and
// F nor the lone comma of D.
INSTANTIATE_TEST_SUITE_P(Rows, StoreLists,
                         testing::Values(ListRow{"employee_12_department_3", "12", "3", {"B", "C", "D", "E"}},
                                         ListRow{"employee_112_department_13", "112", "13", {"A", "F"}},
                                         ListRow{"employee_1_department_1", "1", "1", {}},
                                         ListRow{"employee_2_department_none", "2", "", {}},
                                         ListRow{"employee_7_department_31", "7", "31", {"E"}}),
                         vote::testing::RowName());

class StoreDelete : public StoreTest {};

TEST_F(StoreDelete, RemovesTheBallotsRowsFromAllThreeTablesInOrder) {
  std::vector<std::int32_t> ballots;
  for (const char* title : {"去", "留"}) {
    const std::int32_t id = publish(ballot(title));
    ASSERT_GT(id, 0);
    ASSERT_TRUE(write(store::newOptionAtPublishing("甲", id, 1)));
    ASSERT_TRUE(write(store::newOptionAtPublishing("乙", id, 2)));
    ASSERT_TRUE(write(store::voterRow(id)));
    ballots.push_back(id);
  }
  const std::string gone = std::to_string(ballots[0]), kept = std::to_string(ballots[1]);

  // Clearing after the setup writes and before the deletes leaves just the three deletes in the
  // journal, which the size check below depends on.
  oahost::testing::clearJournal();
  const std::array<std::string, 3> statements = store::deletingBallot(ballots[0]);
  for (const std::string& sql : statements) ASSERT_TRUE(write(sql));

  const std::vector<oahost::testing::Call> sent = oahost::testing::journalOf("外部接口_执行语句");
  // This is fatal on failure because the next lines index three entries.
  ASSERT_EQ(sent.size(), 3u);
  EXPECT_EQ(sent[0].arguments.at(1), "delete from ballot_initiate where `id`=" + gone);
  EXPECT_EQ(sent[1].arguments.at(1), "delete from ballot_person where `关联id`=" + gone);
  EXPECT_EQ(sent[2].arguments.at(1), "delete from ballot_poll where `关联id`=" + gone);

  EXPECT_EQ(count("ballot_initiate where `id`=" + gone), "0");
  EXPECT_EQ(count("ballot_person where `关联id`=" + gone), "0");
  EXPECT_EQ(count("ballot_poll where `关联id`=" + gone), "0");
  // The kept ballot was filled the same way, so a delete that missed its where clause would show
  // here. It keeps one ballot row, one voter row and two option rows.
  EXPECT_EQ(count("ballot_initiate where `id`=" + kept), "1");
  EXPECT_EQ(count("ballot_person where `关联id`=" + kept), "1");
  EXPECT_EQ(count("ballot_poll where `关联id`=" + kept), "2");
}

}  // namespace
