// An editor window over a database of the test's own, opened as the manager's tool bar opens
// it: the editor mode set and a ballot list whose selected entry is the ballot to edit.
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tests/ui/manager/ManagerFixture.h"
#include "text/DateTime.h"
#include "ui/Constants.h"
#include "ui/editor/VoteEditorWindow.h"

namespace vote::testing {

class EditorTest : public ManagerTest {
 protected:
  // Stands in for the manager window's ballot list.
  toolkit::Window listHost{"ListHost", {0, 0, 300, 300}};
  toolkit::ListView& managerList = listHost.create<toolkit::ListView>("超级列表框_标题", {0, 0, 200, 200});

  void SetUp() override {
    ManagerTest::SetUp();
    callContext().editor = {};
  }

  // Opens the editor in mode and runs action while it is shown; before runs on the window
  // ahead of its set-up. The window is closed afterwards unless the action destroyed it.
  void openEditor(std::string_view mode, const std::function<void(toolkit::Window&)>& action,
                  const std::function<void(toolkit::Window&)>& before = {}) {
    callContext().editorMode = std::string(mode);
    host.windows().onShown("VoteEditorWindow", action);
    VoteEditorWindow editor(managerList);
    if (before) before(editor.window());
    editor.showModal();
  }
  // The same, failing the test unless the window was shown once, so that an action's checks
  // always run.
  void openShownEditor(std::string_view mode, const std::function<void(toolkit::Window&)>& action,
                       const std::function<void(toolkit::Window&)>& before = {}) {
    const int shownBefore = host.windows().shownCount("VoteEditorWindow");
    openEditor(mode, action, before);
    ASSERT_EQ(host.windows().shownCount("VoteEditorWindow"), shownBefore + 1) << "the editor was not shown";
  }
  void openNew(const std::function<void(toolkit::Window&)>& action) { openShownEditor(kModeInitiate, action); }
  // Lists the ballot under title and selects it, as the manager window does before editing.
  void listBallot(std::int32_t ballotId, const std::string& title) {
    managerList.clear();
    const int entry = managerList.addEntry(title);
    managerList.setEntryValue(entry, ballotId);
    managerList.select(entry);
  }
  // Lists the ballot under title, selects it and opens the editor on it.
  void openEdit(std::int32_t ballotId, const std::string& title, const std::function<void(toolkit::Window&)>& action,
                const std::function<void(toolkit::Window&)>& before = {}) {
    listBallot(ballotId, title);
    openShownEditor(kModeEdit, action, before);
  }

  static toolkit::EditBox& box(toolkit::Window& w, const char* name) { return EditorDriver(w).box(name); }
  static toolkit::RadioButton& radio(toolkit::Window& w, const char* name) { return EditorDriver(w).radio(name); }
  static toolkit::DateBox& date(toolkit::Window& w, const char* name) { return EditorDriver(w).date(name); }
  static void click(toolkit::Window& w, const char* name) {
    if (!EditorDriver(w).click(name)) ADD_FAILURE() << "the editor has no button " << name;
  }

  // The user's choice in the host's chooser, then the button that opens it.
  static void chooseEmployees(toolkit::Window& w, const std::string& answer) {
    EditorDriver(w).chooseEmployees(answer);
  }
  static void chooseDepartments(toolkit::Window& w, const std::string& answer) {
    EditorDriver(w).chooseDepartments(answer);
  }

  // A department row of the host; returns its row id as text.
  std::string department(const std::string& code, const std::string& name) {
    host.db().exec("INSERT INTO personmanage_sort (`类别编号`,`类别名称`) VALUES (" + HostSession::sqlText(code) + "," +
                   HostSession::sqlText(name) + ")");
    return host.db().scalar("SELECT LAST_INSERT_ID()");
  }
  // The personnel_file row id of an employee.
  std::string employeeRowId(const std::string& number) {
    return host.db().scalar("SELECT id FROM personnel_file WHERE `员工编号`=" + HostSession::sqlText(number));
  }

  // Title, dates from today to the end of the month and the given option texts in rows 1 …;
  // the grid gets as many option rows as there are texts.
  static void fillForm(toolkit::Window& w, const std::string& title, const std::vector<std::string>& options) {
    const EditorDriver editor(w);
    editor.setTitle(title);
    editor.date("起始日期框").setValue(text::makeDateTime(2026, 12, 23));
    editor.date("结束日期框").setValue(text::makeDateTime(2026, 12, 31));
    editor.options().setRowCount(static_cast<int>(options.size()) + 1);
    editor.setOptionTexts(options);
  }

  // On a ballot of the options a, b, c: the title, a's text, a new row n below it, and c
  // deleted. Saving then updates a, inserts n, updates b and deletes c, in this order.
  static void editEverything(toolkit::Window& w) {
    box(w, "投票标题编辑框").setText("新标题");
    grid(w).setCellText(1, 1, "a2");
    grid(w).setCurrentCell(1, 1);
    click(w, "添加超级按钮");
    grid(w).setCellText(2, 1, "n");
    grid(w).setCurrentCell(4, 1);
    click(w, "删除超级按钮");
  }

  std::string count(const std::string& table, const std::string& where = "1") {
    return host.db().scalar("SELECT COUNT(*) FROM " + table + " WHERE " + where);
  }
  std::string ballotColumn(std::int32_t id, const std::string& column) {
    return host.db().scalar("SELECT `" + column + "` FROM ballot_initiate WHERE id=" + std::to_string(id));
  }
  std::string lastBallotId() { return host.db().scalar("SELECT MAX(id) FROM ballot_initiate"); }

  // A ballot's options as "number:text" in number order.
  std::vector<std::string> storedOptions(const std::string& ballotId) {
    std::vector<std::string> out;
    MYSQL* c = host.db().connection();
    const std::string sql = "SELECT CONCAT(`选项序号`,':',`投票选项`) FROM ballot_poll WHERE `关联id`=" + ballotId +
                            " ORDER BY `选项序号`, id";
    EXPECT_EQ(mysql_query(c, sql.c_str()), 0) << mysql_error(c);
    MYSQL_RES* result = mysql_store_result(c);
    if (result == nullptr) return out;
    while (MYSQL_ROW row = mysql_fetch_row(result)) out.emplace_back(row[0] ? row[0] : "");
    mysql_free_result(result);
    return out;
  }

  static std::vector<std::string> gridColumn(toolkit::Window& w, int column) {
    std::vector<std::string> out;
    for (int row = 1; row < grid(w).rowCount(); ++row) out.push_back(grid(w).cellText(row, column));
    return out;
  }
};

}  // namespace vote::testing
