// Saving an edited ballot: the edit log, options kept, inserted and deleted by their row ids,
// what a save leaves alone, and what each failing check or write leaves in the database.
#include <algorithm>
#include <cctype>
#include <ostream>

#include "tests/support/RowName.h"
#include "tests/ui/editor/EditorFixture.h"
#include "text/Text.h"

namespace vote::testing {
namespace {

// What makes one of the checks of a save fail.
enum class Spoil { None, StartAfterEnd, EndBeforeServerDate, EmptyTitle, NoOptionRow, OnlyBlankOptions };

// Drives the edit window of a stored ballot and checks what a save writes. A test stores a ballot,
// changes the form and presses save inside the lambda given to openEdit, and mostly reads the
// tables afterwards. Two lists in the editor state carry the options through this: optionIds holds
// an id for each option row of the grid, and removedOptionIds those of deleted rows. A save first
// writes the ballot, then updates or inserts the options in grid order, and deletes the removed
// ones last.
class Save : public EditorTest {
 protected:
  // The log entries carry the name of the saving employee, so 1001 needs a personnel row;
  // logEntries expects the same 张三.
  void SetUp() override {
    EditorTest::SetUp();
    host.employee("1001", "张三", "D01");
  }
  static void save(toolkit::Window& w) { click(w, "编辑超级按钮"); }
  // 添加 with the cursor on row: a new option below it, given text.
  static void insertBelow(toolkit::Window& w, int row, const std::string& text) {
    // The button inserts below the cursor, so the new row is row + 1. Row 0, the header, makes it
    // the first option.
    grid(w).setCurrentCell(row, 1);
    click(w, "添加超级按钮");
    grid(w).setCellText(row + 1, 1, text);
  }

  // A ballot with the options a, b and c numbered 1 to 3; a carries one vote.
  std::int32_t threeOptions(const BallotRow& row = {}) {
    const std::int32_t id = ballot(row);
    // The vote of 1002 on a lets tests tell a row that was updated in place from one deleted and
    // inserted again, which would have lost it.
    option(id, 1, "a", "1002");
    option(id, 2, "b");
    option(id, 3, "c");
    return id;
  }
  // Finds the row by its text, so the text must be stored once in this ballot when it is called.
  // Other ballots may hold the same text.
  std::string optionId(std::int32_t ballotId, const std::string& text) {
    return host.db().scalar("SELECT id FROM ballot_poll WHERE `关联id`=" + std::to_string(ballotId) +
                            " AND `投票选项`=" + HostSession::sqlText(text));
  }
  std::string votersOfOption(const std::string& optionRowId) {
    return host.db().scalar("SELECT `投票人` FROM ballot_poll WHERE id=" + optionRowId);
  }

  // Called after the other edits, so that just the named check stands in the way of an otherwise
  // complete save.
  static void spoil(toolkit::Window& w, Spoil how) {
    switch (how) {
      case Spoil::None:
        break;
      case Spoil::StartAfterEnd:
        date(w, "起始日期框").setValue(text::makeDateTime(2027, 1, 5));
        break;
      case Spoil::EndBeforeServerDate:
        // One day before the server date of 2026-12-23, the nearest date that is refused.
        date(w, "结束日期框").setValue(text::makeDateTime(2026, 12, 22));
        break;
      case Spoil::EmptyTitle:
        box(w, "投票标题编辑框").setText("");
        break;
      case Spoil::NoOptionRow:
        // A count of 1 leaves the header alone, so there is no option row at all, as opposed to
        // rows that are blank.
        grid(w).setRowCount(1);
        break;
      case Spoil::OnlyBlankOptions:
        for (int row = 1; row < grid(w).rowCount(); ++row) grid(w).setCellText(row, 1, " ");
        break;
    }
  }
};

// The entries of a stored edit log, after the visible content and "#"; each must be the saving
// employee, three blanks, the local time to the second and "编辑". Empty when the form is wrong.
std::vector<std::string> logEntries(const std::string& stored, const std::string& visible) {
  const std::string head = visible + "#";
  // An empty result also stands for a wrong form, so callers compare the number of entries with a
  // count above zero.
  if (!stored.starts_with(head)) return {};
  const std::string name = "张三   ", end = "编辑", pattern = "dddd-dd-dd dd:dd:dd";
  // A blank line precedes each entry, so the text after the mark begins with the separator. Two
  // entries split into an empty piece, the first and the second; the empty piece is required and
  // then dropped.
  std::vector<std::string> entries = text::split(stored.substr(head.size()), "\r\n\r\n");
  if (entries.empty() || !entries.front().empty()) return {};
  entries.erase(entries.begin());
  for (const std::string& entry : entries) {
    if (!entry.starts_with(name) || !entry.ends_with(end)) return {};
    // What is left between name and ending is the time. The blanks closing the name cannot overlap
    // with 编辑, so an entry that passed the line above is at least as long as both and the
    // subtraction does not wrap.
    const std::string time = entry.substr(name.size(), entry.size() - name.size() - end.size());
    // The length is compared first because the loop reads pattern at each index of time.
    if (time.size() != pattern.size()) return {};
    for (std::size_t i = 0; i < time.size(); ++i)
      if (pattern[i] == 'd' ? !std::isdigit(static_cast<unsigned char>(time[i])) : time[i] != pattern[i]) return {};
  }
  return entries;
}

TEST_F(Save, TwoSavesAddTwoLogEntriesAndTheBoxShowsTheContentAlone) {
  // The stored content already ends in the mark, with no entry behind it.
  const std::int32_t id = threeOptions({.投票内容 = "abc#"});
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    box(w, "投票内容编辑框").setText("新内容");
    // The second save follows without a change. It must append to the entry of the first instead
    // of replacing it, and still take the visible content from the box.
    save(w);
    save(w);
    EXPECT_EQ(box(w, "投票内容编辑框").text(), "新内容");
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042", "001_004_00042"}));
  const std::string stored = ballotColumn(id, "投票内容");
  EXPECT_EQ(logEntries(stored, "新内容").size(), 2u) << stored;
}

TEST_F(Save, ContentWithoutTheMarkGainsItAndTheFirstEntry) {
  const std::int32_t id = threeOptions({.投票内容 = "旧内容"});
  openEdit(id, "年会地点", [](toolkit::Window& w) {
    // Without a mark the whole stored text counts as content; the save then adds the mark and its
    // entry.
    EXPECT_EQ(box(w, "投票内容编辑框").text(), "旧内容");
    save(w);
  });
  const std::string stored = ballotColumn(id, "投票内容");
  EXPECT_EQ(logEntries(stored, "旧内容").size(), 1u) << stored;
}

TEST_F(Save, RewritesTheSettingsAndLeavesInitiatorPublishingTimeAndVotersAlone) {
  // Nobody addressed: saving does not ask for recipients.
  const std::int32_t id = threeOptions({.投票类型 = "单选", .是否记名 = "记名", .接收部门 = "", .接收人员 = ""});
  // Puts a voter into the ballot's voter row, so that a save that rewrote the row would be
  // noticed.
  host.db().exec("UPDATE ballot_person SET `投票人`='1002' WHERE `关联id`=" + std::to_string(id));
  openEdit(id, "年会地点", [](toolkit::Window& w) {
    box(w, "投票标题编辑框").setText("it's \\ 乗");
    radio(w, "多选框").setChecked(true);
    radio(w, "不记名单选框").setChecked(true);
    radio(w, "不重复单选框").setChecked(true);
    // The new start lies before the server date and is accepted; of the two dates, the end is the
    // one held against the server date.
    date(w, "起始日期框").setValue(text::makeDateTime(2026, 12, 2));
    date(w, "结束日期框").setValue(text::makeDateTime(2027, 1, 15));
    save(w);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042"}));
  EXPECT_EQ(ballotColumn(id, "投票名称"), "it's \\ 乗");
  EXPECT_EQ(ballotColumn(id, "投票类型"), "多选");
  EXPECT_EQ(ballotColumn(id, "是否记名"), "不记名");
  EXPECT_EQ(ballotColumn(id, "可否重复投票"), "不重复");
  EXPECT_EQ(ballotColumn(id, "起始时间"), "2026-12-02 00:00:00.000");
  EXPECT_EQ(ballotColumn(id, "结束时间"), "2027-01-15 00:00:00.000");
  // The ballot was started by 1009 and is saved by 1001, so a save that entered its own user as
  // initiator would show here.
  EXPECT_EQ(ballotColumn(id, "投票发起人"), "1009");
  EXPECT_EQ(ballotColumn(id, "投票发起时间"), "2026-12-01 08:00:00.000");
  EXPECT_EQ(ballotColumn(id, "接收部门"), "");
  EXPECT_EQ(ballotColumn(id, "接收人员"), "");
  EXPECT_EQ(ballotVoters(id), "1002");
  EXPECT_EQ(optionVoters(id, 1), "1002");
  // Publishing notifies the recipients, saving does not.
  EXPECT_TRUE(oahost::testing::journalOf("外部接口_通知").empty());
}

TEST_F(Save, ChosenRecipientsAreStored) {
  const std::string sales = department("D01", "销售部");
  host.employee("1003", "王五", "D02");
  // The list starts with 1001 in it, so the result shows that a choice replaces the stored
  // recipients and does not add to them.
  const std::int32_t id = threeOptions({.接收部门 = "", .接收人员 = ",1001,"});
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    chooseDepartments(w, sales);
    chooseEmployees(w, "1003");
    save(w);
  });
  EXPECT_EQ(ballotColumn(id, "接收部门"), ",D01,");
  EXPECT_EQ(ballotColumn(id, "接收人员"), ",1003,");
}

TEST_F(Save, OptionMovedDownKeepsItsIdAndVotesAndTakesItsNewNumber) {
  const std::int32_t id = threeOptions();
  const std::string a = optionId(id, "a");
  openEdit(id, "年会地点", [](toolkit::Window& w) {
    // The cursor is on the header, so the new row becomes number 1 and a, b and c move to 2, 3 and
    // 4.
    insertBelow(w, 0, "新");
    save(w);
  });
  EXPECT_EQ(storedOptions(std::to_string(id)), (std::vector<std::string>{"1:新", "2:a", "3:b", "4:c"}));
  // The same id after the renumbering means that the row was updated in place. The votes are
  // stored in that row and depend on it.
  EXPECT_EQ(optionId(id, "a"), a);
  EXPECT_EQ(votersOfOption(a), "1002");
}

TEST_F(Save, SecondSaveUpdatesTheRowsTheFirstInsertedAndDeletesNothingAgain) {
  const std::int32_t id = threeOptions();
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    // The grid goes from a, b, c to a, b, c, d and, with row 2 deleted, to a, c, d. One save thus
    // has to update, insert and delete.
    insertBelow(w, 3, "d");
    grid(w).setCurrentCell(2, 1);
    click(w, "删除超级按钮");
    save(w);
    // The inserted row now carries the id the database gave it.
    const EditorState& state = callContext().editor;
    EXPECT_EQ(state.optionIds, (std::vector<std::int32_t>{std::stoi(optionId(id, "a")), std::stoi(optionId(id, "c")),
                                                          std::stoi(optionId(id, "d"))}));
    // The list is emptied by the save; left filled, it would send the delete of b again with the
    // next one.
    EXPECT_TRUE(state.removedOptionIds.empty());
    grid(w).setCellText(3, 1, "d2");
    save(w);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042", "001_004_00042"}));
  EXPECT_EQ(storedOptions(std::to_string(id)), (std::vector<std::string>{"1:a", "2:c", "3:d2"}));
  const auto writes = sentSql("外部接口_执行语句");
  // Counts the statements of both saves by their first word. One insert in all proves that the
  // second save updated d through the id it had learned.
  const auto sent = [&writes](const char* verb) {
    return std::count_if(writes.begin(), writes.end(), [verb](const std::string& s) { return s.starts_with(verb); });
  };
  EXPECT_EQ(sent("insert"), 1);
  EXPECT_EQ(sent("delete"), 1);
}

// Every option row of a ballot as id, number, text and voters, to compare before and after.
std::string rowsOf(HostSession& host, std::int32_t ballotId) {
  return host.db().scalar(
      "SELECT GROUP_CONCAT(CONCAT_WS('|', id, `选项序号`, `投票选项`, `投票人`) ORDER BY id) "
      "FROM ballot_poll WHERE `关联id`=" +
      std::to_string(ballotId));
}

TEST_F(Save, AReconnectBetweenTheInsertAndTheReadBackLeavesEveryIdRight) {
  const std::int32_t id = threeOptions();
  // The other ballot has options with the same texts a, b and c, so a read back or an update that
  // missed the ballot id would change its rows or pick up their ids.
  const std::int32_t other = threeOptions({.投票名称 = "别的投票"});
  const std::string otherRows = rowsOf(host, other);
  std::vector<std::int32_t> idsAfterFirstSave;
  std::vector<std::string> firstMessages;
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    insertBelow(w, 1, "n");
    // Row 4 is c by now, because n was put below row 1. The grid then reads a, n, b, c, m, with
    // new rows in the middle and at the end.
    insertBelow(w, 4, "m");
    // The connection is lost after the first insert, before the next query goes out.
    oahost::testing::onSending("insert into ballot_poll",
                               [this] { oahost::testing::onSending("select", [this] { host.dropConnection(); }); });
    save(w);
    // Ids and messages are copied here because the second save may change the one and clearJournal
    // empties the other.
    idsAfterFirstSave = callContext().editor.optionIds;
    firstMessages = messages();
    grid(w).setCellText(2, 1, "n2");
    grid(w).setCellText(5, 1, "m2");
    oahost::testing::clearJournal();
    save(w);
  });
  EXPECT_EQ(firstMessages, (std::vector<std::string>{"001_004_00042"}));
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042"}));
  // The ids are looked up by the texts of the second save but compared with the list kept after
  // the first. They agree only if the first save learned the right ids and the second updated
  // those very rows. An id remembered by the connection, as LAST_INSERT_ID() is, would be gone
  // after the reconnect.
  EXPECT_EQ(idsAfterFirstSave, (std::vector<std::int32_t>{std::stoi(optionId(id, "a")), std::stoi(optionId(id, "n2")),
                                                          std::stoi(optionId(id, "b")), std::stoi(optionId(id, "c")),
                                                          std::stoi(optionId(id, "m2"))}));
  EXPECT_EQ(storedOptions(std::to_string(id)), (std::vector<std::string>{"1:a", "2:n2", "3:b", "4:c", "5:m2"}));
  EXPECT_EQ(votersOfOption(optionId(id, "a")), "1002");
  // The second save updates this ballot's five rows and touches no other.
  const auto writes = sentSql("外部接口_执行语句");
  EXPECT_EQ(std::count_if(writes.begin(), writes.end(), [](const std::string& s) { return s.starts_with("insert"); }),
            0);
  EXPECT_EQ(rowsOf(host, other), otherRows);
  // Five options of this ballot and three of the other.
  EXPECT_EQ(count("ballot_poll"), "8");
}

// Both cases begin with a row that is stored while the editor has no id for it; they differ in
// what the user does to that row before the next save.
struct UnknownIdRow {
  const char* name;
  bool deleteTheNewRow;                 // after the first save, else its text is changed
  std::vector<std::string> afterwards;  // stored, "number:text" in number order
};

// GoogleTest prints a parameter through this function when it finds one; without it the output
// would show the bytes of the struct.
void PrintTo(const UnknownIdRow& row, std::ostream* out) { *out << row.name; }

class UnknownIds : public Save, public ::testing::WithParamInterface<UnknownIdRow> {};

// Three saves run. The first stores n but cannot read its id back, and still reports success. The
// second cannot look the id up either, so it stops without a message and writes nothing. The third
// finds the id and carries out the pending change, which makes two messages for three saves.
TEST_P(UnknownIds, AFailedReadBackIsLookedUpAgainBeforeTheNextSaveWrites) {
  const std::int32_t id = threeOptions();
  std::vector<std::string> afterTheSecondSave;
  std::vector<std::int32_t> idsAtTheEnd;
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    insertBelow(w, 1, "n");
    // The read back after the first save and the look-up of the second fail.
    oahost::testing::injectFailure("select * from ballot_poll where `关联id`=", 2);
    save(w);
    // A row deleted before its id is known must still go from the table later; otherwise n would
    // stay stored with no grid row to belong to.
    if (GetParam().deleteTheNewRow) {
      grid(w).setCurrentCell(2, 1);
      click(w, "删除超级按钮");
    } else {
      grid(w).setCellText(2, 1, "n2");
    }
    save(w);
    afterTheSecondSave = storedOptions(std::to_string(id));
    save(w);
    idsAtTheEnd = callContext().editor.optionIds;
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042", "001_004_00042"}));
  EXPECT_EQ(afterTheSecondSave, (std::vector<std::string>{"1:a", "2:n", "3:b", "4:c"})) << "nothing written";
  EXPECT_EQ(storedOptions(std::to_string(id)), GetParam().afterwards);
  std::vector<std::int32_t> stored;
  // Takes the text behind the colon, n2 from 2:n2, and looks up its row id, which gives the ids in
  // grid order.
  for (const std::string& option : GetParam().afterwards)
    stored.push_back(std::stoi(optionId(id, option.substr(option.find(':') + 1))));
  EXPECT_EQ(idsAtTheEnd, stored);
  EXPECT_TRUE(callContext().editor.removedOptionIds.empty());
}

INSTANTIATE_TEST_SUITE_P(Then, UnknownIds,
                         ::testing::Values(UnknownIdRow{"changed", false, {"1:a", "2:n2", "3:b", "4:c"}},
                                           UnknownIdRow{"deleted", true, {"1:a", "2:b", "3:c"}}),
                         vote::testing::RowName());

TEST_F(Save, ABallotDeletedMeanwhileIsNotWrittenAndTheEditorStaysOpen) {
  const std::int32_t id = threeOptions();
  bool stillOpen = false;
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    editEverything(w);
    // Another employee deletes the ballot as the tool bar does.
    for (const char* table :
         {"ballot_initiate WHERE id=", "ballot_person WHERE `关联id`=", "ballot_poll WHERE `关联id`="})
      host.db().exec(std::string("DELETE FROM ") + table + std::to_string(id));
    // Messages and statements from before the save are dropped, so the checks below speak of this
    // save alone.
    oahost::testing::clearJournal();
    save(w);
    stillOpen = w.isOpen();
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_010_00022"}));
  EXPECT_TRUE(stillOpen);
  // No statement was sent at all: the save finds out that the ballot is gone before it writes, so
  // no options are inserted for a ballot that no longer exists.
  EXPECT_TRUE(sentSql("外部接口_执行语句").empty());
  EXPECT_EQ(count("ballot_initiate"), "0");
  EXPECT_EQ(count("ballot_poll"), "0");
}

// The row sets up votes in two separate places, an option and the ballot's voter row, because
// either one is enough to make a ballot count as voted on.
struct NamingRow {
  const char* name;
  const char* stored;        // 是否记名 as stored
  const char* optionVoters;  // of option 1
  const char* ballotVoters;  // of the voter row
  const char* chosen;        // the radio button checked before saving
  const char* failingSql;    // "" for none
  std::vector<std::string> messages;
  const char* storedAfter;
};

void PrintTo(const NamingRow& row, std::ostream* out) { *out << row.name; }

class Naming : public Save, public ::testing::WithParamInterface<NamingRow> {};

TEST_P(Naming, AnAnonymousBallotWithVotesStaysAnonymous) {
  const NamingRow& p = GetParam();
  const std::int32_t id = ballot({.是否记名 = p.stored});
  option(id, 1, "a", p.optionVoters);
  option(id, 2, "b");
  // Written straight to the table, since the voter row is set apart from the voters of the
  // options.
  host.db().exec("UPDATE ballot_person SET `投票人`=" + HostSession::sqlText(p.ballotVoters) +
                 " WHERE `关联id`=" + std::to_string(id));
  // A copy of the option rows with ids, numbers, texts and voters; no case may change any of them,
  // whether the save goes through or not.
  const std::string options = rowsOf(host, id);
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    radio(w, p.chosen).setChecked(true);
    box(w, "投票标题编辑框").setText("新标题");
    // Injected after the window has opened, so the failure meets the reads of the save and not
    // those of the opening.
    if (*p.failingSql != '\0') oahost::testing::injectFailure(p.failingSql);
    save(w);
  });
  EXPECT_EQ(messages(), p.messages);
  EXPECT_EQ(ballotColumn(id, "是否记名"), p.storedAfter);
  const bool saved = p.messages == std::vector<std::string>{"001_004_00042"};
  // The title was changed as well, so the former one shows that a refusal holds back the whole
  // ballot and not just the naming.
  EXPECT_EQ(ballotColumn(id, "投票名称"), saved ? "新标题" : "年会地点");
  EXPECT_EQ(rowsOf(host, id), options);
}

// Refused is the step from anonymous to named once a vote exists. An empty stored value counts as
// anonymous, and an unreadable voter row stops the save without a message, as votes can then not
// be ruled out. The step from named to anonymous is allowed even with votes.
INSTANTIATE_TEST_SUITE_P(
    Table, Naming,
    ::testing::Values(
        NamingRow{"votes_in_an_option_and_the_voter_row",
                  "不记名",
                  "1002",
                  "1002",
                  "记名单选框",
                  "",
                  {"001_077_00016"},
                  "不记名"},
        NamingRow{"a_vote_in_an_option_only", "不记名", "1002", "", "记名单选框", "", {"001_077_00016"}, "不记名"},
        NamingRow{
            "a_voter_whose_option_was_removed", "不记名", "", "1002", "记名单选框", "", {"001_077_00016"}, "不记名"},
        NamingRow{"any_other_stored_value_is_anonymous", "", "1002", "1002", "记名单选框", "", {"001_077_00016"}, ""},
        NamingRow{
            "voter_row_unreadable", "不记名", "", "1002", "记名单选框", "select * from ballot_person", {}, "不记名"},
        NamingRow{"no_votes_yet", "不记名", "", "", "记名单选框", "", {"001_004_00042"}, "记名"},
        NamingRow{"named_made_anonymous", "记名", "1002", "1002", "不记名单选框", "", {"001_004_00042"}, "不记名"},
        NamingRow{
            "anonymous_stays_anonymous", "不记名", "1002", "1002", "不记名单选框", "", {"001_004_00042"}, "不记名"}),
    vote::testing::RowName());

struct RemoveRow {
  const char* name;
  bool saved;
};

class RemovedOption : public Save, public ::testing::WithParamInterface<RemoveRow> {};

// Deleting in the grid changes nothing in the table until a save. The two cases run the same steps
// and differ in the save alone.
TEST_P(RemovedOption, DisappearsWithItsVotesOnlyWhenSaved) {
  const std::int32_t id = threeOptions();
  const std::string a = optionId(id, "a");
  openEdit(id, "年会地点", [](toolkit::Window& w) {
    // Row 1 is a, the option that carries the vote, so its voter goes or stays with it.
    grid(w).setCurrentCell(1, 1);
    click(w, "删除超级按钮");
    if (GetParam().saved) save(w);
  });
  if (GetParam().saved) {
    // The remaining options move up and take the numbers 1 and 2.
    EXPECT_EQ(storedOptions(std::to_string(id)), (std::vector<std::string>{"1:b", "2:c"}));
    EXPECT_EQ(count("ballot_poll", "id=" + a), "0");
  } else {
    EXPECT_EQ(storedOptions(std::to_string(id)), (std::vector<std::string>{"1:a", "2:b", "3:c"}));
    EXPECT_EQ(votersOfOption(a), "1002");
  }
  // The voter stays listed with the ballot either way.
  EXPECT_EQ(count("ballot_person", "`关联id`=" + std::to_string(id)), "1");
}

INSTANTIATE_TEST_SUITE_P(Close, RemovedOption,
                         ::testing::Values(RemoveRow{"saved", true}, RemoveRow{"closed_without_saving", false}),
                         vote::testing::RowName());

// A row spoils the form or lets a statement fail, and the last one does neither. Messages, stored
// rows and grid are all compared, because a save that stops halfway leaves them at different
// stages.
struct SaveFailureRow {
  const char* name;
  Spoil spoiled;
  const char* failingSql;  // "" for none
  std::vector<std::string> messages;
  const char* title;                   // stored afterwards
  std::vector<std::string> options;    // stored afterwards, "number:text" in number order
  std::vector<std::string> gridTexts;  // left in the grid
};

class SaveFailure : public Save, public ::testing::WithParamInterface<SaveFailureRow> {};

TEST_P(SaveFailure, StopsAndLeavesWhatWasWritten) {
  const SaveFailureRow& p = GetParam();
  const std::int32_t id = threeOptions();
  bool titleFocused = false;
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    // The edits come first and the fault second; the other way round, editEverything could undo
    // what spoil has set.
    editEverything(w);
    spoil(w, p.spoiled);
    if (*p.failingSql != '\0') oahost::testing::injectFailure(p.failingSql);
    // Keeps the focus away from the title box, so that it can get there through the title check.
    box(w, "投票内容编辑框").setFocus();
    oahost::testing::clearJournal();
    save(w);
    // Read while the window is open and kept for the comparison with the messages after it has
    // closed.
    titleFocused = w.find("投票标题编辑框")->hasFocus();
    EXPECT_EQ(gridColumn(w, 1), p.gridTexts);
  });
  EXPECT_EQ(messages(), p.messages);
  // The right side is true in the empty title case alone; in all others the title box must not
  // have the focus.
  EXPECT_EQ(titleFocused, p.messages == std::vector<std::string>{"001_077_00001"});
  EXPECT_EQ(ballotColumn(id, "投票名称"), p.title);
  EXPECT_EQ(storedOptions(std::to_string(id)), p.options);
}

const std::vector<std::string> kUnchanged{"1:a", "2:b", "3:c"};
// The grid after editEverything: a has become a2, n was inserted below it, b is unchanged and c is
// deleted.
const std::vector<std::string> kEdited{"a2", "n", "b"};

// A failed check, read or ballot update leaves the tables as they were. After that the title is
// new and the options show how far the save got. With the insert failing, a2 alone is written.
// With the update of b failing, n and b both have number 2. With the delete failing, b has moved
// to 3 and c is still there with 3. The grid keeps the user's edits unless the blank rows were
// removed.
INSTANTIATE_TEST_SUITE_P(
    Table, SaveFailure,
    ::testing::Values(
        SaveFailureRow{
            "end_before_start", Spoil::StartAfterEnd, "", {"001_077_00013"}, "年会地点", kUnchanged, kEdited},
        SaveFailureRow{"end_before_the_server_date",
                       Spoil::EndBeforeServerDate,
                       "",
                       {"001_077_00014"},
                       "年会地点",
                       kUnchanged,
                       kEdited},
        SaveFailureRow{"empty_title", Spoil::EmptyTitle, "", {"001_077_00001"}, "年会地点", kUnchanged, kEdited},
        SaveFailureRow{"no_option_row", Spoil::NoOptionRow, "", {"001_077_00003"}, "年会地点", kUnchanged, {}},
        SaveFailureRow{
            "only_blank_options", Spoil::OnlyBlankOptions, "", {"001_077_00003"}, "年会地点", kUnchanged, {}},
        SaveFailureRow{"stored_content_unreadable",
                       Spoil::None,
                       "select * from ballot_initiate where `id`=",
                       {},
                       "年会地点",
                       kUnchanged,
                       kEdited},
        SaveFailureRow{
            "ballot_update", Spoil::None, "update ballot_initiate", {"001_010_00022"}, "年会地点", kUnchanged, kEdited},
        SaveFailureRow{"option_insert",
                       Spoil::None,
                       "insert into ballot_poll",
                       {"001_077_00006"},
                       "新标题",
                       {"1:a2", "2:b", "3:c"},
                       kEdited},
        SaveFailureRow{"option_update",
                       Spoil::None,
                       "`投票选项`='b'",
                       {"001_077_00006"},
                       "新标题",
                       {"1:a2", "2:b", "2:n", "3:c"},
                       kEdited},
        SaveFailureRow{"option_delete",
                       Spoil::None,
                       "delete from ballot_poll",
                       {"001_077_00006"},
                       "新标题",
                       {"1:a2", "2:n", "3:b", "3:c"},
                       kEdited},
        SaveFailureRow{"none", Spoil::None, "", {"001_004_00042"}, "新标题", {"1:a2", "2:n", "3:b"}, kEdited}),
    vote::testing::RowName());

// The rows leave the grid before the save notices that no option is left. The editor state has to
// follow the grid even though the save stops, so all three ids move to the removed ones in row
// order while the table stays as it was.
TEST_F(Save, BlankRowsRemovedBeforeTheEmptyCheckMoveTheirIdsToTheRemovedOnes) {
  const std::int32_t id = threeOptions();
  std::vector<std::int32_t> stored;
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    stored = callContext().editor.optionIds;
    for (int row = 1; row <= 3; ++row) grid(w).setCellText(row, 1, "  ");
    save(w);
    EXPECT_EQ(grid(w).rowCount(), 1);
  });
  EXPECT_TRUE(callContext().editor.optionIds.empty());
  EXPECT_EQ(callContext().editor.removedOptionIds, stored);
  EXPECT_EQ(storedOptions(std::to_string(id)), kUnchanged);
}

TEST_F(Save, ReportsItsLocationFirst) {
  const std::int32_t id = threeOptions();
  openEdit(id, "年会地点", [](toolkit::Window& w) {
    // Opening the window may leave entries of its own, which would otherwise stand in front of the
    // save's.
    oahost::testing::clearJournal();
    save(w);
  });
  const auto locations = reportedLocations();
  // Calling front on an empty vector is undefined, so the test ends here if nothing was reported.
  ASSERT_FALSE(locations.empty());
  EXPECT_EQ(locations.front(), "001_077_2001_006");
  // The whole journal is checked too: the location is reported before any other recorded call of
  // the save, not just before other locations.
  EXPECT_EQ(oahost::testing::journal().front().function, "外部接口_错误报告");
}

}  // namespace
}  // namespace vote::testing
