// The editor's set-up in both modes: the controls as designed, a new ballot's defaults, an
// edited ballot loaded exactly, and the loads that destroy the window.
#include "tests/support/RowName.h"
#include "tests/ui/editor/EditorFixture.h"

namespace vote::testing {
namespace {

using EditorSetUp = EditorTest;

// One control as the editor must build it. The rects of the radio buttons are measured inside
// their group box, not the window: 记名单选框 at {8, 18} would otherwise lie over 透明标签4 at {8, 8, 60,
// 20}.
struct ControlRow {
  const char* name;
  toolkit::Rect rect;
  const char* caption;  // nullptr: the kind has none
};

class EditorControls : public EditorTest, public ::testing::WithParamInterface<ControlRow> {};

// Runs once per table row, each time on a fresh editor for a new ballot. 编辑超级按钮 is hidden in that
// mode, yet find still returns it, so its geometry and caption can be checked here too.
TEST_P(EditorControls, EachControlHasItsNameGeometryAndCaption) {
  openNew([](toolkit::Window& w) {
    toolkit::Control* control = w.find(GetParam().name);
    // An ASSERT inside the lambda leaves the lambda alone, which is enough to keep the lines below
    // from using a null control.
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->rect(), GetParam().rect);
    if (GetParam().caption == nullptr) return;
    // At most the cast that matches the control's kind fills this in. A row that expects a caption
    // of some other kind of control therefore compares against an empty string and fails.
    std::string caption;
    if (auto* label = dynamic_cast<toolkit::Label*>(control)) caption = label->caption();
    if (auto* button = dynamic_cast<toolkit::ImageButton*>(control)) caption = button->caption();
    if (auto* radioButton = dynamic_cast<toolkit::RadioButton*>(control)) caption = radioButton->caption();
    if (auto* group = dynamic_cast<toolkit::GroupBox*>(control)) caption = group->caption();
    EXPECT_EQ(caption, GetParam().caption);
  });
}

// The control names cannot serve as test names, which googletest limits to ASCII letters, digits
// and underscores, so the row's index is used. Inserting a row in the middle renumbers the tests
// after it.
INSTANTIATE_TEST_SUITE_P(
    Table, EditorControls,
    ::testing::Values(
        ControlRow{"透明标签4", {8, 8, 60, 20}, "投票部门："}, ControlRow{"编辑框_接收部门", {68, 8, 419, 28}, nullptr},
        ControlRow{"超级按钮_添加部门", {491, 8, 55, 20}, "选择"},
        ControlRow{"透明标签5", {8, 40, 60, 20}, "投票职工："},
        ControlRow{"编辑框_接收职工", {68, 40, 419, 28}, nullptr},
        ControlRow{"超级按钮_添加职工", {491, 40, 55, 20}, "选择"},
        ControlRow{"透明标签1", {8, 72, 60, 20}, "投票标题："},
        ControlRow{"投票标题编辑框", {68, 72, 477, 20}, nullptr},
        ControlRow{"透明标签2", {8, 96, 60, 20}, "内    容："},
        ControlRow{"投票内容编辑框", {68, 96, 419, 66}, nullptr}, ControlRow{"编辑超级按钮", {491, 96, 55, 20}, "编辑"},
        ControlRow{"发表超级按钮", {491, 128, 55, 20}, "发表"}, ControlRow{"透明标签3", {8, 166, 60, 20}, "选    项："},
        ControlRow{"选项高级表格", {68, 166, 477, 136}, nullptr},
        ControlRow{"分组框2", {64, 308, 143, 48}, "投票保密选项"}, ControlRow{"记名单选框", {8, 18, 60, 20}, "记名"},
        ControlRow{"不记名单选框", {70, 18, 60, 20}, "不记名"}, ControlRow{"分组框1", {212, 308, 143, 48}, "投票方式"},
        ControlRow{"单选框", {8, 16, 48, 24}, "单选"}, ControlRow{"多选框", {77, 16, 56, 24}, "多选"},
        ControlRow{"分组框3", {360, 308, 143, 48}, "可否重复投票"},
        ControlRow{"不重复单选框", {9, 16, 56, 24}, "不重复"}, ControlRow{"重复单选框", {77, 16, 56, 24}, "重复"},
        ControlRow{"透明标签6", {8, 360, 63, 20}, "起始时间："}, ControlRow{"起始日期框", {67, 360, 112, 20}, nullptr},
        ControlRow{"透明标签7", {184, 360, 63, 20}, "结束时间："},
        ControlRow{"结束日期框", {243, 360, 112, 20}, nullptr}, ControlRow{"添加超级按钮", {381, 360, 80, 20}, "添加"},
        ControlRow{"删除超级按钮", {466, 360, 80, 20}, "删除"}),
    [](const auto& info) { return "control" + std::to_string(info.index); });

TEST_F(EditorSetUp, NewBallotOpensWithFourNumberedEmptyRowsTodayAndTheDefaultSettings) {
  openNew([](toolkit::Window& w) {
    EXPECT_EQ(w.caption(), "投票系统");
    EXPECT_EQ(w.rect(), (toolkit::Rect{50, 50, 560, 420}));
    toolkit::Grid& g = grid(w);
    // The header is row 0, so five rows are four options. gridColumn below starts at row 1 and
    // returns just those four.
    ASSERT_EQ(g.rowCount(), 5);
    EXPECT_EQ(g.columnCount(), 2);
    EXPECT_EQ(g.cellText(0, 0), "序号");
    EXPECT_EQ(g.cellText(0, 1), "选项");
    EXPECT_TRUE(g.hasHeaderFormat(0, 0) && g.hasHeaderFormat(0, 1));
    EXPECT_EQ(g.columnWidth(0), 50);
    EXPECT_EQ(g.columnWidth(1), 350);
    EXPECT_EQ(gridColumn(w, 0), (std::vector<std::string>{"1", "2", "3", "4"}));
    EXPECT_EQ(gridColumn(w, 1), (std::vector<std::string>{"", "", "", ""}));
    // The cursor on the last row, so that adding appends.
    EXPECT_EQ(g.currentRow(), 4);
    // Cut to the day, because the date boxes are compared for exact equality and a time of day
    // would break it.
    const text::OleDate today = text::datePart(text::localNow());
    EXPECT_EQ(date(w, "起始日期框").value(), today);
    EXPECT_EQ(date(w, "结束日期框").value(), today);
    EXPECT_TRUE(radio(w, "单选框").isChecked());
    EXPECT_FALSE(radio(w, "多选框").isChecked());
    EXPECT_TRUE(radio(w, "记名单选框").isChecked());
    EXPECT_FALSE(radio(w, "不记名单选框").isChecked());
    EXPECT_TRUE(radio(w, "不重复单选框").isChecked());
    EXPECT_FALSE(radio(w, "重复单选框").isChecked());
    EXPECT_TRUE(w.find("发表超级按钮")->isVisible());
    EXPECT_FALSE(w.find("编辑超级按钮")->isVisible());
    EXPECT_TRUE(w.find("投票标题编辑框")->hasFocus());
    for (const char* name : {"编辑框_接收部门", "编辑框_接收职工"}) {
      EXPECT_TRUE(box(w, name).isReadOnly()) << name;
      EXPECT_TRUE(box(w, name).isMultiLine()) << name;
      EXPECT_EQ(box(w, name).backgroundColour(), 0xECECEC) << name;
      EXPECT_EQ(box(w, name).text(), "") << name;
    }
    EXPECT_TRUE(box(w, "投票内容编辑框").isMultiLine());
    EXPECT_FALSE(box(w, "投票标题编辑框").isMultiLine());
  });
  EXPECT_EQ(host.windows().shownCount("VoteEditorWindow"), 1);
  // The fixture's SetUp clears this state, and the four empty rows of a new ballot have no rows in
  // ballot_poll yet, so there are no ids to hold.
  EXPECT_TRUE(callContext().editor.optionIds.empty());
}

TEST_F(EditorSetUp, SkinColoursAndButtonImagesAreApplied) {
  openNew([](toolkit::Window& w) {
    // The skin decides the colour, so no value is fixed here: it must not be negative, and the
    // group boxes and radio buttons must have the same one as the window.
    const toolkit::Colour background = w.backgroundColour();
    EXPECT_GE(background, 0);
    for (const char* name : {"分组框1", "分组框2", "分组框3", "单选框", "多选框", "记名单选框", "不记名单选框",
                             "不重复单选框", "重复单选框"})
      EXPECT_EQ(w.find(name)->backgroundColour(), background) << name;
    for (const char* name : {"分组框1", "分组框2", "分组框3"})
      EXPECT_GE(w.findAs<toolkit::GroupBox>(name)->borderColour(), 0) << name;
    for (const char* name :
         {"超级按钮_添加部门", "超级按钮_添加职工", "发表超级按钮", "添加超级按钮", "编辑超级按钮", "删除超级按钮"}) {
      auto* button = w.findAs<toolkit::ImageButton>(name);
      EXPECT_TRUE(button->hasImage(toolkit::ImageButton::State::Normal)) << name;
      EXPECT_TRUE(button->hasImage(toolkit::ImageButton::State::Hot)) << name;
      EXPECT_TRUE(button->hasImage(toolkit::ImageButton::State::Pressed)) << name;
    }
  });
  // Six buttons, each with its location report and three fetches of the image group.
  const auto locations = reportedLocations();
  EXPECT_EQ(std::count(locations.begin(), locations.end(), "001_077_2003_004"), 6);
  // Six buttons times the three states Normal, Hot and Pressed makes 18. A button added to the
  // editor with its own images changes this number and the 6 above.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_界面色_取超级按钮图片组").size(), 18u);
}

// Loads a ballot in which each setting differs from a new ballot's default, so a value left over
// from the defaults shows up as a failure. The state kept in the call context is checked after the
// window has closed.
TEST_F(EditorSetUp, EditedBallotShowsItsRowsNumbersDatesSettingsAndRecipients) {
  const std::string sales = department("D01", "销售部");
  department("D02", "研发部");
  host.employee("1002", "李四", "D01");
  host.employee("1003", "王五", "D02");
  const std::int32_t id = ballot({.投票内容 = "abc#\r\n\r\n张三   2026-12-01 10:00:00编辑",
                                  .投票类型 = "多选",
                                  .是否记名 = "不记名",
                                  .接收部门 = ",D01,D02,",
                                  .接收人员 = ",1002,1003,",
                                  .可否重复投票 = "重复",
                                  .起始时间 = "2026-12-05 08:00:00.000",
                                  .结束时间 = "2027-01-10 18:00:00.000"});
  // The insertion order 3, 1, 2 makes the order of the row ids differ from the order of the
  // numbers, so a load sorted by id would list 甲 first and fail.
  option(id, 3, "甲");
  option(id, 1, "乙");
  option(id, 2, "丙");
  openEdit(id, "列表中的标题", [&](toolkit::Window& w) {
    // The title as listed, not the stored one.
    EXPECT_EQ(box(w, "投票标题编辑框").text(), "列表中的标题");
    // The stored content runs on after "#" with a line naming an editor and a time; the box gets
    // the part before the "#".
    EXPECT_EQ(box(w, "投票内容编辑框").text(), "abc");
    // Stored out of order: listed by number.
    EXPECT_EQ(gridColumn(w, 0), (std::vector<std::string>{"1", "2", "3"}));
    EXPECT_EQ(gridColumn(w, 1), (std::vector<std::string>{"乙", "丙", "甲"}));
    EXPECT_EQ(grid(w).currentRow(), 3);
    // The stored times 08:00 and 18:00 are dropped, and the boxes hold the bare days.
    EXPECT_EQ(date(w, "起始日期框").value(), text::makeDateTime(2026, 12, 5));
    EXPECT_EQ(date(w, "结束日期框").value(), text::makeDateTime(2027, 1, 10));
    EXPECT_TRUE(radio(w, "多选框").isChecked());
    EXPECT_FALSE(radio(w, "单选框").isChecked());
    EXPECT_TRUE(radio(w, "不记名单选框").isChecked());
    EXPECT_FALSE(radio(w, "记名单选框").isChecked());
    EXPECT_TRUE(radio(w, "重复单选框").isChecked());
    EXPECT_FALSE(radio(w, "不重复单选框").isChecked());
    // The stored codes ,D01,D02, are turned into names, each followed by a full-width semicolon,
    // the last one included.
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；研发部；");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "李四；王五；");
    EXPECT_FALSE(w.find("发表超级按钮")->isVisible());
    EXPECT_TRUE(w.find("编辑超级按钮")->isVisible());
    EXPECT_TRUE(w.find("投票标题编辑框")->hasFocus());
  });
  const EditorState& state = callContext().editor;
  const auto optionId = [&](const char* text) {
    return std::stoi(host.db().scalar("SELECT id FROM ballot_poll WHERE `投票选项`='" + std::string(text) + "'"));
  };
  // The ids follow the grid, not the insertion: if 甲, 乙 and 丙 were stored as ids 1, 2 and 3, this
  // expects 2, 3, 1. Grid row n thus belongs to entry n - 1.
  EXPECT_EQ(state.optionIds, (std::vector<std::int32_t>{optionId("乙"), optionId("丙"), optionId("甲")}));
  EXPECT_EQ(state.deptListText, ",D01,D02,");
  // This text carries the row ids of the departments, where deptListText carries their codes. 研发部
  // was inserted right after 销售部 and so has the next id: with sales at 7 the text is ",7,8,". An
  // insert between the two department calls would break this.
  EXPECT_EQ(state.deptChooserText, "," + sales + "," + std::to_string(std::stoi(sales) + 1) + ",");
  EXPECT_EQ(state.staffListText, ",1002,1003,");
  EXPECT_EQ(state.staffNames, "李四,王五,");
  // Unlike the department texts, the names and row ids of the staff have no leading comma, only
  // one after each entry.
  EXPECT_EQ(state.staffIdsText, employeeRowId("1002") + "," + employeeRowId("1003") + ",");
}

TEST_F(EditorSetUp, TwoDepartmentsAndNoEmployeesFillOnlyTheDepartmentBox) {
  department("D01", "销售部");
  department("D02", "研发部");
  const std::int32_t id = ballot({.投票内容 = "无日志", .接收部门 = ",D01,D02,", .接收人员 = ""});
  option(id, 1, "a");
  openEdit(id, "t", [](toolkit::Window& w) {
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；研发部；");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "");
    // A stored content without "#" is shown whole.
    EXPECT_EQ(box(w, "投票内容编辑框").text(), "无日志");
  });
}

// The type, named and repeat fields are the values stored in the ballot; the three checked fields
// name the radio button that must be on as a result. The other button of each pair must be off.
struct SettingsRow {
  const char* name;
  const char* type;
  const char* named;
  const char* repeat;
  const char* checkedType;
  const char* checkedNamed;
  const char* checkedRepeat;
};

class StoredSettings : public EditorTest, public ::testing::WithParamInterface<SettingsRow> {};

TEST_P(StoredSettings, SelectOneButtonOfEachPairAndClearTheOther) {
  const SettingsRow& p = GetParam();
  const std::int32_t id = ballot({.投票类型 = p.type, .是否记名 = p.named, .可否重复投票 = p.repeat});
  openEdit(id, "t", [&](toolkit::Window& w) {
    const std::pair<const char*, const char*> pairs[] = {
        {"单选框", "多选框"}, {"记名单选框", "不记名单选框"}, {"不重复单选框", "重复单选框"}};
    // In the same order as pairs, since the loop uses one index for both. For first_of_each at i =
    // 0 the expected name is 单选框, so that button must be checked and 多选框 clear.
    const char* expected[] = {p.checkedType, p.checkedNamed, p.checkedRepeat};
    for (int i = 0; i < 3; ++i) {
      const auto& [first, second] = pairs[i];
      EXPECT_EQ(radio(w, first).isChecked(), std::string(first) == expected[i]) << first;
      EXPECT_EQ(radio(w, second).isChecked(), std::string(second) == expected[i]) << second;
    }
  });
}

// Values that are not recognised, the empty one included, end up like the second_of_each row: 多选框,
// 不记名单选框 and 不重复单选框. The first two are the opposite of what a new ballot starts with.
INSTANTIATE_TEST_SUITE_P(
    Values, StoredSettings,
    ::testing::Values(SettingsRow{"first_of_each", "单选", "记名", "重复", "单选框", "记名单选框", "重复单选框"},
                      SettingsRow{"second_of_each", "多选", "不记名", "不重复", "多选框", "不记名单选框",
                                  "不重复单选框"},
                      SettingsRow{"unknown_values", "x", "", "?", "多选框", "不记名单选框", "不重复单选框"}),
    vote::testing::RowName());

// Asks the window to close from inside its own set-up, through a cell-moved handler installed
// before showModal. The request must have no effect then, although the same request works once the
// set-up is over, as the next test shows.
TEST_F(EditorSetUp, CloseRequestDuringSetUpIsIgnored) {
  const std::int32_t id = ballot({});
  option(id, 1, "a");
  bool survivedRequest = false;
  openEdit(
      id, "t", [](toolkit::Window&) {},
      [&](toolkit::Window& w) {
        // Cutting the grid to its header moves the cursor off row 4 in the middle of the set-up.
        toolkit::Grid& g = grid(w);
        g.setCurrentCell(4, 0);
        // Fires once: the set-up moves the cursor again when it fills the grid, and a later call
        // would overwrite the result of the first.
        g.onCurrentCellMoved = [&w, &survivedRequest, fired = false]() mutable {
          if (fired) return;
          fired = true;
          // Taken before the request, because the window could be gone afterwards; looking the
          // handle up then answers without touching w.
          const toolkit::Handle handle = w.handle();
          w.requestClose();
          survivedRequest = toolkit::Window::fromHandle(handle) != nullptr;
        };
      });
  // Starts out false, so this also fails if the handler was never called and the request never
  // made.
  EXPECT_TRUE(survivedRequest);
  // The set-up went on to the end and the window was shown.
  EXPECT_EQ(host.windows().shownCount("VoteEditorWindow"), 1);
}

TEST_F(EditorSetUp, AfterSetUpACloseRequestClosesTheWindow) {
  bool closed = false;
  openNew([&](toolkit::Window& w) {
    w.requestClose();
    closed = !w.isOpen();
  });
  EXPECT_TRUE(closed);
}

struct LoadFailureRow {
  const char* name;
  const char* failingSql;  // injected into the host's services; "" for none
  bool deleted;            // the ballot is gone before the editor opens
};

class LoadFailure : public EditorTest, public ::testing::WithParamInterface<LoadFailureRow> {};

// Uses openEditor, not openShownEditor, because the latter fails a test whose window is not shown.
// Here the action itself reports the failure if it ever runs.
TEST_P(LoadFailure, DestroysTheWindowWithoutShowingIt) {
  department("D01", "销售部");
  host.employee("1002", "李四", "D01");
  // The department, the employee and the option all exist, so in the rows that keep the ballot
  // nothing but the injected failure can stop the load.
  const std::int32_t id = ballot({.接收部门 = ",D01,", .接收人员 = ",1002,"});
  option(id, 1, "a");
  if (GetParam().deleted) host.db().exec("DELETE FROM ballot_initiate WHERE id=" + std::to_string(id));
  // Injected after the rows above are stored and just before the editor opens, so that it meets
  // the editor's load. The test looks at the text's first character, as "" and not a null pointer
  // stands for no injection.
  if (*GetParam().failingSql != '\0') oahost::testing::injectFailure(GetParam().failingSql);
  // The list entry still carries the ballot's id when the ballot itself was deleted, as in a
  // manager window whose list is out of date.
  listBallot(id, "t");
  openEditor(kModeEdit, [](toolkit::Window&) { ADD_FAILURE() << "the editor was shown"; });
  EXPECT_EQ(host.windows().shownCount("VoteEditorWindow"), 0);
  EXPECT_TRUE(messages().empty());
}

// A missing ballot and a failure in any of the four queries must end alike: no window shown and no
// message.
INSTANTIATE_TEST_SUITE_P(Loads, LoadFailure,
                         ::testing::Values(LoadFailureRow{"ballot_deleted", "", true},
                                           LoadFailureRow{"ballot_query", "select * from ballot_initiate", false},
                                           LoadFailureRow{"department_code", "select * from `personmanage_sort`",
                                                          false},
                                           LoadFailureRow{"employee", "select * from personnel_file", false},
                                           LoadFailureRow{"options", "select * from ballot_poll", false}),
                         vote::testing::RowName());

}  // namespace
}  // namespace vote::testing
