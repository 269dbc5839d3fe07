/*
 * Exercises reading query results through store::RecordSet: by column name, by column place, past
 * the last row, after release, after a move and over a GBK connection. Most tests publish a ballot
 * through the fixture, query it back and walk the rows with next(), comparing each value with what
 * was written. Two further groups check the buffer form of the host's server-time call and the
 * process-wide hook that is told of unknown columns. That hook and the fixed server time are
 * shared state, so the tests set them explicitly.
 */
#include "store/RecordSet.h"

#include <gtest/gtest.h>
#include <mysql.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "store/Columns.h"
#include "tests/store/StoreFixture.h"
#include "tests/support/RowName.h"
#include "text/DateTime.h"

namespace {

using vote::testing::StoreTest;

// Derives from the plain parameterized test rather than StoreTest, since these handles need no
// database.
class StoreRecordSetHandle : public testing::TestWithParam<std::intptr_t> {};

// Reads on a set without a result give the empty text and 0 rather than failing, and both next()
// and a second release() must be harmless.
TEST_P(StoreRecordSetHandle, NoResultIsUnusableAndReadsNothing) {
  store::RecordSet rows(GetParam());
  EXPECT_FALSE(rows.usable());
  EXPECT_EQ(rows.rowCount(), 0);
  EXPECT_EQ(rows.text("id"), "");
  EXPECT_EQ(rows.integer("id"), 0);
  rows.next();
  rows.release();
  rows.release();
  EXPECT_FALSE(rows.usable());
}

INSTANTIATE_TEST_SUITE_P(Handles, StoreRecordSetHandle, testing::Values(0, -1));

class StoreRecordSet : public StoreTest {
 protected:
  // A ballot with three options whose voter lists differ, as the vote leaves them.
  std::int32_t ballotWithOptions() const {
    // The title mixes a quote, a backslash, 乗, whose second GBK byte is 5C like a backslash, and
    // an emoji that takes four bytes in UTF-8.
    store::NewBallot b = ballot("周会时间'\\乗😀");
    b.起始时间 = "2024-05-06 07:08:09.123";
    b.结束时间 = "2024-05-10";
    const std::int32_t id = publish(b);
    // EXPECT is used because ASSERT macros cannot appear in a function that returns a value.
    EXPECT_GT(id, 0);
    const char* names[] = {"周一", "周三", "周五"};
    for (std::int32_t k = 1; k <= 3; ++k) EXPECT_TRUE(write(store::newOptionAtPublishing(names[k - 1], id, k)));
    // Both votes go to option 2, so its list grows from "" to "0012" and then to "0012,0034" while
    // options 1 and 3 stay empty. No voter row is written here, and the statement's left join
    // still updates the option row without one.
    EXPECT_TRUE(write(store::voteOnOptions("0012", id, {2}, false)));
    EXPECT_TRUE(write(store::voteOnOptions("0034", id, {2}, false)));
    return id;
  }
};

TEST_F(StoreRecordSet, ReadsEveryRowByColumnNameThenNothingPastTheLast) {
  const std::int32_t id = ballotWithOptions();
  store::RecordSet rows = query(store::optionsOfBallot(id));
  ASSERT_TRUE(rows.usable());
  ASSERT_EQ(rows.rowCount(), 3);
  const char* names[] = {"周一", "周三", "周五"};
  const char* voters[] = {"", "0012,0034", ""};
  for (std::int32_t k = 0; k < 3; ++k, rows.next()) {
    EXPECT_EQ(rows.text("投票选项"), names[k]);
    EXPECT_EQ(rows.integer("选项序号"), k + 1);
    EXPECT_EQ(rows.text("选项序号"), std::to_string(k + 1));
    EXPECT_EQ(rows.integer("关联id"), id);
    EXPECT_EQ(rows.text("投票人"), voters[k]);
    EXPECT_GT(rows.integer("id"), 0);
    EXPECT_EQ(rows.integer("ID"), rows.integer("id"));  // names compare as the server's do
    // A name the result lacks reads as empty text, the same answer as for an empty value.
    EXPECT_EQ(rows.text("没有这列"), "");
  }
  // The count stays that of the whole result after the cursor has passed the last row, where reads
  // give empty text and 0.
  EXPECT_EQ(rows.rowCount(), 3);
  EXPECT_EQ(rows.text("投票选项"), "");
  EXPECT_EQ(rows.integer("选项序号"), 0);
  // Moving on from past the end must leave the set there, not wrap round or fail.
  rows.next();
  EXPECT_EQ(rows.text("投票选项"), "");
  rows.release();
  EXPECT_FALSE(rows.usable());
  EXPECT_EQ(rows.text("投票选项"), "");
  rows.release();
  EXPECT_FALSE(rows.usable());
}

TEST_F(StoreRecordSet, ReadsTheFirstRowWithoutMovingAndDateTimesByName) {
  const std::int32_t id = ballotWithOptions();
  store::RecordSet row = query(store::ballotById(id));
  ASSERT_EQ(row.rowCount(), 1);
  EXPECT_EQ(row.integer("id"), id);
  EXPECT_EQ(row.text("投票名称"), "周会时间'\\乗😀");
  EXPECT_DOUBLE_EQ(row.dateTime("起始时间"), text::makeDateTime(2024, 5, 6, 7, 8, 9, 123));
  // A text without a time of day reads as midnight of that day.
  EXPECT_DOUBLE_EQ(row.dateTime("结束时间"), text::makeDateTime(2024, 5, 10));
  // A title is no date, so it reads as kNoDate. The comparison also needs kNoDate to be an
  // ordinary number, because NaN would not equal itself.
  EXPECT_DOUBLE_EQ(row.dateTime("投票名称"), text::kNoDate);
}

// Reading by a place found once gives what reading by name gives, row after row.
TEST_F(StoreRecordSet, ReadsByPlaceAsByName) {
  const std::int32_t id = ballotWithOptions();
  store::RecordSet rows = query(store::ballotById(id));
  ASSERT_EQ(rows.rowCount(), 1);
  for (const char* name : {"id", "ID", "投票名称", "起始时间", "结束时间", "没有这列"}) {
    // For the missing name the place is -1, and the reads by place must accept it and answer as
    // the reads by name do.
    const int at = rows.columnAt(name);
    EXPECT_EQ(rows.textAt(at), rows.text(name)) << name;
    EXPECT_EQ(rows.integerAt(at), rows.integer(name)) << name;
    EXPECT_DOUBLE_EQ(rows.dateTimeAt(at), rows.dateTime(name)) << name;
  }
  EXPECT_EQ(rows.columnAt("没有这列"), -1);
  EXPECT_EQ(rows.columnAt("ID"), rows.columnAt("id"));
  EXPECT_EQ(rows.integerAt(rows.columnAt("id")), id);
  EXPECT_DOUBLE_EQ(rows.dateTimeAt(rows.columnAt("结束时间")), text::makeDateTime(2024, 5, 10));
  // A place beyond the last column reads as empty, like -1.
  EXPECT_EQ(rows.textAt(1000), "");
  // The place is taken while a row is current and used after next(), so the empty answer comes
  // from the missing row and not from a failed lookup.
  const int title = rows.columnAt("投票名称");
  rows.next();
  EXPECT_EQ(rows.textAt(title), "");
  EXPECT_DOUBLE_EQ(rows.dateTimeAt(rows.columnAt("结束时间")), text::kNoDate);
  rows.release();
  // After release there are no columns left to look up, so even a name found before gives -1.
  EXPECT_EQ(rows.columnAt("id"), -1);
}

// Date-times read row after row, the same text again, another text, NULL, a second column
// read in turn, each give the value of their own text.
TEST_F(StoreRecordSet, DateTimesRepeatedOrNotReadAsTheirOwnTexts) {
  // In each pair the first text is for column a and the second for column b. The first three rows
  // repeat and swap texts between the columns, so a value carried over from the previous read or
  // the other column would show. The empty string becomes NULL, 年底 is no date, and the last text
  // has a trailing space.
  const std::vector<std::pair<const char*, const char*>> rows = {{"2024-05-10", "2024-05-10"},
                                                                 {"2024-05-10", "2024-05-11 08:00:00"},
                                                                 {"2024-05-11 08:00:00", "2024-05-10"},
                                                                 {"2024-05-11 08:00:00.250", "2024-05-11 08:00:00.250"},
                                                                 {"", "2024-05-10"},
                                                                 {"年底", "2024-05-10"},
                                                                 {"2024-05-10", "2024-05-10 "}};
  std::string sql;
  for (const auto& [first, second] : rows) {
    // UNION ALL keeps duplicate rows, which a plain UNION would merge, and the result takes its
    // column names from the first SELECT.
    sql += sql.empty() ? "SELECT " : " UNION ALL SELECT ";
    auto literal = [](const char* value) {
      // The samples hold no quote or backslash, so plain quoting is enough here.
      return *value == '\0' ? std::string("NULL") : "'" + std::string(value) + "'";
    };
    sql += literal(first) + " AS a, " + literal(second) + " AS b";
  }
  store::RecordSet set = query(sql);
  ASSERT_EQ(set.rowCount(), static_cast<std::int32_t>(rows.size()));
  const int a = set.columnAt("a"), b = set.columnAt("b");
  for (const auto& [first, second] : rows) {
    // Column a is read, then b, then a again, so reading the second column must not disturb what
    // the first one gives.
    EXPECT_DOUBLE_EQ(set.dateTimeAt(a), text::toDateTime(first)) << first;
    EXPECT_DOUBLE_EQ(set.dateTimeAt(b), text::toDateTime(second)) << second;
    EXPECT_DOUBLE_EQ(set.dateTimeAt(a), text::toDateTime(first)) << first;
    set.next();
  }
  // Guards the loop above: if every text converted to kNoDate, its comparisons would pass without
  // proving anything. After it the cursor is past the seventh row, so the last read has no value.
  EXPECT_NE(text::toDateTime("2024-05-10"), text::kNoDate);
  EXPECT_DOUBLE_EQ(set.dateTimeAt(a), text::kNoDate);
}

class HostServerTime : public StoreTest {};

// The buffer form of the server-time call answers what the plain call answers, and says
// whether the text changed: across a second, to an unreadable text and back to the clock.
TEST_F(HostServerTime, BufferFormTellsWhenTheAnswerChanged) {
  std::string time;
  struct Step {
    const char* fixed;  // "" is the server's own clock
    const char* expected;
    bool changed;
  };
  // The steps share one buffer, so each flag depends on the step before. The first is true because
  // the buffer starts empty, and the repeated 10:00:00 gives false. The repeated unreadable text
  // still gives true, unlike a repeated readable time.
  const Step steps[] = {
      {"2026-12-23 10:00:00", "2026-12-23 10:00:00", true}, {"2026-12-23 10:00:00", "2026-12-23 10:00:00", false},
      {"2026-12-23 10:00:01", "2026-12-23 10:00:01", true}, {"服务器时间不可读", "服务器时间不可读", true},
      {"服务器时间不可读", "服务器时间不可读", true},       {"2026-12-23 10:00:01", "2026-12-23 10:00:01", true}};
  for (const Step& step : steps) {
    oahost::testing::setServerTime(step.fixed);
    EXPECT_EQ(host::serverTimeInto(db_.handle(), time), step.changed) << step.fixed;
    EXPECT_EQ(time, step.expected);
    EXPECT_EQ(host::外部接口_取服务器时间(db_.handle()), step.expected);
  }
  oahost::testing::setServerTime("");
  const bool changed = host::serverTimeInto(db_.handle(), time);
  EXPECT_TRUE(changed);
  // The plain call has to come second, so that its clock is equal to or later than the buffer's.
  // Equal lengths let the string comparison below order the two as times.
  const std::string clock = host::外部接口_取服务器时间(db_.handle());
  EXPECT_EQ(time.size(), clock.size());
  EXPECT_LE(time, clock);  // the clock moves on, never back
  // Six steps with two calls each and the two calls after the loop make 14, so the buffer form is
  // journalled under the plain call's name. Any further time call in this test changes the count.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_取服务器时间").size(), 2 * std::size(steps) + 2);
}

TEST_F(StoreRecordSet, MovedSetKeepsTheResultAndTheSourceHasNone) {
  const std::int32_t id = ballotWithOptions();
  store::RecordSet first = query(store::optionsOfBallot(id));
  // The source has to give up its handle, otherwise two sets would hold the same result.
  store::RecordSet second = std::move(first);
  EXPECT_FALSE(first.usable());  // NOLINT(bugprone-use-after-move): moved-from is defined as empty
  ASSERT_TRUE(second.usable());
  EXPECT_EQ(second.rowCount(), 3);
  EXPECT_EQ(second.text("投票选项"), "周一");
}

// A host whose connection speaks GBK: values and column names arrive as GBK bytes and are
// read as the same UTF-8 texts.
TEST_F(StoreRecordSet, ReadsAGbkConnectionAsTheSameTexts) {
  // Just the option rows of this ballot are read over GBK, because the emoji in its title has no
  // GBK code. The second ballot below holds texts that GBK can carry.
  const std::int32_t id = ballotWithOptions();
  store::NewBallot b = ballot("乗'\\中文标题");
  b.投票内容 = "内容\\'乗#";
  b.接收人员 = ",O'Brien\\,";
  const std::int32_t gbkTexts = publish(b);
  ASSERT_GT(gbkTexts, 0);

  std::unique_ptr<MYSQL, decltype(&mysql_close)> gbk(mysql_init(nullptr), &mysql_close);
  ASSERT_NE(gbk, nullptr);
  // The character set has to be chosen before connecting, as it is part of what the client
  // announces to the server.
  ASSERT_EQ(mysql_options(gbk.get(), MYSQL_SET_CHARSET_NAME, "gbk"), 0);
  // The test server as the fixture reaches it: its socket, or host and port with a password.
  const oahost::ConnectOptions& server = db_.server();
  // With a socket, the host is null and the port 0, which makes the client library use the socket
  // path.
  const bool overSocket = !server.socket.empty();
  ASSERT_NE(mysql_real_connect(gbk.get(), overSocket ? nullptr : server.host.c_str(), server.user.c_str(),
                               server.password.empty() ? nullptr : server.password.c_str(), db_.name().c_str(),
                               overSocket ? 0 : server.port, overSocket ? server.socket.c_str() : nullptr, 0),
            nullptr)
      << mysql_error(gbk.get());
  auto gbkQuery = [&](const std::string& sql) {
    // GB18030 gives GBK's characters the same two-byte codes, so the converted statement is valid
    // on this connection.
    const std::string bytes = text::toGb18030(sql);
    EXPECT_EQ(mysql_real_query(gbk.get(), bytes.data(), bytes.size()), 0) << mysql_error(gbk.get());
    // The handle is the result pointer as an integer. If the query gave no result, the pointer is
    // null and the set is unusable like handle 0.
    return store::RecordSet(reinterpret_cast<std::intptr_t>(mysql_store_result(gbk.get())));
  };

  {
    const std::string bytes = text::toGb18030(store::ballotById(gbkTexts));
    ASSERT_EQ(mysql_real_query(gbk.get(), bytes.data(), bytes.size()), 0);
    // The raw pointer is kept here to inspect the column's metadata before the set takes the
    // handle. Field 1 is the second column, the title.
    MYSQL_RES* raw = mysql_store_result(gbk.get());
    ASSERT_NE(raw, nullptr);
    MYSQL_FIELD* title = mysql_fetch_field_direct(raw, 1);
    EXPECT_EQ(title->charsetnr, 28u);  // the set is really GBK
    EXPECT_EQ(std::string(title->name, title->name_length), text::toGb18030("投票名称"));
    store::RecordSet row(reinterpret_cast<std::intptr_t>(raw));
    ASSERT_EQ(row.rowCount(), 1);
    EXPECT_EQ(row.integer("id"), gbkTexts);
    EXPECT_EQ(row.text("投票名称"), "乗'\\中文标题");
    EXPECT_EQ(row.text("投票内容"), "内容\\'乗#");
    EXPECT_EQ(row.text("接收人员"), ",O'Brien\\,");
  }
  {
    store::RecordSet options = gbkQuery(store::optionsOfBallot(id));
    ASSERT_EQ(options.rowCount(), 3);
    options.next();
    EXPECT_EQ(options.text("投票选项"), "周三");
    EXPECT_EQ(options.text("投票人"), "0012,0034");
    EXPECT_EQ(options.integer("选项序号"), 2);
  }
  {
    // Numbers alone report the binary set; their Chinese names are still found.
    store::RecordSet numbers = gbkQuery(
        "select `选项序号`, `关联id` from ballot_poll where `关联id`=" + std::to_string(id) + " order by `选项序号`");
    ASSERT_EQ(numbers.rowCount(), 3);
    EXPECT_EQ(numbers.integer("选项序号"), 1);
    EXPECT_EQ(numbers.integer("关联id"), id);
  }
}

// The names the unknown-column hook was told, while a test keeps it.
class UnknownColumns {
 public:
  // Installs record and keeps the earlier hook in one step, then empties the list left by a
  // previous test. The destructor puts the earlier hook back, so the object has to live as long as
  // the reads being watched.
  UnknownColumns() : before_(store::unknownColumnHook.exchange(record)) { told().clear(); }
  ~UnknownColumns() { store::unknownColumnHook = before_; }
  // The list is static because record is a static function with no object to reach. Objects alive
  // at the same time would therefore share one list.
  static std::vector<std::string>& told() {
    static std::vector<std::string> names;
    return names;
  }

 private:
  // The name is copied into a string, since the view need not outlive the call.
  static void record(std::string_view column) { told().emplace_back(column); }
  store::UnknownColumnHook before_;
};

struct CheckedReadRow {
  const char* name;
  bool pastLastRow;
  std::vector<std::string> told;
};

std::ostream& operator<<(std::ostream& os, const CheckedReadRow& row) { return os << row.name; }

class StoreCheckedRead : public StoreTest, public testing::WithParamInterface<CheckedReadRow> {};

// Every read by a Column the result lacks is told, with or without a current row, and still reads
// as an unknown name; reads by the names the result has, and reads by a bare name, tell nothing.
TEST_P(StoreCheckedRead, TellsTheHookOfEveryColumnTheResultLacks) {
  const std::int32_t id = publish(ballot("午餐"));
  ASSERT_GT(id, 0);
  UnknownColumns unknown;
  store::RecordSet rows = query(store::ballotById(id));
  ASSERT_EQ(rows.rowCount(), 1);
  if (GetParam().pastLastRow) rows.next();
  // Past the last row even the known columns give empty text and 0, yet they must not be reported
  // as unknown.
  const std::string title = GetParam().pastLastRow ? "" : "午餐";
  EXPECT_EQ(rows.text(store::column::投票名称), title);
  EXPECT_EQ(rows.integer(store::column::id), GetParam().pastLastRow ? 0 : id);
  // The same missing name is read twice, as a bare text and as a Column. It appears once in the
  // expected list, which shows that the bare read told nothing.
  EXPECT_EQ(rows.text("投票名栏"), "");
  EXPECT_EQ(rows.text(store::Column{"投票名栏"}), "");
  EXPECT_EQ(rows.integer(store::Column{"ids"}), 0);
  EXPECT_EQ(rows.dateTime(store::Column{"结束日期"}), text::kNoDate);
  EXPECT_EQ(rows.columnAt(store::Column{"投票人"}), -1);
  EXPECT_EQ(rows.columnAt(store::column::结束时间), rows.columnAt("结束时间"));
  EXPECT_EQ(UnknownColumns::told(), GetParam().told);
  rows.release();
  // Once released, a read by Column gives empty text and is not told, so the list stays as it was.
  EXPECT_EQ(rows.text(store::Column{"released"}), "");
  EXPECT_EQ(UnknownColumns::told(), GetParam().told);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, StoreCheckedRead,
    testing::Values(CheckedReadRow{"current_row", false, {"投票名栏", "ids", "结束日期", "投票人"}},
                    CheckedReadRow{"past_last_row", true, {"投票名栏", "ids", "结束日期", "投票人"}}),
    vote::testing::RowName());

}  // namespace
