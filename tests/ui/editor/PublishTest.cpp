// Publishing a new ballot: the order of the checks, what is stored and how, the notification,
// and what each failing write leaves in the database.
#include "tests/support/RowName.h"
#include "tests/ui/editor/EditorFixture.h"

namespace vote::testing {
namespace {

// Publishes a new ballot through the editor window and compares what it leaves behind: messages,
// table rows, sent statements and the notification. The lambda given to openNew fills the form and
// presses the button, and checks of grid, boxes and focus stand inside it because they need the
// window. Database and journal are mostly read after openNew has returned. The parameterised tests
// keep one form and vary the fault or the failing statement. Together their tables fix the order:
// dates, title, recipients, options, then the writes of ballot, options and voter row, and the
// notification last.
class Publish : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    host.employee("1002", "李四", "D01");
    host.employee("1003", "王五", "D02");
  }
  static void publish(toolkit::Window& w) { click(w, "发表超级按钮"); }
};

// Raising filled repairs one more fault and leaves the later ones in the form, so the single
// message expected tells which check comes first. With 0 the end precedes the start and the server
// date, and title, recipients and options are missing as well.
struct CheckRow {
  const char* name;
  int filled;  // how much of the form is right: 0 nothing … 4 everything but the options
  const char* message;
};

class PublishChecks : public Publish, public ::testing::WithParamInterface<CheckRow> {};

TEST_P(PublishChecks, ComeInTheirOrderAndWriteNothing) {
  const int filled = GetParam().filled;
  openNew([&](toolkit::Window& w) {
    // The server's date is 2026-12-23; every option row stays blank.
    const int startDay = filled == 0 ? 20 : 1;
    // Filled 0 gives start 20 and end 10, 1 gives start 1 and end 22, a day before the server
    // date, and 2 or more give end 23. That the 23rd itself gets through shows the bound to be
    // inclusive.
    const int endDay = filled == 0 ? 10 : filled == 1 ? 22 : 23;
    date(w, "起始日期框").setValue(text::makeDateTime(2026, 12, startDay));
    date(w, "结束日期框").setValue(text::makeDateTime(2026, 12, endDay));
    // A row holding blanks stands beside empty ones. With filled 4 both kinds are gone, which
    // leaves a row count of 1, the header.
    grid(w).setCellText(2, 1, "   ");
    // One blank is enough to pass the title check, as the case with 3 expects the recipient
    // message 001_077_00002.
    if (filled >= 3) box(w, "投票标题编辑框").setText(" ");
    if (filled >= 4) chooseEmployees(w, "1002");
    // The focus starts in the content box, so finding it in the title box afterwards must be the
    // work of the title check.
    box(w, "投票内容编辑框").setFocus();
    publish(w);
    EXPECT_EQ(w.find("投票标题编辑框")->hasFocus(), filled == 2);
    // Blank rows are removed only once the recipients have passed.
    EXPECT_EQ(grid(w).rowCount(), filled == 4 ? 1 : 5);
  });
  // Comparing the whole list also rules out a second message after the first fault.
  EXPECT_EQ(messages(), (std::vector<std::string>{GetParam().message}));
  EXPECT_EQ(count("ballot_initiate"), "0");
  EXPECT_TRUE(sentSql("外部接口_执行语句").empty());
}

INSTANTIATE_TEST_SUITE_P(Order, PublishChecks,
                         ::testing::Values(CheckRow{"end_before_start_even_in_the_past", 0, "001_077_00013"},
                                           CheckRow{"end_before_the_server_date", 1, "001_077_00014"},
                                           CheckRow{"empty_title_with_past_start", 2, "001_077_00001"},
                                           CheckRow{"blank_title_but_no_recipients", 3, "001_077_00002"},
                                           CheckRow{"only_blank_options", 4, "001_077_00003"}),
                         vote::testing::RowName());

TEST_F(Publish, StoresTheBallotItsNumberedOptionsAndItsVoterRow) {
  department("D01", "销售部");
  // The chooser answers with the row id from personmanage_sort, while the ballot stores the
  // department's code, expected below between commas.
  const std::string sales = host.db().scalar("SELECT id FROM personmanage_sort WHERE `类别编号`='D01'");
  openNew([&](toolkit::Window& w) {
    // Four of the six texts are blank: two empty, one a plain space and one the ideographic space
    // U+3000. 甲 and 乙 stand at places 2 and 6 and must be stored as 1 and 2.
    fillForm(w, "年会", {"", "甲", " ", "", "\u3000", "乙"});
    box(w, "投票内容编辑框").setText("第一行\r\n第二行");
    radio(w, "多选框").setChecked(true);
    radio(w, "不记名单选框").setChecked(true);
    radio(w, "重复单选框").setChecked(true);
    chooseDepartments(w, sales);
    chooseEmployees(w, "1003");
    publish(w);
    // The blank rows between the real ones are gone from the grid too.
    EXPECT_EQ(gridColumn(w, 0), (std::vector<std::string>{"1", "2"}));
    EXPECT_EQ(gridColumn(w, 1), (std::vector<std::string>{"甲", "乙"}));
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00005"}));
  const std::string id = lastBallotId();
  const std::int32_t ballotId = std::stoi(id);
  EXPECT_EQ(ballotColumn(ballotId, "投票名称"), "年会");
  // The content is stored with a closing #, the mark behind which a later save appends its log
  // entries.
  EXPECT_EQ(ballotColumn(ballotId, "投票内容"), "第一行\r\n第二行#");
  EXPECT_EQ(ballotColumn(ballotId, "投票发起人"), "1001");
  EXPECT_EQ(ballotColumn(ballotId, "投票类型"), "多选");
  EXPECT_EQ(ballotColumn(ballotId, "是否记名"), "不记名");
  EXPECT_EQ(ballotColumn(ballotId, "可否重复投票"), "重复");
  EXPECT_EQ(ballotColumn(ballotId, "接收部门"), ",D01,");
  EXPECT_EQ(ballotColumn(ballotId, "接收人员"), ",1003,");
  EXPECT_EQ(ballotColumn(ballotId, "起始时间"), "2026-12-23 00:00:00.000");
  EXPECT_EQ(ballotColumn(ballotId, "结束时间"), "2026-12-31 00:00:00.000");
  // The publishing time is kept to the millisecond, so that it finds this ballot again.
  const std::string published = ballotColumn(ballotId, "投票发起时间");
  // The 23 characters are 19 for date and time to the second, a dot at index 19 and three digits
  // of milliseconds.
  EXPECT_EQ(published.size(), 23u) << published;
  EXPECT_EQ(published[19], '.') << published;
  EXPECT_EQ(storedOptions(id), (std::vector<std::string>{"1:甲", "2:乙"}));
  EXPECT_EQ(count("ballot_person", "`关联id`=" + id + " AND `投票人`=''"), "1");
  // The options' numbers go into the statements as the integers of the renumbered cells.
  const auto writes = sentSql("外部接口_执行语句");
  // The four are the ballot at index 0, the options at 1 and 2 and the voter row at 3. ASSERT ends
  // the test on another count, before an index could reach past the end.
  ASSERT_EQ(writes.size(), 4u);
  EXPECT_EQ(writes[1], "insert into ballot_poll (`投票选项`,`关联id`,`选项序号`) values ('甲'," + id + ",'1')");
  EXPECT_EQ(writes[3], "insert into ballot_person (`关联id`) values (" + id + ")");
}

TEST_F(Publish, QuotesBackslashesAndGbkTrailBytesAreStoredUnchanged) {
  // The text holds a quote, a lone backslash and a backslash right before a quote. In GBK the
  // second byte of 乗 is 0x5C, the code of the backslash, so escaping byte by byte in that encoding
  // would tear the character apart.
  const std::string tricky = "it's \\ 乗 '\\'";
  openNew([&](toolkit::Window& w) {
    fillForm(w, tricky, {tricky});
    box(w, "投票内容编辑框").setText(tricky);
    chooseEmployees(w, "1002");
    publish(w);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00005"}));
  const std::string id = lastBallotId();
  EXPECT_EQ(ballotColumn(std::stoi(id), "投票名称"), tricky);
  EXPECT_EQ(ballotColumn(std::stoi(id), "投票内容"), tricky + "#");
  EXPECT_EQ(storedOptions(id), (std::vector<std::string>{"1:" + tricky}));
  // The notification carries the texts unescaped and without "#".
  const auto notices = oahost::testing::journalOf("外部接口_通知");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].arguments[3], tricky);
  EXPECT_EQ(notices[0].arguments[4], tricky);
}

TEST_F(Publish, NotifiesEachAddressedEmployeeOnce) {
  const std::string sales = department("D01", "销售部");
  host.employee("1004", "赵六", "D01");
  callContext().menu = "M77";
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲"});
    box(w, "投票内容编辑框").setText("内容");
    chooseDepartments(w, sales);
    // 1002 belongs to D01 and is named as well.
    chooseEmployees(w, "1002,1003");
    publish(w);
  });
  const auto notices = oahost::testing::journalOf("外部接口_通知");
  ASSERT_EQ(notices.size(), 1u);
  const std::string id = lastBallotId();
  // The department's employees come first, 1002 and 1004 from D01, then the named ones not yet
  // listed, which leaves 1003. The menu set above is the seventh argument and the id of the stored
  // ballot the last.
  EXPECT_EQ(notices[0].arguments, (std::vector<std::string>{std::to_string(host.handle()), "1001", "1002,1004,1003",
                                                            "标题", "内容", "077", "M77", id}));
  // The host stores the rows of one notification in the order of the numbers.
  EXPECT_EQ(host.db().scalar("SELECT GROUP_CONCAT(`接收人` ORDER BY id) FROM host_notifications WHERE `投票id`=" + id),
            "1002,1003,1004");
}

TEST_F(Publish, NotifiesWholeDepartmentsOncePerEmployee) {
  const std::string first = department("D10", "一部"), second = department("D11", "二部");
  // The sequence table yields 30000 to 30799 with both ends, so D10 gets 800 employees; D11 gets
  // 700 the same way.
  host.db().exec(
      "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) SELECT CONCAT(seq), CONCAT('员工', seq), 'D10' "
      "FROM seq_30000_to_30799");
  host.db().exec(
      "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) SELECT CONCAT(seq), CONCAT('员工', seq), 'D11' "
      "FROM seq_31000_to_31699");
  openNew([&](toolkit::Window& w) {
    fillForm(w, "全员", {"甲"});
    // The first department twice; 30005 belongs to it and is named as well.
    chooseDepartments(w, first + "," + second + "," + first);
    chooseEmployees(w, "30005,1002");
    publish(w);
  });
  // Repeating the first department and naming 30005 must add nothing. That leaves 800 + 700 + 1 =
  // 1501 addressees, with the named 1002 at the end.
  std::string expected;
  for (int n = 30000; n <= 30799; ++n) expected += std::to_string(n) + ",";
  for (int n = 31000; n <= 31699; ++n) expected += std::to_string(n) + ",";
  expected += "1002";
  const auto notices = oahost::testing::journalOf("外部接口_通知");
  ASSERT_EQ(notices.size(), 1u);
  EXPECT_EQ(notices[0].arguments[2], expected);
  const std::string id = lastBallotId();
  EXPECT_EQ(host.db().scalar("SELECT CONCAT(COUNT(*), '/', COUNT(DISTINCT `接收人`)) FROM host_notifications WHERE "
                             "`投票id`=" +
                             id),
            "1501/1501");
  // One row per addressee, in the order of the numbers.
  EXPECT_EQ(host.db().scalar("SELECT GROUP_CONCAT(`接收人` ORDER BY id) FROM host_notifications WHERE `投票id`=" + id),
            "1002," + expected.substr(0, expected.size() - 5));
}

// A successful publish empties both recipient boxes and the staff list in the editor state but
// keeps the title, so the second attempt gets past the title check and stops at the recipients.
TEST_F(Publish, SecondPublishFromTheSameWindowStopsAtTheRecipientCheck) {
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲"});
    chooseEmployees(w, "1002");
    publish(w);
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "");
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "");
    EXPECT_EQ(box(w, "投票标题编辑框").text(), "标题");
    publish(w);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00005", "001_077_00002"}));
  EXPECT_EQ(count("ballot_initiate"), "1");
  EXPECT_EQ(callContext().editor.staffListText, "");
}

TEST_F(Publish, BallotsPublishedOneAfterTheOtherKeepTheirOwnOptions) {
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲"});
    chooseEmployees(w, "1002");
    publish(w);
    // At once after the first: the publishing times differ in their milliseconds.
    grid(w).setCellText(1, 1, "乙");
    // Recipients must be chosen anew because the first publish cleared them; the option row is
    // still there and is just overwritten.
    chooseEmployees(w, "1003");
    publish(w);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00005", "001_077_00005"}));
  const std::string first = host.db().scalar("SELECT MIN(id) FROM ballot_initiate");
  const std::string second = lastBallotId();
  // With equal ids the comparisons below would not show which ballot got which option.
  ASSERT_NE(first, second);
  EXPECT_EQ(storedOptions(first), (std::vector<std::string>{"1:甲"}));
  EXPECT_EQ(storedOptions(second), (std::vector<std::string>{"1:乙"}));
  EXPECT_EQ(ballotColumn(std::stoi(second), "接收人员"), ",1003,");
  EXPECT_EQ(count("ballot_person"), "2");
  const auto notices = oahost::testing::journalOf("外部接口_通知");
  ASSERT_EQ(notices.size(), 2u);
  EXPECT_EQ(notices[0].arguments.back(), first);
  EXPECT_EQ(notices[1].arguments.back(), second);
}

struct FailureRow {
  const char* name;
  const char* failingSql;  // "" for none
  std::vector<std::string> messages;
  // The three row counts are held as text, the form in which count returns them.
  const char* ballots;
  const char* options;
  const char* voterRows;
  std::size_t notices;
};

class PublishFailure : public Publish, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(PublishFailure, StopsAndLeavesWhatWasWritten) {
  // The text need not be the beginning of a statement: values ('乙' lets the insert of 甲 through
  // and fails the next one.
  if (*GetParam().failingSql != '\0') oahost::testing::injectFailure(GetParam().failingSql);
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲", "乙"});
    chooseEmployees(w, "1002");
    publish(w);
  });
  EXPECT_EQ(messages(), GetParam().messages);
  EXPECT_EQ(count("ballot_initiate"), GetParam().ballots);
  EXPECT_EQ(count("ballot_poll"), GetParam().options);
  EXPECT_EQ(count("ballot_person"), GetParam().voterRows);
  // Options under id 0 would show that the writes went on without a ballot id.
  EXPECT_EQ(count("ballot_poll", "`关联id`=0"), "0");
  EXPECT_EQ(oahost::testing::journalOf("外部接口_通知").size(), GetParam().notices);
}

// Writes made before the failing one stay: second_option leaves the ballot and 甲, voter_row leaves
// both options. A failed id lookup stops without a message, and a failed voter row has a message
// of its own.
INSTANTIATE_TEST_SUITE_P(
    Writes, PublishFailure,
    ::testing::Values(FailureRow{"ballot_insert", "insert into ballot_initiate", {"001_077_00004"}, "0", "0", "0", 0},
                      FailureRow{"id_lookup", "select * from ballot_initiate where `投票发起人`", {}, "1", "0", "0", 0},
                      FailureRow{"second_option", "values ('乙'", {"001_077_00004"}, "1", "1", "0", 0},
                      FailureRow{"voter_row", "insert into ballot_person", {"001_010_00022"}, "1", "2", "0", 0},
                      FailureRow{"none", "", {"001_077_00005"}, "1", "2", "1", 1}),
    vote::testing::RowName());

// The trigger appends a 0, so a time ending in .123 is stored as .1230 and no longer equals the
// one searched for. Unlike in the id_lookup case above, the query itself succeeds and returns no
// row. The ballot stays, without options, voter row or message.
TEST_F(Publish, IdLookupThatFindsNoRowStopsInsteadOfWritingUnderIdZero) {
  // The server keeps another publishing time than the one sent, so the lookup finds nothing.
  host.db().exec(
      "CREATE TRIGGER shift_time BEFORE INSERT ON ballot_initiate FOR EACH ROW "
      "SET NEW.`投票发起时间` = CONCAT(NEW.`投票发起时间`, '0')");
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲"});
    chooseEmployees(w, "1002");
    publish(w);
  });
  EXPECT_TRUE(messages().empty());
  EXPECT_EQ(count("ballot_initiate"), "1");
  EXPECT_EQ(count("ballot_poll"), "0");
  EXPECT_EQ(count("ballot_person"), "0");
  EXPECT_TRUE(oahost::testing::journalOf("外部接口_通知").empty());
}

}  // namespace
}  // namespace vote::testing
