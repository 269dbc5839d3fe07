// svc_misc, svc_notify, svc_scheme, svc_about and svc_help through their GBK names.
#include <string>
#include <vector>

#include "host/Imports.h"
#include "oahost/state/HostState.h"
#include "tests/oahost/HostFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/ShownWindows.h"
#include "toolkit/MessageBox.h"

namespace oahost_test {
namespace {

// key and section together name one value. They are held as UTF-8 here and converted by gb on the
// way in, as fromHost converts the answer on the way out.
struct ConfigRow {
  const char* name;
  std::string key;
  std::string section;
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const ConfigRow& row) { return os << row.name; }

class Config : public HostRowTest<ConfigRow> {};

TEST_P(Config, AnswersTheValueAsStored) {
  // The same key is stored under sections 009 and 010 with different values, so a lookup by key
  // alone would fail one of the rows. Blanks around values are stored on purpose.
  db.exec(
      "INSERT INTO host_config (`节`,`键`,`值`) VALUES ('009','一超一办高度',' 35% '),"
      "('010','一超一办高度','120'),('009','列表宽度',''),('009','分隔条位置','  260')");
  const ConfigRow& row = GetParam();
  EXPECT_EQ(fromHost(外部接口_取配置(db.handle(), gb(row.key).c_str(), gb(row.section).c_str())), row.expected);
}

// A value stored empty, an unknown key and a key known only in another section all answer "", so a
// caller cannot tell them apart.
INSTANTIATE_TEST_SUITE_P(Rows, Config,
                         ::testing::Values(ConfigRow{"blanks_kept_for_the_module_to_trim", "一超一办高度", "009",
                                                     " 35% "},
                                           ConfigRow{"by_section", "一超一办高度", "010", "120"},
                                           ConfigRow{"leading_blanks", "分隔条位置", "009", "  260"},
                                           ConfigRow{"empty_value", "列表宽度", "009", ""},
                                           ConfigRow{"not_configured", "不存在的键", "009", ""},
                                           ConfigRow{"other_section_only", "分隔条位置", "010", ""}),
                         vote::testing::RowName());

// The form of selection depends on departments. Non-zero, it holds department numbers and the
// answer holds the same kind; zero, it holds row ids of personnel_file and the answer holds
// employee numbers.
struct ChooserRow {
  const char* name;
  std::string selection;
  std::int32_t departments;
  std::string scripted;  // "" for none
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const ChooserRow& row) { return os << row.name; }

// Without a script the chooser's window opens; closing it keeps the selection.
class Chooser : public HostRowTest<ChooserRow> {
 protected:
  vote::testing::ShownWindows windows;
};

TEST_P(Chooser, AnswersInTheFormOfItsMode) {
  // The row ids 1 and 3 differ from the employee numbers 1001 and 1003, so an answer that passed
  // ids through unchanged would be noticed.
  db.exec(
      "INSERT INTO personnel_file (id,`员工编号`,`姓名`,`所属部门`) VALUES "
      "(1,'1001','张伟','10'),(3,'1003','王强','20')");
  const ChooserRow& row = GetParam();
  // The script has to be set before the call, otherwise the chooser's window opens.
  if (!row.scripted.empty()) oahost::testing::scriptChooserAnswer(row.scripted);
  std::string title = row.departments != 0 ? "查看部门" : "查看人员";
  const char* answer = 外部接口_添加人员(db.handle(), gb(row.selection).c_str(), "", "", gb("1001").c_str(), 1, 0,
                                         gb(title).c_str(), gb("bm").c_str(), row.departments);
  EXPECT_EQ(fromHost(answer), row.expected);
  // The whole journal of this service is compared, so exactly one call must be there. Arguments
  // are recorded in call order as UTF-8 text, numbers in decimal.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_添加人员"),
            (std::vector<oahost::testing::Call>{{"外部接口_添加人员",
                                                 {handleText(), row.selection, "", "", "1001", "1", "0", title, "bm",
                                                  std::to_string(row.departments)}}}));
  // A scripted answer replaces the window altogether; without one it must have been shown exactly
  // once.
  EXPECT_EQ(windows.shownCount("PersonnelChooserWindow"), row.scripted.empty() ? 1 : 0);
}

// ",3,5," loses its outer commas and becomes "3,5". For employees "3,1," is resolved id by id, 3
// to 1003 and 1 to 1001, in the order of the selection and not of the table. The id 99 has no row
// and is dropped without spoiling the rest.
INSTANTIATE_TEST_SUITE_P(Rows, Chooser,
                         ::testing::Values(ChooserRow{"scripted_departments", ",1,", 1, "2,3", "2,3"},
                                           ChooserRow{"scripted_employees", "", 0, "1003,1001", "1003,1001"},
                                           ChooserRow{"kept_departments", ",3,5,", 1, "", "3,5"},
                                           ChooserRow{"kept_employees_by_row_id", "3,1,", 0, "", "1003,1001"},
                                           ChooserRow{"unknown_row_id_left_out", "3,99,", 0, "", "1003"},
                                           ChooserRow{"nothing_chosen", "", 1, "", ""}),
                         vote::testing::RowName());

// The recipients text has a blank after one comma and an empty entry: the blank is trimmed, the
// entry skipped, and three rows remain.
TEST_F(HostTest, NotificationStoresOneRowPerRecipient) {
  外部接口_通知(db.handle(), gb("1001").c_str(), gb("1002, 1003,,1004").c_str(), gb("年度团建").c_str(),
                gb("去哪里？#").c_str(), gb("077").c_str(), gb("077").c_str(), 17);
  EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(`接收人` ORDER BY id) FROM host_notifications"), "1002,1003,1004");
  // Counting with the other columns in the condition proves that each of the three rows carries
  // the full notification.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM host_notifications WHERE `发送人`='1001' AND `标题`='年度团建' AND "
                      "`内容`='去哪里？#' AND `模块编号`='077' AND `菜单编号`='077' AND `投票id`=17"),
            "3");
}

TEST_F(HostTest, DefaultSchemeIsStoredOrOne) {
  // Employee 1002 has a scheme under another key only, and 9999 has no row at all. Both get the
  // default 1, so the lookup has to match employee and key together.
  db.exec("INSERT INTO host_schemes (`员工编号`,`方案键`,`方案编号`) VALUES ('1001','001_007',3),('1002','001_008',4)");
  EXPECT_EQ(外部接口_取默认方案编号(db.handle(), gb("001_007").c_str(), gb("1001").c_str()), 3);
  EXPECT_EQ(外部接口_取默认方案编号(db.handle(), gb("001_007").c_str(), gb("1002").c_str()), 1);
  EXPECT_EQ(外部接口_取默认方案编号(db.handle(), gb("001_007").c_str(), gb("9999").c_str()), 1);
}

// Has the same name as the host's own type, which is why the tests write
// oahost::state::LatestVoteTable in full.
class LatestVoteTable : public HostTest {
 protected:
  // Seen by employee 1001, vote 1 matches as initiator, vote 2 as recipient and vote 3 not at all,
  // so the query has two rows to find and one to leave out.
  LatestVoteTable() {
    db.exec(
        "INSERT INTO ballot_initiate (id,`投票名称`,`投票发起人`,`接收人员`) VALUES "
        "(1,'团建','1001',','),(2,'食堂','1003',',1001,'),(3,'软件','1004',',1002,')");
  }
  // The commas belong to the search text: ",1001," is not found inside ",11001,", while a bare
  // 1001 would be.
  const std::string query =
      "select * from `ballot_initiate` where LOCATE(',1001,',`接收人员`)<>0 or LOCATE(',10,',`接收部门`)<>0 or "
      "`投票发起人`='1001'";
};

TEST_F(LatestVoteTable, KeepsTheQueryAndItsRows) {
  外部接口_刷新超表(db.handle(), 42, 3, gb(query).c_str(), 1, 1, gb("1001").c_str());
  std::optional<oahost::state::LatestVoteTable> table = oahost::state::latestVoteTable(42);
  // The optional must be filled before the -> below, so a missing table ends the test here.
  ASSERT_TRUE(table.has_value());
  EXPECT_EQ(table->query, query);
  EXPECT_EQ(table->scheme, 3);
  EXPECT_EQ(table->flag1, 1);
  EXPECT_EQ(table->flag2, 1);
  EXPECT_EQ(table->employee, "1001");
  EXPECT_FALSE(table->queryFailed);
  // Guards the two column accesses that follow.
  ASSERT_GE(table->columns.size(), 2u);
  EXPECT_EQ(table->columns[0], "id");
  EXPECT_EQ(table->columns[1], "投票名称");
  ASSERT_EQ(table->rows.size(), 2u);
  EXPECT_EQ(table->rows[0][1], "团建");
  EXPECT_EQ(table->rows[1][1], "食堂");
  // Tables are kept per window number; 43 was never refreshed and so has no entry at all, as
  // opposed to an empty one.
  EXPECT_FALSE(oahost::state::latestVoteTable(43).has_value());
}

TEST_F(LatestVoteTable, FailedQueryLeavesTheTableEmpty) {
  // Fails one statement that names ballot_initiate, the first refresh. The second needs no
  // injection, since its table does not exist.
  oahost::testing::injectFailure("ballot_initiate", 1);
  外部接口_刷新超表(db.handle(), 7, 1, gb(query).c_str(), 1, 1, gb("1001").c_str());
  外部接口_刷新超表(db.handle(), 8, 1, gb("select * from no_such_table").c_str(), 1, 1, gb("1001").c_str());
  for (VoteHandle handle : {7, 8}) {
    // A failed query still leaves an entry for its window. queryFailed is what separates it from a
    // query that found no rows.
    std::optional<oahost::state::LatestVoteTable> table = oahost::state::latestVoteTable(handle);
    ASSERT_TRUE(table.has_value()) << handle;
    EXPECT_TRUE(table->queryFailed) << handle;
    EXPECT_TRUE(table->rows.empty()) << handle;
  }
}

class BoxServices : public HostTest {
 protected:
  BoxServices() {
    // The handler answers OK in place of a user, so the service returns at once, and keeps each
    // request for the checks.
    toolkit::testing::setMessageBoxHandler([this](const toolkit::testing::MessageBoxRequest& request) {
      shown.push_back(request);
      return toolkit::mb::kIdOk;
    });
  }
  std::vector<toolkit::testing::MessageBoxRequest> shown;
};

TEST_F(BoxServices, AboutShowsCaptionAndVersion) {
  外部接口_关于(db.handle(), gb("办公自动化系统—投票管理").c_str(), gb("2.0.00.07.0319").c_str());
  ASSERT_EQ(shown.size(), 1u);
  // Only the presence of caption and version is required; the rest of the text may change.
  EXPECT_TRUE(text::contains(shown[0].text, "办公自动化系统—投票管理")) << shown[0].text;
  EXPECT_TRUE(text::contains(shown[0].text, "2.0.00.07.0319")) << shown[0].text;
  EXPECT_EQ(oahost::testing::journalOf("外部接口_关于"),
            (std::vector<oahost::testing::Call>{
                {"外部接口_关于", {handleText(), "办公自动化系统—投票管理", "2.0.00.07.0319"}}}));
}

TEST_F(BoxServices, HelpShowsTheModulesHelpText) {
  // Help text is stored for module 077 alone. The call for 078 then takes the other path, whose
  // box must at least name the module asked for.
  db.exec("INSERT INTO host_config (`节`,`键`,`值`) VALUES ('帮助','077','选中投票后按“投票”。')");
  外部接口_帮助(db.handle(), gb("1001").c_str(), gb("077").c_str(), gb("077").c_str());
  外部接口_帮助(db.handle(), gb("1001").c_str(), gb("078").c_str(), gb("078").c_str());
  ASSERT_EQ(shown.size(), 2u);
  EXPECT_EQ(shown[0].text, "选中投票后按“投票”。");
  EXPECT_TRUE(text::contains(shown[1].text, "078")) << shown[1].text;
  // Two calls are in the journal, and the first is compared. at() throws on an empty journal where
  // [] would be undefined.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_帮助").at(0),
            (oahost::testing::Call{"外部接口_帮助", {handleText(), "1001", "077", "077"}}));
}

}  // namespace
}  // namespace oahost_test
