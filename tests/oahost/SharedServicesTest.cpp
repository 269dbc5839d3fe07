// svc_shared: rights, titles, the three SQL services, server time, formatted time and names,
// called through their GBK names with GB18030 texts, as the module calls them.
#include <mysql.h>

#include <string>
#include <vector>

#include "host/Imports.h"
#include "tests/oahost/HostFixture.h"
#include "tests/support/RowName.h"
#include "text/DateTime.h"

namespace oahost_test {
namespace {

// expected is either the stored list of codes, commas included, or "{wrong}" when there is no row
// to answer from.
struct RightsRow {
  const char* name;
  std::string employee;
  std::string menu;
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const RightsRow& row) { return os << row.name; }

class Rights : public HostRowTest<RightsRow> {};

TEST_P(Rights, AnswersTheStoredCodesOrWrong) {
  // Employee 1003 has a row for menu 078 only, and 1004 has a row with empty rights. These two
  // separate "no row for this menu" from "a row that grants nothing".
  db.exec(
      "INSERT INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES "
      "('1001','077',',01,02,03,'),('1002','077',',02,'),('1003','078',',01,'),('1004','077','')");
  const RightsRow& row = GetParam();
  EXPECT_EQ(fromHost(外部接口_取权限(db.handle(), gb(row.employee).c_str(), gb(row.menu).c_str())), row.expected);
}

// An empty list of rights answers "", a missing row answers "{wrong}"; callers can rely on the
// difference. The employee text with quotes is compared as one value, and since no employee has
// that number it finds no row.
INSTANTIATE_TEST_SUITE_P(
    Rows, Rights,
    ::testing::Values(RightsRow{"all_rights", "1001", "077", ",01,02,03,"},
                      RightsRow{"one_right", "1002", "077", ",02,"},
                      RightsRow{"row_for_other_menu_only", "1003", "077", "{wrong}"},
                      RightsRow{"other_menu", "1003", "078", ",01,"}, RightsRow{"no_row", "9999", "077", "{wrong}"},
                      RightsRow{"row_without_rights", "1004", "077", ""},
                      RightsRow{"quote_cannot_widen_the_lookup", "1001' OR '1'='1", "077", "{wrong}"},
                      RightsRow{"empty_employee", "", "077", "{wrong}"}),
    vote::testing::RowName());

// Handle 0 names no connection. The answer is the same "{wrong}" as for a missing row, not a null
// pointer or a crash.
TEST_F(HostTest, RightsWithoutConnectionAreWrong) {
  EXPECT_EQ(fromHost(外部接口_取权限(0, gb("1001").c_str(), gb("077").c_str())), "{wrong}");
}

TEST_F(HostTest, TitlesComeFromTheTitleTable) {
  // The main title is the row with the empty menu number.
  db.exec("INSERT INTO host_titles (`菜单编号`,`标题`) VALUES ('','办公自动化系统'),('077','投票管理')");
  EXPECT_EQ(fromHost(外部接口_取主标题(db.handle())), "办公自动化系统");
  EXPECT_EQ(fromHost(外部接口_取副标题(db.handle(), gb("077").c_str())), "投票管理");
  EXPECT_EQ(fromHost(外部接口_取副标题(db.handle(), gb("099").c_str())), "");
  // A null menu number answers "", although a row with the empty menu number exists: it is not
  // taken as a request for the main title.
  EXPECT_EQ(fromHost(外部接口_取副标题(db.handle(), nullptr)), "");
}

// 多项查询: the module reads and frees the handle with the client library.
std::vector<std::string> firstColumn(VoteHandle handle) {
  // The values are copied into strings because the row pointers belong to the result set and end
  // with it.
  std::vector<std::string> values;
  // The handle is the address of a MYSQL_RES carried as an integer, so a 0 or an already freed
  // handle must not get here.
  MYSQL_RES* result = reinterpret_cast<MYSQL_RES*>(handle);
  while (MYSQL_ROW row = mysql_fetch_row(result)) values.emplace_back(row[0] == nullptr ? "<null>" : row[0]);
  // Ownership passed to the caller with the handle, so it is freed here, once, and the handle is
  // of no use afterwards.
  mysql_free_result(result);
  return values;
}

TEST_F(HostTest, MultiRowQueryHandsOverTheResultSet) {
  db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张伟','10'),('1002','李娜','10')");
  VoteHandle rows = 外部接口_多项查询(
      db.handle(), gb("select `姓名` from personnel_file where `所属部门`='10' order by `员工编号`").c_str());
  // Must stop the test on failure, as firstColumn would otherwise follow a null pointer.
  ASSERT_GT(rows, 0);
  EXPECT_EQ(firstColumn(rows), (std::vector<std::string>{"张伟", "李娜"}));

  VoteHandle none = 外部接口_多项查询(db.handle(), gb("select * from personnel_file where 1=0").c_str());
  // No rows is a success: the handle is still a real result set, and it has to be freed like any
  // other. Only a failure answers 0.
  ASSERT_GT(none, 0);
  EXPECT_TRUE(firstColumn(none).empty());
}

struct FailingQueryRow {
  const char* name;
  std::string sql;
  std::string injected;  // "" for none
};
std::ostream& operator<<(std::ostream& os, const FailingQueryRow& row) { return os << row.name; }

class FailingMultiRowQuery : public HostRowTest<FailingQueryRow> {};

// Whatever goes wrong, the caller sees 0 and has nothing to free.
TEST_P(FailingMultiRowQuery, AnswersZero) {
  const FailingQueryRow& row = GetParam();
  if (!row.injected.empty()) oahost::testing::injectFailure(row.injected);
  EXPECT_EQ(外部接口_多项查询(db.handle(), gb(row.sql).c_str()), 0);
}

// The update is valid SQL but yields no result set, which counts as failure for this service; its
// condition 1=0 keeps it from changing anything. The injected row has a valid query, so its 0 can
// only come from the injection.
INSTANTIATE_TEST_SUITE_P(
    Rows, FailingMultiRowQuery,
    ::testing::Values(FailingQueryRow{"syntax_error", "select * form personnel_file", ""},
                      FailingQueryRow{"missing_table", "select * from no_such_table", ""},
                      FailingQueryRow{"statement_without_rows", "update personnel_file set `姓名`='x' where 1=0", ""},
                      FailingQueryRow{"injected", "select * from ballot_poll where `关联id`=7", "ballot_poll"}),
    vote::testing::RowName());

// column names the field to take from the first row. expected tells "" for nothing there apart
// from "{wrong}" for a query that failed.
struct SingleValueRow {
  const char* name;
  std::string sql;
  std::string column;
  std::string injected;
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const SingleValueRow& row) { return os << row.name; }

class SingleValue : public HostRowTest<SingleValueRow> {};

TEST_P(SingleValue, AnswersTheFirstRowsColumn) {
  db.exec("INSERT INTO ballot_initiate (id,`投票名称`,`投票发起人`) VALUES (7,'年度团建','1001'),(8,'食堂','1002')");
  // Vote 8 gets an empty voter list, to compare a stored empty value with a missing row.
  db.exec("INSERT INTO ballot_person (`关联id`,`投票人`) VALUES (7,'1001,1002'),(8,'')");
  const SingleValueRow& row = GetParam();
  if (!row.injected.empty()) oahost::testing::injectFailure(row.injected);
  EXPECT_EQ(fromHost(外部接口_单项查询(db.handle(), gb(row.sql).c_str(), gb(row.column).c_str())), row.expected);
}

// An empty value, NULL and no row all answer "". "{wrong}" is kept for errors: bad syntax, a
// statement without a result set, an injected failure, or a column the result does not have.
// Column names match regardless of case, so "ID" finds id. With several rows the query's own order
// decides: votes 7 and 8 by id give the initiator of 7, 1001.
INSTANTIATE_TEST_SUITE_P(
    Rows, SingleValue,
    ::testing::Values(
        SingleValueRow{"named_column", "select * from ballot_initiate where `id`=7", "投票名称", "", "年度团建"},
        SingleValueRow{"first_of_several_rows", "select * from ballot_initiate order by id", "投票发起人", "", "1001"},
        SingleValueRow{"column_name_case", "select * from ballot_initiate where `id`=8", "ID", "", "8"},
        SingleValueRow{"voter_list", "select * from ballot_person where `关联id`=7", "投票人", "", "1001,1002"},
        SingleValueRow{"empty_value", "select * from ballot_person where `关联id`=8", "投票人", "", ""},
        SingleValueRow{"no_row_is_empty", "select * from ballot_person where `关联id`=99", "投票人", "", ""},
        SingleValueRow{"null_is_empty", "select NULL as `投票人`", "投票人", "", ""},
        SingleValueRow{"unknown_column", "select * from ballot_person where `关联id`=7", "姓名", "", "{wrong}"},
        SingleValueRow{"syntax_error", "select * form ballot_person", "投票人", "", "{wrong}"},
        SingleValueRow{"statement_without_rows", "delete from ballot_person where 1=0", "投票人", "", "{wrong}"},
        SingleValueRow{"injected", "select * from ballot_person where `关联id`=7", "投票人", "ballot_person",
                       "{wrong}"}),
    vote::testing::RowName());

TEST_F(HostTest, StatementWritesAndAnswersNonZero) {
  std::int32_t inserted = 外部接口_执行语句(
      db.handle(), gb("insert into ballot_initiate (`投票名称`,`投票发起人`) values ('食堂菜品','1003')").c_str());
  // Only non-zero is promised, so the test does not compare with 1 or with a row count.
  EXPECT_NE(inserted, 0);
  EXPECT_EQ(db.scalar("SELECT `投票发起人` FROM ballot_initiate WHERE `投票名称`='食堂菜品'"), "1003");
  // Touching no row is still success.
  EXPECT_NE(外部接口_执行语句(db.handle(), gb("delete from ballot_initiate where `id`=12345").c_str()), 0);
}

TEST_F(HostTest, FailedOrInjectedStatementAnswersZeroAndWritesNothing) {
  EXPECT_EQ(外部接口_执行语句(db.handle(), gb("insert into no_such_table values (1)").c_str()), 0);
  // The statement below is valid on its own. With the count still 0 afterwards, the failure must
  // have kept it from taking effect, not merely changed the answer.
  oahost::testing::injectFailure("ballot_person");
  EXPECT_EQ(外部接口_执行语句(db.handle(), gb("insert into ballot_person (`关联id`) values (5)").c_str()), 0);
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ballot_person"), "0");
  EXPECT_EQ(外部接口_执行语句(0, gb("delete from ballot_person").c_str()), 0);
}

TEST_F(HostTest, InjectedFailureLastsForItsTimes) {
  // Matched against the text of the statement and limited to two uses, so other statements neither
  // fail nor use it up.
  oahost::testing::injectFailure("insert into ballot_person", 2);
  // Already in GB18030. The number and bracket added below are ASCII, which has the same bytes
  // there, so they can be appended unconverted.
  const std::string sql = gb("insert into ballot_person (`关联id`) values (");
  EXPECT_EQ(外部接口_执行语句(db.handle(), (sql + "1)").c_str()), 0);
  // The second use goes through another service, which shows that both draw on one count.
  EXPECT_EQ(外部接口_多项查询(db.handle(), (sql + "2)").c_str()), 0);
  // Other statements are not touched while the failure waits.
  EXPECT_NE(外部接口_执行语句(db.handle(), gb("delete from ballot_poll").c_str()), 0);
  // The two failures are used up, so the third insert goes through, and only the value 3 is found
  // in the table.
  EXPECT_NE(外部接口_执行语句(db.handle(), (sql + "3)").c_str()), 0);
  EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(`关联id`) FROM ballot_person"), "3");
}

TEST_F(HostTest, TextsSurviveTheRoundTripThroughTheServices) {
  // 乗 has 0x5C as its second GBK byte; 😀 exists only in GB18030.
  for (const std::string title : {"乗車券", "笑脸😀", "O'Brien \\ 反斜杠"}) {
    // Escaping is done on the UTF-8 text, before gb. On the GBK bytes the 0x5C inside 乗 would be
    // doubled as if it were a backslash. "O'Brien \" becomes "O''Brien \\".
    std::string escaped = text::replaceAll(text::replaceAll(title, "'", "''"), "\\", "\\\\");
    ASSERT_NE(外部接口_执行语句(db.handle(),
                                gb("insert into ballot_initiate (`投票名称`) values ('" + escaped + "')").c_str()),
              0)
        << title;
    // Each pass adds one row, so the highest id is the title just inserted.
    EXPECT_EQ(
        fromHost(外部接口_单项查询(db.handle(), gb("select * from ballot_initiate order by id desc limit 1").c_str(),
                                   gb("投票名称").c_str())),
        title);
  }
}

TEST_F(HostTest, ServerTimeIsTheOverrideWhileSet) {
  oahost::testing::setServerTime("2025-09-01 08:00:00");
  EXPECT_EQ(fromHost(外部接口_取服务器时间(db.handle())), "2025-09-01 08:00:00");
  // An empty text removes the override, and the next answer comes from the server's clock again.
  oahost::testing::setServerTime("");
  EXPECT_NE(fromHost(外部接口_取服务器时间(db.handle())), "2025-09-01 08:00:00");
}

TEST_F(HostTest, ServerTimeIsTheServersClock) {
  // The service's answer is enclosed between two readings of the same clock. Comparing with a
  // single reading would fail whenever a second ticks over in between.
  std::string before = db.scalar("SELECT NOW()");
  std::string now = fromHost(外部接口_取服务器时间(db.handle()));
  std::string after = db.scalar("SELECT NOW()");
  // The NOW() form compares as text in time order.
  EXPECT_LE(before, now);
  EXPECT_LE(now, after);
  // text::kNoDate stands for a text that is no time, so this proves the answer can be read as one.
  EXPECT_NE(text::toDateTime(now), text::kNoDate);
}

struct FormatRow {
  const char* name;
  text::OleDate value;
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const FormatRow& row) { return os << row.name; }

class FormatTime : public HostRowTest<FormatRow> {};

// Checks the text exactly and then reads it back, so formatting and parsing have to agree with
// each other.
TEST_P(FormatTime, Code12WritesMilliseconds) {
  const FormatRow& row = GetParam();
  std::string formatted = fromHost(外部接口_取格式时间(row.value, 12));
  EXPECT_EQ(formatted, row.expected);
  // An OleDate counts days, and a day has 86400000 ms, so the tolerance is half a millisecond:
  // enough for rounding in the fraction, too little to accept a neighbouring millisecond.
  EXPECT_NEAR(text::toDateTime(formatted), row.value, 0.5 / 86400000.0);
}

// The edges are a time without milliseconds, which is still padded to .000, the leap day, the last
// millisecond before a new year, where rounding up would change every field, and the value 0.0,
// which is 1899-12-30 and a valid time.
INSTANTIATE_TEST_SUITE_P(
    Rows, FormatTime,
    ::testing::Values(FormatRow{"with_ms", text::makeDateTime(2025, 9, 1, 9, 30, 0, 125), "2025-09-01 09:30:00.125"},
                      FormatRow{"midnight", text::makeDateTime(2024, 2, 29), "2024-02-29 00:00:00.000"},
                      FormatRow{"last_ms_of_year", text::makeDateTime(1999, 12, 31, 23, 59, 59, 999),
                                "1999-12-31 23:59:59.999"},
                      FormatRow{"ole_epoch", 0.0, "1899-12-30 00:00:00.000"}),
    vote::testing::RowName());

TEST_F(HostTest, UserNameByEmployeeNumber) {
  // 112 is stored so that the lookup of "12" below has a near match. Employee numbers must match
  // whole, and an unknown one answers "".
  db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张伟','10'),('112','王五','20')");
  EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb("1001").c_str())), "张伟");
  EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb("112").c_str())), "王五");
  EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb("12").c_str())), "");
}

}  // namespace
}  // namespace oahost_test
