// svc_misc's chooser window, driven offscreen: what it lists and ticks on opening, the search,
// and the answers of OK, cancel and the close button; the scripted answer, which shows nothing;
// tables it cannot read. VOTE_SCREENSHOT_DIR, when set, receives a picture of each listing.
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "host/Imports.h"
#include "tests/oahost/HostFixture.h"
#include "tests/support/RowName.h"
#include "tests/support/ShownWindows.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Screenshot.h"
#include "toolkit/TestingInput.h"

namespace oahost_test {
namespace {

// Name under which the tests hook the window and count how often it appeared. A listing test wants
// a count of 1, a scripted or failed call a count of 0.
constexpr const char* kWindow = "PersonnelChooserWindow";

// The choice runs through the whole call. It sets the caption, the last argument handed to the
// host, and the form of the answer: row ids for departments, employee numbers for employees.
enum class Kind { Departments, Employees };

// Used twice: as the mode argument of the call and as the caption expected on the open window, so
// the two have to agree.
std::string modeText(Kind kind) { return kind == Kind::Departments ? "查看部门" : "查看人员"; }

toolkit::TreeView& treeOf(toolkit::Window& window) { return *window.findAs<toolkit::TreeView>("树型框_选择"); }

// The items on show, one line each: a heading by its name, an entry as "[x] 名称 编号" or
// "[ ] 名称 编号", indented under its heading.
std::vector<std::string> shown(const toolkit::TreeView& tree, int parent = 0, const std::string& indent = "") {
  std::vector<std::string> lines;
  // Parent 0 stands for the root, so the default argument starts with the top-level items.
  for (int item : tree.childItems(parent)) {
    // Skipping comes before the recursion, so a hidden heading takes its entries out of the result
    // with it, even if they are not hidden themselves.
    if (tree.isItemHidden(item)) continue;
    // Headings are told from entries by having no check box. They get no tick mark, and as their
    // number column is empty they get no trailing blank either: "财务部" against "[x] 财务部 20".
    std::string tick = !tree.isItemCheckable(item) ? "" : tree.isItemChecked(item) ? "[x] " : "[ ] ";
    const std::string number = tree.itemText(item, 1);
    lines.push_back(indent + tick + tree.itemText(item, 0) + (number.empty() ? "" : " " + number));
    for (const std::string& line : shown(tree, item, indent + "  ")) lines.push_back(line);
  }
  return lines;
}

// The item whose number column reads number, at any depth; 0 when there is none.
int itemNumbered(const toolkit::TreeView& tree, const std::string& number, int parent = 0) {
  // Depth first, in list order. A heading can't match because it is not checkable, but its
  // children are still searched. Hidden items are not skipped, so an entry filtered out by the
  // search can be found as well. Returning 0 for "none" works because 0 denotes the root and not
  // an item.
  for (int item : tree.childItems(parent)) {
    if (tree.isItemCheckable(item) && tree.itemText(item, 1) == number) return item;
    if (int below = itemNumbered(tree, number, item)) return below;
  }
  return 0;
}

// The tests read the list straight after this call, so they rely on the filter being applied by
// the time setText returns.
void search(toolkit::Window& window, const std::string& text) {
  window.findAs<toolkit::EditBox>("编辑框_查找")->setText(text);
}

// Flips each tick from its current state, so the outcome depends on the selection the window
// opened with, and a number listed twice ends where it began. The tick is set the way a user's
// would be, which the count label is expected to follow.
void toggle(toolkit::Window& window, const std::vector<std::string>& numbers) {
  toolkit::TreeView& tree = treeOf(window);
  for (const std::string& number : numbers) {
    int item = itemNumbered(tree, number);
    // A failed assertion leaves only this helper. The remaining numbers stay untouched and the
    // calling test carries on.
    ASSERT_NE(item, 0) << number;
    tree.userSetChecked(item, !tree.isItemChecked(item));
  }
}

void press(toolkit::Window& window, const std::string& button) { window.findAs<toolkit::ImageButton>(button)->click(); }

void saveScreenshot(toolkit::Window& window, const std::string& name) {
  const char* folder = std::getenv("VOTE_SCREENSHOT_DIR");
  // Unset and empty both mean that no pictures are wanted, so a normal run writes nothing.
  if (folder == nullptr || *folder == '\0') return;
  // Once a folder is given, a picture that cannot be written fails the test. The name is the whole
  // file name, so callers keep it distinct with a prefix and their row's name.
  EXPECT_TRUE(toolkit::testing::saveScreenshot(window, std::string(folder) + "/" + name + ".png"));
}

// Fixture for all the suites below. It fills the two tables the chooser reads and offers choose(),
// which makes the host call and returns its answer as text. What a test wants to see of the window
// has to be collected by the action during that call and compared afterwards.
class ChooserDialog : public HostTest {
 protected:
  // The base class is constructed first, so the database is already usable here and the rows are
  // in place before any test body runs.
  ChooserDialog() {
    // Row ids (1 to 4) and department codes (10 to 40) differ on purpose of the checks: selections
    // and answers use the ids, while the list shows the codes, so a mix-up of the two would show.
    // 后勤部 has no employees.
    db.exec(
        "INSERT INTO personmanage_sort (id,`类别编号`,`类别名称`) VALUES "
        "(1,'10','办公室'),(2,'20','财务部'),(3,'30','技术部'),(4,'40','后勤部')");
    // The last column holds a department code, not a row id. Zhao Lei's code 99 has no department
    // row, and A17 is the one number with a letter, which the tests of grouping, sorting and
    // letter case depend on.
    db.exec(
        "INSERT INTO personnel_file (id,`员工编号`,`姓名`,`所属部门`) VALUES "
        "(1,'1001','张伟','10'),(2,'1002','李娜','10'),(3,'1003','王强','20'),(4,'1004','刘洋','30'),"
        "(5,'1005','陈静','30'),(6,'A17','Zhao Lei','99')");
  }

  // Calls the chooser as a module does; action works the window while it is shown.
  std::string choose(Kind kind, const std::string& selection, std::function<void(toolkit::Window&)> action) {
    // Registered before the call, since the window is worked while the host call is still running.
    // By the time choose returns, the action has run, so lambdas may capture the test's locals by
    // reference.
    windows.onShown(kWindow, std::move(action));
    const std::string mode = modeText(kind);
    // Text goes in through gb and comes back through fromHost, so the tests compare plain strings.
    // Only the selection, the mode text and the final 1 or 0 vary between calls.
    return fromHost(外部接口_添加人员(db.handle(), gb(selection).c_str(), "", "", gb("1001").c_str(), 1, 0,
                                      gb(mode).c_str(), gb("bm").c_str(), kind == Kind::Departments ? 1 : 0));
  }

  vote::testing::ShownWindows windows;
};

// One opening of the window: the ids passed in, and the list lines and count caption expected. The
// name also becomes part of the picture's file name.
struct ListingRow {
  const char* name;
  Kind kind;
  std::string selection;
  std::vector<std::string> lines;
  std::string count;
};
// GoogleTest prints a parameter through this operator when a test fails. Without it the message
// would show the struct's raw bytes.
std::ostream& operator<<(std::ostream& os, const ListingRow& row) { return os << row.name; }

class ChooserListing : public ChooserDialog, public ::testing::WithParamInterface<ListingRow> {};

TEST_P(ChooserListing, OpensWithTheSelectionTicked) {
  const ListingRow& row = GetParam();
  std::vector<std::string> lines, titles;
  std::string caption, count;
  // The action only reads and presses nothing, and the answer is ignored. Everything is copied out
  // because the checks run after the call, when the window is no longer at hand.
  choose(row.kind, row.selection, [&](toolkit::Window& window) {
    lines = shown(treeOf(window));
    titles = {treeOf(window).columnTitle(0), treeOf(window).columnTitle(1)};
    caption = window.caption();
    count = window.findAs<toolkit::Label>("标签_已选")->caption();
    saveScreenshot(window, std::string("chooser_") + row.name);
  });
  EXPECT_EQ(windows.shownCount(kWindow), 1);
  EXPECT_EQ(lines, row.lines);
  EXPECT_EQ(caption, modeText(row.kind));
  EXPECT_EQ(count, row.count);
  EXPECT_EQ(titles, row.kind == Kind::Departments ? (std::vector<std::string>{"部门名称", "部门编号"})
                                                  : (std::vector<std::string>{"姓名", "员工编号"}));
}

// Selections are row ids, with or without commas around them: ",2,4," ticks the rows with codes 20
// and 40. For employees "3,1,6," ticks 1003, 1001 and A17, and the order given has no effect on
// the list. The unknown id 99 is also Zhao Lei's department code, yet he stays unticked, so ids
// are not matched against codes.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChooserListing,
    ::testing::Values(ListingRow{"departments_by_id_with_commas_around",
                                 Kind::Departments,
                                 ",2,4,",
                                 {"[ ] 办公室 10", "[x] 财务部 20", "[ ] 技术部 30", "[x] 后勤部 40"},
                                 "已选 2 个部门"},
                      // The chooser's own former answer, as a module hands it back.
                      ListingRow{"departments_as_answered_before",
                                 Kind::Departments,
                                 "1,3",
                                 {"[x] 办公室 10", "[ ] 财务部 20", "[x] 技术部 30", "[ ] 后勤部 40"},
                                 "已选 2 个部门"},
                      ListingRow{"departments_nothing_selected",
                                 Kind::Departments,
                                 "",
                                 {"[ ] 办公室 10", "[ ] 财务部 20", "[ ] 技术部 30", "[ ] 后勤部 40"},
                                 "已选 0 个部门"},
                      // Employees under their departments; a department without employees is left out, and
                      // those whose department has no row come last.
                      ListingRow{"employees_by_row_id",
                                 Kind::Employees,
                                 "3,1,6,",
                                 {"办公室", "  [x] 张伟 1001", "  [ ] 李娜 1002", "财务部", "  [x] 王强 1003", "技术部",
                                  "  [ ] 刘洋 1004", "  [ ] 陈静 1005", "未分部门", "  [x] Zhao Lei A17"},
                                 "已选 3 人"},
                      ListingRow{"employees_unknown_id_ticks_nothing",
                                 Kind::Employees,
                                 "99,",
                                 {"办公室", "  [ ] 张伟 1001", "  [ ] 李娜 1002", "财务部", "  [ ] 王强 1003", "技术部",
                                  "  [ ] 刘洋 1004", "  [ ] 陈静 1005", "未分部门", "  [ ] Zhao Lei A17"},
                                 "已选 0 人"}),
    vote::testing::RowName());

// One search typed into a freshly opened window with nothing selected, and the lines that should
// remain.
struct SearchRow {
  const char* name;
  Kind kind;
  std::string search;
  std::vector<std::string> lines;
};
std::ostream& operator<<(std::ostream& os, const SearchRow& row) { return os << row.name; }

class ChooserSearch : public ChooserDialog, public ::testing::WithParamInterface<SearchRow> {};

TEST_P(ChooserSearch, ShowsOnlyWhatMatchesByNameOrNumber) {
  const SearchRow& row = GetParam();
  std::vector<std::string> lines, cleared;
  choose(row.kind, "", [&](toolkit::Window& window) {
    // Taken before typing, as the reference for the cleared search. The lines include the tick
    // marks, so clearing the box must bring back the items, their order and their ticks.
    const std::vector<std::string> all = shown(treeOf(window));
    search(window, row.search);
    lines = shown(treeOf(window));
    saveScreenshot(window, std::string("chooser_search_") + row.name);
    search(window, "");
    cleared = shown(treeOf(window));
    EXPECT_EQ(cleared, all);
  });
  EXPECT_EQ(lines, row.lines);
}

// A heading stays only while an entry below it matches: "1004" leaves 技术部 with 刘洋 alone, and "赵六"
// leaves no heading at all. "100" is found inside 1001 to 1005 but not in A17. " zhao " finds
// "Zhao Lei" only if the blanks are cut off and case is ignored.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChooserSearch,
    ::testing::Values(
        SearchRow{"department_by_name", Kind::Departments, "财务", {"[ ] 财务部 20"}},
        SearchRow{"department_by_number", Kind::Departments, "30", {"[ ] 技术部 30"}},
        SearchRow{
            "department_part_of_names", Kind::Departments, "部", {"[ ] 财务部 20", "[ ] 技术部 30", "[ ] 后勤部 40"}},
        SearchRow{"employee_by_name", Kind::Employees, "王强", {"财务部", "  [ ] 王强 1003"}},
        SearchRow{"employee_by_number", Kind::Employees, "1004", {"技术部", "  [ ] 刘洋 1004"}},
        SearchRow{"employees_by_part_of_number",
                  Kind::Employees,
                  "100",
                  {"办公室", "  [ ] 张伟 1001", "  [ ] 李娜 1002", "财务部", "  [ ] 王强 1003", "技术部",
                   "  [ ] 刘洋 1004", "  [ ] 陈静 1005"}},
        SearchRow{
            "latin_letters_in_any_case_blanks_trimmed", Kind::Employees, " zhao ", {"未分部门", "  [ ] Zhao Lei A17"}},
        SearchRow{"number_in_any_case", Kind::Employees, "a17", {"未分部门", "  [ ] Zhao Lei A17"}},
        SearchRow{"nothing_matches", Kind::Employees, "赵六", {}}),
    vote::testing::RowName());

// The selection is given in row ids, while the toggled entries are named by the number on show, so
// in department mode "1" and "10" are the same row.
struct AnswerRow {
  const char* name;
  Kind kind;
  std::string selection;
  std::string search;                // typed before the ticks are changed; "" for none
  std::vector<std::string> toggled;  // numbers whose tick is flipped
  std::string button;                // "按钮_确定", "按钮_取消", or "" for the window's close button
  std::string expected;
};
std::ostream& operator<<(std::ostream& os, const AnswerRow& row) { return os << row.name; }

class ChooserAnswer : public ChooserDialog, public ::testing::WithParamInterface<AnswerRow> {};

TEST_P(ChooserAnswer, AnswersInTheFormOfItsMode) {
  const AnswerRow& row = GetParam();
  const std::string answer = choose(row.kind, row.selection, [&](toolkit::Window& window) {
    // The search goes first, so that the ticks are changed while the list is filtered.
    if (!row.search.empty()) search(window, row.search);
    toggle(window, row.toggled);
    if (row.button.empty())
      window.requestClose();
    else
      press(window, row.button);
    // Checked inside the action, which shows that the button itself closed the window before the
    // host call returned.
    EXPECT_FALSE(window.isOpen());
  });
  EXPECT_EQ(answer, row.expected);
  EXPECT_EQ(windows.shownCount(kWindow), 1);
}

// OK answers in list order, whatever order came in: ",4,2," gives "2,4". With "1,5," ticked, a
// search for "王" hides 1001 and 1005; ticking 1003 then gives "1001,1003,1005". Cancel and the
// close button ignore the changed ticks and keep the given order: employee ids "3,1," become
// "1003,1001". A department id without a row survives cancel, so ",3,9," gives "3,9".
INSTANTIATE_TEST_SUITE_P(
    Rows, ChooserAnswer,
    ::testing::Values(
        AnswerRow{"ok_departments_as_ids", Kind::Departments, ",1,", "", {"30"}, "按钮_确定", "1,3"},
        AnswerRow{"ok_departments_all_unticked", Kind::Departments, ",1,2,", "", {"10", "20"}, "按钮_确定", ""},
        AnswerRow{"ok_departments_unchanged", Kind::Departments, ",4,2,", "", {}, "按钮_确定", "2,4"},
        AnswerRow{"ok_employees_as_numbers_in_list_order",
                  Kind::Employees,
                  "3,",
                  "",
                  {"A17", "1001"},
                  "按钮_确定",
                  "1001,1003,A17"},
        AnswerRow{
            "ok_keeps_ticks_the_search_hides", Kind::Employees, "1,5,", "王", {"1003"}, "按钮_确定", "1001,1003,1005"},
        AnswerRow{"ok_employees_untick", Kind::Employees, "1,2,", "", {"1001"}, "按钮_确定", "1002"},
        AnswerRow{"cancel_departments_answers_the_given_ids",
                  Kind::Departments,
                  ",2,3,",
                  "",
                  {"10", "20"},
                  "按钮_取消",
                  "2,3"},
        AnswerRow{"cancel_departments_keeps_ids_without_row", Kind::Departments, ",3,9,", "", {}, "按钮_取消", "3,9"},
        AnswerRow{
            "cancel_employees_answers_their_numbers", Kind::Employees, "3,1,", "", {"1004"}, "按钮_取消", "1003,1001"},
        AnswerRow{"close_button_departments", Kind::Departments, ",2,", "", {"30"}, "", "2"},
        AnswerRow{"close_button_employees", Kind::Employees, "4,", "", {"1005"}, "", "1004"},
        AnswerRow{"cancel_nothing_given", Kind::Employees, "", "", {"1001"}, "按钮_取消", ""}),
    vote::testing::RowName());

// Employees are placed by department code; a second department with a code already listed
// gets none of them and is left out.
TEST_F(ChooserDialog, EmployeesGoUnderTheFirstDepartmentOfTheirCode) {
  // Row 5 repeats code 30, so 刘洋 and 陈静 stay under 技术部 and 技术二部 does not appear. Row 6 gives code
  // 99 a department, so Zhao Lei moves from 未分部门 to 外聘.
  db.exec("INSERT INTO personmanage_sort (id,`类别编号`,`类别名称`) VALUES (5,'30','技术二部'),(6,'99','外聘')");
  std::vector<std::string> lines;
  choose(Kind::Employees, "", [&](toolkit::Window& window) { lines = shown(treeOf(window)); });
  EXPECT_EQ(lines,
            (std::vector<std::string>{"办公室", "  [ ] 张伟 1001", "  [ ] 李娜 1002", "财务部", "  [ ] 王强 1003",
                                      "技术部", "  [ ] 刘洋 1004", "  [ ] 陈静 1005", "外聘", "  [ ] Zhao Lei A17"}));
}

TEST_F(ChooserDialog, TickedCountFollowsTheUsersTicks) {
  std::vector<std::string> counts;
  // Row id 1 is employee 1001, so the count starts at 1. Ticking 1003 makes it 2, and flipping
  // both 1001 and 1003 takes it to 0.
  choose(Kind::Employees, "1,", [&](toolkit::Window& window) {
    auto count = [&] { counts.push_back(window.findAs<toolkit::Label>("标签_已选")->caption()); };
    count();
    toggle(window, {"1003"});
    count();
    toggle(window, {"1001", "1003"});
    count();
  });
  EXPECT_EQ(counts, (std::vector<std::string>{"已选 1 人", "已选 2 人", "已选 0 人"}));
}

// From the keyboard alone: in the list Space ticks the entry under the cursor and Enter answers
// as 确定 does, with what is ticked; Enter in the search box answers the same way.
struct KeysRow {
  const char* name;
  Kind kind;
  // Pressed in order, starting with the focus in the list. The last key has to be the Enter that
  // closes the window.
  std::vector<toolkit::testing::Key> keys;
  std::string answer;
};
std::ostream& operator<<(std::ostream& os, const KeysRow& row) { return os << row.name; }

class ChooserKeys : public ChooserDialog, public ::testing::WithParamInterface<KeysRow> {};

TEST_P(ChooserKeys, SpaceTicksAndEnterAnswersWithTheTicks) {
  using toolkit::testing::Key;
  bool closedByEnter = false;
  const std::string answer = choose(GetParam().kind, "", [&](toolkit::Window& window) {
    // Keys are sent only once the window is active. If it never gets there, the assertion leaves
    // just this lambda, closedByEnter stays false and the check after the call fails too.
    ASSERT_TRUE(toolkit::testing::waitUntilActive(window));
    // Gives each row the same starting point. From the list, one Backtab leads to the search box.
    treeOf(window).setFocus();
    for (Key key : GetParam().keys) toolkit::testing::pressKey(window, key);
    // Read before the action ends, so that only a closing caused by the keys counts.
    closedByEnter = !window.isOpen();
  });
  EXPECT_TRUE(closedByEnter);
  EXPECT_EQ(answer, GetParam().answer);
}

// In the flat department list, Space ticks row 1, two Downs reach row 3 and Space ticks it, giving
// "1,3". With employees the cursor also stops on headings: one Down reaches 1001, then three more
// pass 1002 and the heading 财务部 to reach 1003.
INSTANTIATE_TEST_SUITE_P(
    Rows, ChooserKeys,
    ::testing::Values(KeysRow{"departments",
                              Kind::Departments,
                              {toolkit::testing::Key::Space, toolkit::testing::Key::Down, toolkit::testing::Key::Down,
                               toolkit::testing::Key::Space, toolkit::testing::Key::Enter},
                              "1,3"},
                      // The list opens on the first department's heading; its employees follow.
                      KeysRow{"employees",
                              Kind::Employees,
                              {toolkit::testing::Key::Down, toolkit::testing::Key::Space, toolkit::testing::Key::Down,
                               toolkit::testing::Key::Down, toolkit::testing::Key::Down, toolkit::testing::Key::Space,
                               toolkit::testing::Key::Enter},
                              "1001,1003"},
                      KeysRow{"nothing_ticked_enter_from_the_search_box",
                              Kind::Departments,
                              {toolkit::testing::Key::Backtab, toolkit::testing::Key::Enter},
                              ""}),
    vote::testing::RowName());

TEST_F(ChooserDialog, ScriptedAnswerShowsNothing) {
  // Scripted answers are used up in the order they were queued, one per call, whatever the mode.
  // The first call therefore gets "2,3" and the second "1003,1001".
  oahost::testing::scriptChooserAnswer("2,3");
  oahost::testing::scriptChooserAnswer("1003,1001");
  // Pressing OK in a real window would answer "1" for this selection, so "2,3" can only come from
  // the script.
  EXPECT_EQ(choose(Kind::Departments, ",1,", [](toolkit::Window& window) { press(window, "按钮_确定"); }), "2,3");
  EXPECT_EQ(choose(Kind::Employees, "", [](toolkit::Window& window) { press(window, "按钮_确定"); }), "1003,1001");
  EXPECT_EQ(windows.shownCount(kWindow), 0);
  // The scripts used up, the window is shown again.
  EXPECT_EQ(choose(Kind::Departments, ",1,", [](toolkit::Window& window) { press(window, "按钮_确定"); }), "1");
  EXPECT_EQ(windows.shownCount(kWindow), 1);
  // Two scripted calls and one with a window: the journal records a call whether or not anything
  // was shown.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_添加人员").size(), 3u);
}

// A size asked of the window and the rectangles expected from it, each written as left, top,
// width, height.
struct SizeRow {
  const char* name;
  int width, height;
  std::vector<toolkit::Rect> places;  // window size, then search box, list, count, OK, cancel
};
std::ostream& operator<<(std::ostream& os, const SizeRow& row) { return os << row.name; }

class ChooserSize : public ChooserDialog, public ::testing::WithParamInterface<SizeRow> {};

TEST_P(ChooserSize, TheListGrowsWithTheWindow) {
  const SizeRow& row = GetParam();
  std::vector<toolkit::Rect> places;
  choose(Kind::Employees, "", [&](toolkit::Window& window) {
    // The window's own position is passed back to move, so only its size changes.
    const toolkit::Rect at = window.rect();
    window.move(at.left, at.top, row.width, row.height);
    // The client size is stored as a rectangle at the origin, so that one vector comparison covers
    // the window and its controls. The names in the loop below must keep the order of the expected
    // places.
    places.push_back({0, 0, window.clientWidth(), window.clientHeight()});
    for (const char* name : {"编辑框_查找", "树型框_选择", "标签_已选", "按钮_确定", "按钮_取消"})
      places.push_back(window.find(name)->rect());
  });
  EXPECT_EQ(places, row.places);
}

// Growth goes to the search box, the list and the count label, while the buttons keep their size
// and move along. From 380x480 to 600x700 both sides gain 220: the list goes from 356x376 to
// 576x596, and OK moves from 200,438 to 420,658. A request for 200x150 ends at 320x240, where the
// list still has 296x136.
INSTANTIATE_TEST_SUITE_P(Rows, ChooserSize,
                         // Asked for less than the smallest size, the window keeps that size.
                         ::testing::Values(SizeRow{"design_size",
                                                   380,
                                                   480,
                                                   {{0, 0, 380, 480},
                                                    {56, 12, 312, 26},
                                                    {12, 48, 356, 376},
                                                    {12, 438, 176, 28},
                                                    {200, 438, 80, 28},
                                                    {288, 438, 80, 28}}},
                                           SizeRow{"larger",
                                                   600,
                                                   700,
                                                   {{0, 0, 600, 700},
                                                    {56, 12, 532, 26},
                                                    {12, 48, 576, 596},
                                                    {12, 658, 396, 28},
                                                    {420, 658, 80, 28},
                                                    {508, 658, 80, 28}}},
                                           SizeRow{"below_the_smallest",
                                                   200,
                                                   150,
                                                   {{0, 0, 320, 240},
                                                    {56, 12, 252, 26},
                                                    {12, 48, 296, 136},
                                                    {12, 198, 116, 28},
                                                    {140, 198, 80, 28},
                                                    {228, 198, 80, 28}}}),
                         vote::testing::RowName());

// One table taken away, the answer still expected, and a phrase the error message must contain.
struct UnreadableRow {
  const char* name;
  Kind kind;
  std::string droppedTable;
  std::string selection;
  std::string expected;
  std::string report;
};
std::ostream& operator<<(std::ostream& os, const UnreadableRow& row) { return os << row.name; }

class ChooserUnreadable : public ChooserDialog, public ::testing::WithParamInterface<UnreadableRow> {};

TEST_P(ChooserUnreadable, ReportsAndKeepsTheSelection) {
  const UnreadableRow& row = GetParam();
  // Has to come before the chooser call, because the message box is expected to carry the first
  // text passed here.
  外部接口_错误报告(gb("001_077_2001_007").c_str(), gb("1001").c_str(), gb("2.0.00.07.0319").c_str());
  // The fixture has already created rows in the table, so the read fails because the table is
  // gone, not because it is empty.
  db.exec("DROP TABLE " + row.droppedTable);
  // The empty action is only a placeholder: the next check demands that the window was not shown
  // at all.
  EXPECT_EQ(choose(row.kind, row.selection, [](toolkit::Window&) {}), row.expected);
  EXPECT_EQ(windows.shownCount(kWindow), 0);
  // Stops the test here if there is no box, since the next line takes a reference to the first
  // one.
  ASSERT_EQ(windows.messageBoxes().size(), 1u);
  const toolkit::testing::MessageBoxRequest& box = windows.messageBoxes()[0];
  EXPECT_EQ(box.style, toolkit::mb::kOk | toolkit::mb::kIconError);
  EXPECT_TRUE(text::contains(box.text, row.report)) << box.text;
  EXPECT_TRUE(text::contains(box.text, row.droppedTable)) << box.text;
  EXPECT_TRUE(text::contains(box.text, "001_077_2001_007")) << box.text;
}

// Departments come back as on cancel, with the outer commas removed: ",2,3," gives "2,3".
// Employees are answered by number, and the numbers are in the dropped table, so "3,1," can only
// give an empty answer.
INSTANTIATE_TEST_SUITE_P(Rows, ChooserUnreadable,
                         ::testing::Values(UnreadableRow{"departments", Kind::Departments, "personmanage_sort", ",2,3,",
                                                         "2,3", "部门列表未能读取"},
                                           UnreadableRow{"employees", Kind::Employees, "personnel_file", "3,1,", "",
                                                         "人员列表未能读取"}),
                         vote::testing::RowName());

}  // namespace
}  // namespace oahost_test
