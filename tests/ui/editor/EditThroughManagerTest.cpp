// A ballot edited the way a person edits it, from the manager's tool bar, and then read again
// in the details, the editor and the tally: options in the order of their numbers, and an
// anonymous ballot with votes that cannot be made named.
#include "tests/ui/editor/EditorFixture.h"

namespace vote::testing {
namespace {

using Rows = Cells;

class EditThroughManager : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    host.employee("1001", "张三", "D01");
    host.employee("1002", "李四", "D01");
    host.employee("1003", "王五", "D01");
    host.windows().keepOpen(kTallyWindow);
  }
  void TearDown() override {
    for (toolkit::Window* w : toolkit::Window::openWindows())
      if (w->name() == kTallyWindow) w->destroy();
    toolkit::processEvents();
  }
  // 编辑投票 on the selected ballot, action running in the editor; fails unless it was shown.
  void editSelected(toolkit::Window& manager, const std::function<void(toolkit::Window&)>& action) {
    const int before = host.windows().shownCount("VoteEditorWindow");
    host.windows().onShown("VoteEditorWindow", action);
    press(manager, kEdit);
    EXPECT_EQ(host.windows().shownCount("VoteEditorWindow"), before + 1) << "the editor was not shown";
  }
  // 查看投票 on the selected ballot: the tally's cells, the header row included.
  static Rows tally(toolkit::Window& manager) {
    press(manager, kView);
    Rows rows = tallyCells();
    if (toolkit::Window* tally = openWindow(kTallyWindow)) tally->destroy();
    return rows;
  }
  // The details grid as "number:text" per option row.
  static std::vector<std::string> details(toolkit::Window& manager) {
    std::vector<std::string> out;
    const toolkit::Grid& g = grid(manager);
    for (int row = 1; row < g.rowCount(); ++row) out.push_back(g.cellText(row, 1) + ":" + g.cellText(row, 2));
    return out;
  }
  static std::vector<std::string> editorRows(toolkit::Window& editor) {
    std::vector<std::string> out;
    for (int row = 1; row < grid(editor).rowCount(); ++row)
      out.push_back(grid(editor).cellText(row, 0) + ":" + grid(editor).cellText(row, 1));
    return out;
  }
  // Every column of the ballot's row and of its option and voter rows, to compare before and after.
  std::string storedBallot(std::int32_t id) {
    const std::string ballot = std::to_string(id);
    return host.db().scalar(
               "SELECT CONCAT_WS('|', `投票名称`, `投票内容`, `投票类型`, `是否记名`, `接收部门`, "
               "`接收人员`, `可否重复投票`, `起始时间`, `结束时间`) FROM ballot_initiate WHERE id=" +
               ballot) +
           "/" +
           host.db().scalar(
               "SELECT GROUP_CONCAT(CONCAT_WS('|', id, `选项序号`, `投票选项`, `投票人`) ORDER BY id) "
               "FROM ballot_poll WHERE `关联id`=" +
               ballot) +
           "/" + ballotVoters(id);
  }
};

TEST_F(EditThroughManager, AnOptionInsertedInTheMiddleIsListedByItsNumberEverywhere) {
  const std::int32_t id = ballot({.投票类型 = "多选"});
  option(id, 1, "a", "1002");
  option(id, 2, "b");
  option(id, 3, "c", "1003");
  const std::vector<std::string> ordered{"1:a", "2:n", "3:b", "4:c"};
  std::vector<std::string> shownInDetails, shownInEditor, savedAgain;
  Rows tallied;
  open([&](toolkit::Window& manager) {
    selectBallot(manager, id);
    editSelected(manager, [](toolkit::Window& editor) {
      grid(editor).setCurrentCell(1, 1);
      click(editor, "添加超级按钮");
      grid(editor).setCellText(2, 1, "n");
      click(editor, "编辑超级按钮");
    });
    shownInDetails = details(manager);
    tallied = tally(manager);
    // Saved again without touching the order.
    editSelected(manager, [&](toolkit::Window& editor) {
      shownInEditor = editorRows(editor);
      click(editor, "编辑超级按钮");
      savedAgain = editorRows(editor);
    });
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_004_00042", "001_004_00042"}));
  EXPECT_EQ(shownInDetails, ordered);
  EXPECT_EQ(shownInEditor, ordered);
  EXPECT_EQ(savedAgain, ordered);
  EXPECT_EQ(tallied, (Rows{{"序号", "内容", "人数", "人名"},
                           {"1", "a", "1", "李四"},
                           {"2", "n", "0", ""},
                           {"3", "b", "0", ""},
                           {"4", "c", "1", "王五"}}));
  EXPECT_EQ(storedOptions(std::to_string(id)), ordered);
  EXPECT_EQ(optionVoters(id, 1), "1002");
  EXPECT_EQ(optionVoters(id, 4), "1003");
}

TEST_F(EditThroughManager, AnAnonymousBallotWithAVoteCannotBeMadeNamed) {
  const std::int32_t id = ballot({.是否记名 = "不记名"});
  option(id, 1, "a");
  option(id, 2, "b");
  Rows tallied;
  std::string before;
  bool editorOpenAfterSave = false;
  open([&](toolkit::Window& manager) {
    selectBallot(manager, id);
    grid(manager).setChecked(1, 0, true);
    press(manager, kVote);
    before = storedBallot(id);
    editSelected(manager, [&](toolkit::Window& editor) {
      radio(editor, "记名单选框").setChecked(true);
      box(editor, "投票标题编辑框").setText("改了标题");
      click(editor, "编辑超级按钮");
      editorOpenAfterSave = editor.isOpen();
    });
    tallied = tally(manager);
  });
  EXPECT_EQ(messages(), (std::vector<std::string>{"001_077_00010", "001_077_00016"}));
  EXPECT_TRUE(editorOpenAfterSave);
  EXPECT_EQ(optionVoters(id, 1), "1001");
  EXPECT_EQ(storedBallot(id), before);
  EXPECT_EQ(tallied, (Rows{{"序号", "内容", "人数", "人名"}, {"1", "a", "1", ""}, {"2", "b", "0", ""}}));
}

}  // namespace
}  // namespace vote::testing
