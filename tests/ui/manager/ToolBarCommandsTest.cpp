// The tool bar commands without a Part of their own: initiating and editing through the modal
// editor, deleting, help, about, print and exit, each pressed as the user presses it.
#include <algorithm>

#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"

namespace vote::testing {
namespace {

// Presses tool bar commands in an open manager window and checks what reaches the host, the
// database and the list. A test stores its ballots first, then open() runs its lambda on the
// window, where a row may be selected and a button is pressed. The editor is modal, so the onShown
// handler that plays the user's part in it must be registered before the press. Where the
// preparation would leave calls that are counted later, clearJournal() goes between it and the
// press.
class ToolBarCommands : public ManagerTest {
 protected:
  static toolkit::EditBox& box(toolkit::Window& w) { return *w.findAs<toolkit::EditBox>("投票内容编辑框"); }

  // The ballot ids whose details were asked for, in order.
  static std::vector<std::string> detailQueries() {
    std::vector<std::string> ids;
    const std::string head = "select * from ballot_initiate where `id`=";
    // What follows the fixed head is the bare id, so a query made for no ballot would appear here
    // as "0" and fail the comparison.
    for (const std::string& sql : sentSql("外部接口_多项查询"))
      if (sql.starts_with(head)) ids.push_back(sql.substr(head.size()));
    return ids;
  }

  // Counts the rows belonging to one ballot: ballot_initiate holds it under its own id, the other
  // tables refer to it through `关联id`. The count comes back as text, so expectations are strings
  // such as "3".
  std::string rows(const std::string& table, std::int32_t ballotId) {
    const std::string column = table == "ballot_initiate" ? "id" : "`关联id`";
    return host.db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + column + "=" + std::to_string(ballotId));
  }
};

// The selection is kept by row number, not by ballot: row 3 is "四" before the press and "五" after
// it, because the list has moved up by one.
TEST_F(ToolBarCommands, InitiateSelectsTheSameRowAgainAndShowsItsDetailsOnce) {
  std::vector<std::int32_t> ids;
  for (const char* title : {"一", "二", "三", "四", "五"}) ids.push_back(ballot({.投票名称 = title}));
  int editorsShown = 0;
  open([&](toolkit::Window& w) {
    list(w).select(3);
    host.windows().onShown("VoteEditorWindow", [&](toolkit::Window&) {
      ++editorsShown;
      EXPECT_EQ(callContext().editorMode, "发起投票");
      // Another employee deletes the first ballot meanwhile: row 3 now holds the fifth.
      host.db().exec("DELETE FROM ballot_initiate WHERE id=" + std::to_string(ids[0]));
    });
    // Selecting row 3 has already asked for that ballot's details; without this the query would be
    // counted with those of the press.
    oahost::testing::clearJournal();
    press(w, kInitiate);
    EXPECT_EQ(titles(w), (std::vector<std::string>{"二", "三", "四", "五"}));
    EXPECT_EQ(list(w).selectedIndex(), 3);
    EXPECT_EQ(box(w).text(), "请选择地点");
  });
  // Checked because the expectations inside the handler prove nothing if the editor was never
  // shown.
  EXPECT_EQ(editorsShown, 1);
  // No details for ballot 0 while the list was refilled; once for the entry selected at the end.
  EXPECT_EQ(detailQueries(), (std::vector<std::string>{std::to_string(ids[4])}));
  EXPECT_EQ(callContext().currentBallotId, ids[4]);
}

TEST_F(ToolBarCommands, InitiatedBallotIsListedWhenTheEditorCloses) {
  // The employee must exist in the host before the editor can choose 1001 as a receiver.
  host.employee("1001", "张三", "D01");
  open([&](toolkit::Window& w) {
    host.windows().onShown("VoteEditorWindow", [](toolkit::Window& w) {
      const EditorDriver editor(w);
      editor.setTitle("新的投票");
      editor.setOptionTexts({"甲"});
      editor.chooseEmployees("1001");
      editor.click(kPublishButton);
    });
    // The press returns only after the handler has published and the editor has closed, so the
    // list can be read on the next line.
    press(w, kInitiate);
    EXPECT_EQ(titles(w), (std::vector<std::string>{"新的投票"}));
    // Nothing was selected before, so nothing is afterwards.
    EXPECT_EQ(list(w).selectedIndex(), -1);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00005"}));
}

TEST_F(ToolBarCommands, EditOpensTheSelectedBallotAndTheListShowsTheSavedTitle) {
  ballot({.投票名称 = "甲"});
  // Stored second, so it stands in row 1, the row selected below.
  const std::int32_t id = ballot({.投票名称 = "乙"});
  option(id, 1, "a");
  open([&](toolkit::Window& w) {
    list(w).select(1);
    host.windows().onShown("VoteEditorWindow", [](toolkit::Window& w) {
      const EditorDriver editor(w);
      EXPECT_EQ(callContext().editorMode, "编辑投票");
      toolkit::EditBox& title = editor.box(kTitleBox);
      // Shows that the editor was filled from the selected row and not from the first one.
      EXPECT_EQ(title.text(), "乙");
      title.setText("乙改");
      editor.click(kSaveButton);
    });
    press(w, kEdit);
    EXPECT_EQ(titles(w), (std::vector<std::string>{"甲", "乙改"}));
    EXPECT_EQ(list(w).selectedIndex(), 1);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042"}));
}

// The command ends before it sets the editor mode, and the one location reported is the same one
// that a press of print reports.
TEST_F(ToolBarCommands, EditWithNothingSelectedOpensNothing) {
  ballot({});
  open([](toolkit::Window& w) {
    oahost::testing::clearJournal();
    press(w, kEdit);
  });
  EXPECT_EQ(host.windows().shownCount("VoteEditorWindow"), 0);
  EXPECT_EQ(callContext().editorMode, "");
  EXPECT_EQ(reportedLocations(), (std::vector<std::string>{"001_077_2004_018"}));
}

// One case of the delete command: what the user does, which statement fails, and what must be left
// in the messages, the three tables and the list.
struct DeleteRow {
  const char* name;
  bool selected;
  int answer;              // to the confirmation
  // Part of the SQL text by which the failing statement is picked out.
  const char* failingSql;  // "" for none
  std::vector<std::string> messages;
  // A statement that fails counts as sent, so a failure in the second gives 2.
  std::size_t statements;  // sent
  const char* ballotRows;  // left for the ballot in each table
  const char* voterRows;
  const char* optionRows;
  // Can be true although ballotRows is "0", since a failed delete leaves the list as it was.
  bool listed;  // the list keeps the ballot
};

class DeleteCommand : public ToolBarCommands, public ::testing::WithParamInterface<DeleteRow> {};

// The ballot to delete starts with one row in ballot_initiate, one in ballot_person and three in
// ballot_poll; a second ballot with one option shows that the deletes keep to their id.
TEST_P(DeleteCommand, SendsTheThreeDeletesOnlyWhenConfirmedAndStopsAtTheFirstFailure) {
  const DeleteRow& p = GetParam();
  const std::int32_t other = ballot({.投票名称 = "留下"});
  option(other, 1, "x");
  const std::int32_t id = ballot({.投票名称 = "删除我"});
  for (int n = 1; n <= 3; ++n) option(id, n, "o" + std::to_string(n));
  // The answer is set up in advance and goes unused when nothing is selected, as the question is
  // then never asked.
  oahost::testing::scriptMessageAnswer("001_077_00011", p.answer);
  if (*p.failingSql != '\0') oahost::testing::injectFailure(p.failingSql);
  open([&](toolkit::Window& w) {
    if (p.selected) selectBallot(w, id);
    oahost::testing::clearJournal();
    press(w, kDelete);
    const std::vector<std::string> listed = titles(w);
    EXPECT_EQ(std::count(listed.begin(), listed.end(), "删除我"), p.listed ? 1 : 0);
    EXPECT_EQ(titles(w).size(), p.listed ? 2u : 1u);
    // After a successful delete the details are emptied, even though another ballot remains in the
    // list. Without a selection the box is not checked.
    if (p.selected) {
      EXPECT_EQ(box(w).text(), p.listed ? "请选择地点" : "");
    }
  });
  EXPECT_EQ(messages(), p.messages);
  EXPECT_EQ(sentSql("外部接口_执行语句").size(), p.statements);
  EXPECT_EQ(rows("ballot_initiate", id), p.ballotRows);
  EXPECT_EQ(rows("ballot_person", id), p.voterRows);
  EXPECT_EQ(rows("ballot_poll", id), p.optionRows);
  // The other ballot is never touched.
  EXPECT_EQ(rows("ballot_initiate", other), "1");
  EXPECT_EQ(rows("ballot_poll", other), "1");
}

// Only answer 6 keeps the ballot; 1 and 7 both delete it. In second_fails the ballot row is
// already gone ("0"), the voter row and the three options stay, the third statement is not sent,
// and the list still shows the ballot.
INSTANTIATE_TEST_SUITE_P(
    Cases, DeleteCommand,
    ::testing::Values(
        DeleteRow{"nothing_selected", false, 1, "", {"001_077_00012"}, 0, "1", "1", "3", true},
        DeleteRow{"answer_6_keeps", true, 6, "", {"001_077_00011"}, 0, "1", "1", "3", true},
        DeleteRow{"confirmed", true, 1, "", {"001_077_00011", "001_019_00018"}, 3, "0", "0", "0", false},
        DeleteRow{"other_answer_confirms", true, 7, "", {"001_077_00011", "001_019_00018"}, 3, "0", "0", "0", false},
        DeleteRow{"first_fails",
                  true,
                  1,
                  "delete from ballot_initiate",
                  {"001_077_00011", "001_003_00048"},
                  1,
                  "1",
                  "1",
                  "3",
                  true},
        DeleteRow{"second_fails",
                  true,
                  1,
                  "delete from ballot_person",
                  {"001_077_00011", "001_003_00048"},
                  2,
                  "0",
                  "1",
                  "3",
                  true}),
    vote::testing::RowName());

TEST_F(ToolBarCommands, HelpGetsTheCallersValuesAndTheModuleNumber) {
  // A value unlike any default, so that finding it among the arguments proves it came from the
  // call context.
  callContext().menu = "M77";
  open([](toolkit::Window& w) {
    oahost::testing::clearJournal();
    press(w, kHelp);
  });
  const auto calls = oahost::testing::journalOf("外部接口_帮助");
  // Stops the test here if the call is missing, because the next line reads calls[0].
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{std::to_string(host.handle()), "1001", "M77", "077"}));
  EXPECT_EQ(reportedLocations(), (std::vector<std::string>{"001_077_2004_018", "001_077_2004_006"}));
  // The help call comes between the two reports.
  const auto all = oahost::testing::journal();
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[1].function, "外部接口_帮助");
}

TEST_F(ToolBarCommands, AboutGetsTheWindowCaptionAndTheModuleVersion) {
  host.titles("办公系统", "077", "投票");
  std::string caption;
  open([&](toolkit::Window& w) {
    // Taken while the window is open, for comparison with the host's argument after open() has
    // returned.
    caption = w.caption();
    press(w, kAbout);
  });
  const auto calls = oahost::testing::journalOf("外部接口_关于");
  ASSERT_EQ(calls.size(), 1u);
  // Two empty strings would also match below, so the caption must hold something.
  EXPECT_FALSE(caption.empty());
  EXPECT_EQ(calls[0].arguments, (std::vector<std::string>{std::to_string(host.handle()), caption, "2.0.00.07.0319"}));
}

TEST_F(ToolBarCommands, PrintDoesNothing) {
  const std::int32_t id = ballot({});
  open([&](toolkit::Window& w) {
    selectBallot(w, id);
    oahost::testing::clearJournal();
    press(w, kPrint);
    EXPECT_TRUE(w.isOpen());
    EXPECT_EQ(list(w).selectedIndex(), 0);
  });
  EXPECT_EQ(reportedLocations(), (std::vector<std::string>{"001_077_2004_018"}));
  // The location report is the only call: no SQL, no message and no print request reaches the
  // host.
  EXPECT_EQ(oahost::testing::journal().size(), 1u);
  EXPECT_TRUE(host.windows().messageBoxes().empty());
}

TEST_F(ToolBarCommands, ExitClosesTheWindow) {
  // Starts as true so that the test fails if the lambda never runs.
  bool stillOpen = true;
  open([&](toolkit::Window& w) {
    press(w, kExit);
    stillOpen = w.isOpen();
  });
  EXPECT_FALSE(stillOpen);
}

}  // namespace
}  // namespace vote::testing
