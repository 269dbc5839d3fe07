// svc_notify: one row per addressee whatever the length of title and content, the recipients
// text read into addressees, an older database widened by the schema script, and failures that
// store nothing and are reported.
#include <algorithm>
#include <string>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"
#include "tests/oahost/HostFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/ShownWindows.h"
#include "toolkit/MessageBox.h"

namespace oahost_test {
namespace {

// Appends piece byte for byte, so times counts pieces and not bytes. "内容x" is 3 + 3 + 1 = 7 bytes
// in UTF-8, and 10000 of them make 70000 bytes.
std::string repeated(const std::string& piece, std::size_t times) {
  std::string text;
  for (std::size_t i = 0; i < times; ++i) text += piece;
  return text;
}

// Fixture shared by the size, recipients, failure and schema tests. notify sends a fixed sender,
// module, menu and vote number, and rowsHolding asks for the same four values, so a change to one
// needs the same change in the other.
class Notification : public HostTest {
 protected:
  // With connected false the service gets handle 0, which names no connection, while the test can
  // still read the table through db.
  void notify(const std::string& recipients, const std::string& title, const std::string& content,
              bool connected = true) {
    // Each gb(...) result is a temporary that lives until the end of this full expression, so the
    // pointers stay valid for the whole call. Storing one c_str() in a variable beforehand would
    // leave it dangling.
    外部接口_通知(connected ? db.handle() : 0, gb("1001").c_str(), gb(recipients).c_str(), gb(title).c_str(),
                  gb(content).c_str(), gb("077").c_str(), gb("077").c_str(), 17);
  }
  // GROUP_CONCAT over no rows is NULL, and IFNULL turns that into "" so that tests can compare an
  // empty table directly. Ordering by id shows the order of insertion. The longest list expected
  // here, 1 to 150, is 342 digits and 149 commas, 491 characters, below MySQL's default limit of
  // 1024 for GROUP_CONCAT.
  std::string addressees() const {
    return db.scalar("SELECT IFNULL(GROUP_CONCAT(`接收人` ORDER BY id),'') FROM host_notifications");
  }
  // The rows whose title and content are exactly these, with the other columns as sent.
  std::string rowsHolding(const std::string& title, const std::string& content) const {
    // The binary collation compares title and content by code point. Under a case-insensitive
    // collation a text with "X" in place of "x" would still be counted.
    return db.scalar(
        "SELECT COUNT(*) FROM host_notifications WHERE `标题`=" + sql(title) +
        " COLLATE utf8mb4_bin AND `内容`=" + sql(content) +
        " COLLATE utf8mb4_bin AND `发送人`='1001' AND `模块编号`='077' AND `菜单编号`='077' AND `投票id`=17");
  }
  std::string sql(const std::string& value) const { return oahost::quoted(db.connection(), value); }

  vote::testing::ShownWindows windows;
};

// titleCharacters is given apart from the title because title.size() counts bytes: 300 times "票"
// is 300 characters but 900 bytes. The content needs no such field, its check is in bytes.
struct SizeRow {
  const char* name;
  std::string title;
  std::size_t titleCharacters;
  std::string content;
};
// GoogleTest prints a parameter through this operator. With the name alone, a failure message does
// not carry tens of thousands of bytes of content.
std::ostream& operator<<(std::ostream& os, const SizeRow& row) { return os << row.name; }

class NotificationSize : public Notification, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(NotificationSize, StoredWholeForEachAddressee) {
  const SizeRow& row = GetParam();
  notify("1002,1003,1004", row.title, row.content);
  EXPECT_EQ(addressees(), "1002,1003,1004");
  EXPECT_EQ(rowsHolding(row.title, row.content), "3");
  // CHAR_LENGTH counts characters and LENGTH in the next check counts bytes. MIN takes the
  // shortest of the three rows, so one cut row is enough to fail.
  EXPECT_EQ(db.scalar("SELECT MIN(CHAR_LENGTH(`标题`)) FROM host_notifications"), std::to_string(row.titleCharacters));
  EXPECT_EQ(db.scalar("SELECT MIN(LENGTH(`内容`)) FROM host_notifications"), std::to_string(row.content.size()));
  EXPECT_TRUE(windows.messageBoxes().empty());
}

// The first title passes the 255 characters of a VARCHAR(255), and the second content, 70000
// bytes, passes the 65535 of a TEXT column. The third row has 3 characters times 300 = 900 in the
// title and 9 bytes times 9000 = 81000 in the content. Its 乗 has 0x5C, the backslash, as second
// GBK byte, so escaping done on GBK bytes would tear it apart.
INSTANTIATE_TEST_SUITE_P(Rows, NotificationSize,
                         ::testing::Values(SizeRow{"title_of_300_characters", repeated("票", 300), 300, "请投票#"},
                                           SizeRow{"content_of_70000_bytes", "年度团建", 4, repeated("内容x", 10000)},
                                           SizeRow{"both_long_with_quotes_and_backslashes", repeated("乗'\\", 300), 900,
                                                   repeated("a'b\\c\"乗", 9000)}),
                         vote::testing::RowName());

// stored is written in the form addressees() answers: the addressees in order of insertion, joined
// by "," without blanks.
struct RecipientsRow {
  const char* name;
  std::string recipients;
  std::string stored;
};
std::ostream& operator<<(std::ostream& os, const RecipientsRow& row) { return os << row.name; }

class NotificationRecipients : public Notification, public ::testing::WithParamInterface<RecipientsRow> {};

// The numbers 1 to count, each repeated times over, one pass after the other, joined by ",".
std::string numbers(int count, int times) {
  std::string joined;
  // The repeats lie a whole pass apart: numbers(2, 2) is "1,2,1,2". Dropping only equal neighbours
  // would therefore leave all 450 entries of numbers(150, 3).
  for (int pass = 0; pass < times; ++pass)
    for (int n = 1; n <= count; ++n) joined += (joined.empty() ? "" : ",") + std::to_string(n);
  return joined;
}

// The numbers of a list sorted as texts, byte by byte: "1,10,100,101,...".
std::string inByteOrder(const std::string& list) {
  std::vector<std::string> parts = text::split(list, ",");
  // Comparing std::string goes by unsigned bytes, so "10" comes before "2", and "1002" before
  // "10020" because a prefix sorts first.
  std::sort(parts.begin(), parts.end());
  return text::join(parts, ",");
}

TEST_P(NotificationRecipients, OneRowPerAddressee) {
  const RecipientsRow& row = GetParam();
  notify(row.recipients, "年度团建", "去哪里？#");
  EXPECT_EQ(addressees(), row.stored);
  EXPECT_TRUE(windows.messageBoxes().empty());
}

// Rows without a usable addressee, such as ",,,", store nothing and still show no message box: an
// empty list is not a failure. Blanks are trimmed before repeats are dropped, so "1002, 1002 "
// leaves one row. Quotes and backslashes are part of an addressee; only the comma separates.
INSTANTIATE_TEST_SUITE_P(
    Rows, NotificationRecipients,
    ::testing::Values(RecipientsRow{"plain", "1002,1003", "1002,1003"},
                      RecipientsRow{"repeats_once", "1002,1003,1002,1003,1003", "1002,1003"},
                      RecipientsRow{"empty_entries_and_commas_around", ",1002,,1003,", "1002,1003"},
                      RecipientsRow{"blanks_trimmed", " 1002 , 1003", "1002,1003"},
                      RecipientsRow{"repeat_after_trimming", "1002, 1002 ", "1002"},
                      RecipientsRow{"only_commas", ",,,", ""},
                      RecipientsRow{"quotes_and_backslashes", "a\"b,c\\d,e'f", "a\"b,c\\d,e'f"},
                      RecipientsRow{"many_repeated", numbers(150, 3), inByteOrder(numbers(150, 1))},
                      // Stored in the byte order of the numbers, as the recipient index holds them.
                      RecipientsRow{"in_byte_order", "20,1003,3,1002,20,10020", "1002,10020,1003,20,3"},
                      RecipientsRow{"department_runs", "1005,1002,1004,1001,1003,1002", "1001,1002,1003,1004,1005"},
                      RecipientsRow{"empty", "", ""}),
    vote::testing::RowName());

// connected comes last with a default, so that only the row without a connection has to name it.
struct FailureRow {
  const char* name;
  std::string injected;  // "" for none
  std::string recipients;
  std::string reason;  // part of the report's text
  bool connected = true;
};
std::ostream& operator<<(std::ostream& os, const FailureRow& row) { return os << row.name; }

class NotificationFailure : public Notification, public ::testing::WithParamInterface<FailureRow> {};

TEST_P(NotificationFailure, StoresNothingAndIsReported) {
  const FailureRow& row = GetParam();
  // The count of 1 uses the failure up on the first notification. With a higher count the second
  // notification below would fail too.
  if (!row.injected.empty()) oahost::testing::injectFailure(row.injected, 1);
  // Has to come before notify: the code passed here is one of the parts looked for in the message
  // box.
  外部接口_错误报告(gb("001_077_2001_011").c_str(), gb("1001").c_str(), gb("2.0.00.07.0319").c_str());
  notify(row.recipients, "年度团建", "去哪里？#", row.connected);
  EXPECT_EQ(addressees(), "");
  // An ASSERT, because the next line takes element 0 and an empty list must end the test first.
  ASSERT_EQ(windows.messageBoxes().size(), 1u);
  const toolkit::testing::MessageBoxRequest& box = windows.messageBoxes()[0];
  EXPECT_EQ(box.style, toolkit::mb::kOk | toolkit::mb::kIconError);
  // The parts are checked one by one, which leaves the wording between them free. The literals are
  // wrapped in std::string because the type of a braced list is deduced only when its elements all
  // have the same type.
  for (const std::string& part :
       {std::string("通知未能保存"), std::string("投票 17"), row.reason, std::string("001_077_2001_011")})
    EXPECT_TRUE(text::contains(box.text, part)) << part << " in " << box.text;
  // The call itself stays in the journal.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_通知").size(), 1u);

  // The next notification goes through.
  notify("1002", "年度团建", "去哪里？#");
  // Just "1002" shows that no row of the failed notification turned up later, and the unchanged
  // count of one message box shows that success adds no report.
  EXPECT_EQ(addressees(), "1002");
  EXPECT_EQ(windows.messageBoxes().size(), 1u);
}

// In the refused row "1002" sorts before the 40 nines, so storing row by row without undoing would
// leave it behind. "Data too long" comes from the server's own error text.
INSTANTIATE_TEST_SUITE_P(Rows, NotificationFailure,
                         ::testing::Values(FailureRow{"injected", "host_notifications", "1002,1003", "注入的故障"},
                                           // The server refuses an addressee longer than an employee number: the
                                           // valid addressees of the same notification get nothing either.
                                           FailureRow{"refused_by_the_server", "", "1002," + std::string(40, '9'),
                                                      "Data too long"},
                                           // A handle that names no connection of the host.
                                           FailureRow{"no_connection", "", "1002,1003", "没有数据库连接", false}),
                         vote::testing::RowName());

TEST_F(Notification, SchemaScriptWidensAnOlderTable) {
  // The current table is replaced by a narrower one, with a title of 255 characters and a TEXT
  // content, so that the script has something to widen.
  db.exec("DROP TABLE host_notifications");
  db.exec(
      "CREATE TABLE host_notifications (id INT NOT NULL AUTO_INCREMENT PRIMARY KEY, `发送人` VARCHAR(32) NOT NULL,"
      " `接收人` VARCHAR(32) NOT NULL, `标题` VARCHAR(255) NOT NULL DEFAULT '', `内容` TEXT NOT NULL,"
      " `模块编号` VARCHAR(16) NOT NULL DEFAULT '', `菜单编号` VARCHAR(16) NOT NULL DEFAULT '',"
      " `投票id` INT NOT NULL DEFAULT 0, `通知时间` DATETIME(3) NOT NULL DEFAULT CURRENT_TIMESTAMP(3),"
      " KEY idx_notification_recipient (`接收人`)) DEFAULT CHARSET=utf8mb4");
  // Inserted before the script runs, to show that widening keeps existing rows. The columns not
  // named here take their defaults.
  db.exec("INSERT INTO host_notifications (`发送人`,`接收人`,`标题`,`内容`) VALUES ('1001','1005','旧通知','旧内容')");
  std::string error;
  ASSERT_TRUE(oahost::applySqlFile(db.connection(), VOTE_HOST_SCHEMA_FILE, error)) << error;
  // TABLE_SCHEMA=DATABASE() keeps tables of the same name in other databases out. One type is
  // listed per column, so both columns must have been changed.
  EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(DATA_TYPE ORDER BY COLUMN_NAME) FROM information_schema.COLUMNS WHERE "
                      "TABLE_SCHEMA=DATABASE() AND TABLE_NAME='host_notifications' AND COLUMN_NAME IN ('标题','内容')"),
            "longtext,longtext");
  // Both values are too long for the old columns: 300 characters against 255, and 70000 bytes
  // against 65535.
  const std::string title = repeated("票", 300), content = repeated("内容x", 10000);
  notify("1002", title, content);
  // The old row has the lower id and therefore comes first.
  EXPECT_EQ(addressees(), "1005,1002");
  EXPECT_EQ(rowsHolding(title, content), "1");
  EXPECT_EQ(db.scalar("SELECT `标题` FROM host_notifications WHERE `接收人`='1005'"), "旧通知");
  // Applied once more, the script changes nothing.
  ASSERT_TRUE(oahost::applySqlFile(db.connection(), VOTE_HOST_SCHEMA_FILE, error)) << error;
  // Still the old row and the new one. A script that recreated the table would leave none.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM host_notifications"), "2");
}

}  // namespace
}  // namespace oahost_test
