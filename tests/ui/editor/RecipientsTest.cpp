// Choosing departments and employees through the host's chooser: the ten arguments, the
// stored list forms, the names shown and the lookups that end a choice.
#include <algorithm>

#include "tests/ui/editor/EditorFixture.h"

namespace vote::testing {
namespace {

// Feeds answers to the host's chooser and follows them into the editor: the names in the two boxes
// and the lists in the editor state. In most tests chooseDepartments and chooseEmployees script
// the answer, and the box is compared while the window is open. Departments are answered as row
// ids and employees as numbers, and both end up as lists enclosed in commas. The last test opens
// the real chooser window instead, so that the stored lists also have to find their way back into
// ticks.
class Recipients : public EditorTest {
 protected:
  void SetUp() override {
    EditorTest::SetUp();
    sales = department("D01", "销售部");
    research = department("D02", "研发部");
    host.employee("1002", "李四", "D01");
    host.employee("1003", "王五", "D02");
  }
  std::string sales, research;
};

TEST_F(Recipients, ChooserGetsItsTenArgumentsWithTheCurrentSelection) {
  openNew([&](toolkit::Window& w) {
    chooseDepartments(w, sales);
    chooseDepartments(w, sales + "," + research);
    chooseEmployees(w, "1002");
    chooseEmployees(w, "1003");
  });
  const auto calls = oahost::testing::journalOf("外部接口_添加人员");
  ASSERT_EQ(calls.size(), 4u);
  const std::string mysql = std::to_string(host.handle());
  using Args = std::vector<std::string>;
  // The selection is the second argument, empty at the first opening. The eighth argument and the
  // last both differ between the two kinds: the last is 1 for departments and 0 for employees.
  EXPECT_EQ(calls[0].arguments, (Args{mysql, "", "", "", "1001", "1", "0", "查看部门", "bm", "1"}));
  // The chooser opens with the former answer; the employee chooser with personnel_file ids.
  EXPECT_EQ(calls[1].arguments, (Args{mysql, sales, "", "", "1001", "1", "0", "查看部门", "bm", "1"}));
  EXPECT_EQ(calls[2].arguments, (Args{mysql, "", "", "", "1001", "1", "0", "查看人员", "bm", "0"}));
  // The scripted answer gave the employee number 1002, but the chooser is reopened with the row id
  // in personnel_file and a closing comma. The department selection above goes back just as it was
  // answered.
  EXPECT_EQ(calls[3].arguments[1], employeeRowId("1002") + ",");
  EXPECT_EQ(calls[3].arguments[9], "0");
}

TEST_F(Recipients, TwoDepartmentsAndNoEmployees) {
  openNew([&](toolkit::Window& w) {
    chooseDepartments(w, sales + "," + research);
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；研发部；");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "");
  });
  const EditorState& state = callContext().editor;
  EXPECT_EQ(state.deptListText, ",D01,D02,");
  EXPECT_EQ(state.deptIds, (std::vector<std::string>{sales, research}));
  // No employee choice was made, so the list is empty and not the lone comma that an empty answer
  // leaves.
  EXPECT_EQ(state.staffListText, "");
}

TEST_F(Recipients, EmployeeAnswerWithoutCommasIsStoredEnclosed) {
  openNew([&](toolkit::Window& w) {
    chooseEmployees(w, "1002,1003");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "李四；王五；");
  });
  const EditorState& state = callContext().editor;
  EXPECT_EQ(state.staffListText, ",1002,1003,");
  EXPECT_EQ(state.staffNames, ",李四,王五,");
  // The row ids end in a comma but have none in front, unlike the number and name lists.
  EXPECT_EQ(state.staffIdsText, employeeRowId("1002") + "," + employeeRowId("1003") + ",");
}

TEST_F(Recipients, ChoosingAgainReplacesTheFormerChoiceAndAnEmptyAnswerLeavesAComma) {
  openNew([&](toolkit::Window& w) {
    chooseEmployees(w, "1002,1003");
    chooseEmployees(w, "1003");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "王五；");
    EXPECT_EQ(callContext().editor.staffListText, ",1003,");
    chooseDepartments(w, sales + "," + research);
    chooseDepartments(w, research);
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "研发部；");
    EXPECT_EQ(callContext().editor.deptListText, ",D02,");
    // An empty answer is a choice too: it clears the names and replaces the former list.
    chooseEmployees(w, "");
    chooseDepartments(w, "");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "");
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "");
  });
  EXPECT_EQ(callContext().editor.staffListText, ",");
  EXPECT_EQ(callContext().editor.deptListText, ",");
}

TEST_F(Recipients, NameHoldingTheSemicolonIsShownUnchanged) {
  host.employee("1004", "赵；六", "D01");
  openNew([&](toolkit::Window& w) {
    chooseEmployees(w, "1004");
    // The name brings one semicolon of its own and the display adds one behind it; the inner one
    // neither splits the name nor gets lost.
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "赵；六；");
  });
}

TEST_F(Recipients, DepartmentIdWithoutARowAddsNoEmptyEntry) {
  openNew([&](toolkit::Window& w) {
    // Row id 999999 stands between two that exist, so an entry left for it would show as two
    // commas in the middle of the list.
    chooseDepartments(w, sales + ",999999," + research);
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；研发部；");
  });
  // ",," would match every employee whose department is empty.
  EXPECT_EQ(callContext().editor.deptListText, ",D01,D02,");
}

TEST_F(Recipients, FailedDepartmentCodeLookupEndsTheChoiceAndKeepsTheFormerOne) {
  openNew([&](toolkit::Window& w) {
    chooseDepartments(w, sales);
    // The code of D02 cannot be read while that of D01 still can. Box, codes and chooser text must
    // all hold the former choice afterwards, not a half-built list.
    oahost::testing::injectFailure("select `类别编号` from `personmanage_sort` where `id`='" + research + "'");
    chooseDepartments(w, sales + "," + research);
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；");
  });
  const EditorState& state = callContext().editor;
  EXPECT_EQ(state.deptListText, ",D01,");
  EXPECT_EQ(state.deptChooserText, sales);
  EXPECT_EQ(state.deptListText.find("{wrong}"), std::string::npos);
}

TEST_F(Recipients, FailedDepartmentNameLookupLeavesTheBoxEmpty) {
  openNew([&](toolkit::Window& w) {
    oahost::testing::injectFailure("select `类别名称` from `personmanage_sort`");
    chooseDepartments(w, sales);
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "");
  });
  // The codes are stored although the names could not be read: a failed name lookup costs the
  // display, not the choice.
  EXPECT_EQ(callContext().editor.deptListText, ",D01,");
}

TEST_F(Recipients, FailedEmployeeLookupEndsTheChoiceWithTheBoxAsItWas) {
  openNew([&](toolkit::Window& w) {
    chooseEmployees(w, "1002");
    oahost::testing::injectFailure("select * from personnel_file where `员工编号`='1003'");
    chooseEmployees(w, "1003");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "李四；");
  });
  // The new list is already stored when the lookup fails, while the box still shows the former
  // name. A failed department code lookup differs, as it keeps the former list.
  EXPECT_EQ(callContext().editor.staffListText, ",1003,");
}

// The host's own chooser window, not a scripted answer: it opens with the stored recipients
// ticked, and its answer comes back in the stored forms.
class RealChooser : public Recipients {
 protected:
  // Ticks the entries with these numbers (department codes or employee numbers) and presses OK.
  void tickAndConfirm(const std::vector<std::string>& numbers, std::vector<std::string>& tickedOnOpening) {
    // The callback runs when the chooser is shown, after this method has returned. Therefore
    // numbers is captured by value, while tickedOnOpening refers to a vector that the test must
    // keep alive until then.
    host.windows().onShown("PersonnelChooserWindow", [numbers, &tickedOnOpening](toolkit::Window& chooser) {
      toolkit::TreeView& tree = *chooser.findAs<toolkit::TreeView>("树型框_选择");
      tickedOnOpening.clear();
      forEachEntry(tree, 0, [&](int item) {
        // An entry's state is noted before it is ticked below, so the list holds the former
        // selection. Ticks are added and none is taken away.
        if (tree.isItemChecked(item)) tickedOnOpening.push_back(tree.itemText(item, 1));
        const std::string number = tree.itemText(item, 1);
        if (std::find(numbers.begin(), numbers.end(), number) != numbers.end()) tree.userSetChecked(item, true);
      });
      chooser.findAs<toolkit::ImageButton>("按钮_确定")->click();
    });
  }
  // Walks depth first from the children of parent, with 0 as the starting point. An entry that
  // cannot be checked is not visited, but its children are.
  static void forEachEntry(const toolkit::TreeView& tree, int parent, const std::function<void(int)>& visit) {
    for (int item : tree.childItems(parent)) {
      if (tree.isItemCheckable(item)) visit(item);
      forEachEntry(tree, item, visit);
    }
  }
};

TEST_F(RealChooser, OpensWithTheStoredRecipientsTickedAndAddsTheNewOnes) {
  const std::int32_t id = ballot({.接收部门 = ",D01,", .接收人员 = ",1002,"});
  option(id, 1, "a");
  std::vector<std::string> departmentsTicked, employeesTicked;
  openEdit(id, "t", [&](toolkit::Window& w) {
    // The script must be in place before the click that opens the chooser, and is set again for
    // the second opening, which ticks another entry.
    tickAndConfirm({"D02"}, departmentsTicked);
    click(w, "超级按钮_添加部门");
    tickAndConfirm({"1003"}, employeesTicked);
    click(w, "超级按钮_添加职工");
    EXPECT_EQ(box(w, "编辑框_接收部门").text(), "销售部；研发部；");
    EXPECT_EQ(box(w, "编辑框_接收职工").text(), "李四；王五；");
  });
  EXPECT_EQ(host.windows().shownCount("PersonnelChooserWindow"), 2);
  EXPECT_EQ(departmentsTicked, (std::vector<std::string>{"D01"}));
  EXPECT_EQ(employeesTicked, (std::vector<std::string>{"1002"}));
  const EditorState& state = callContext().editor;
  EXPECT_EQ(state.deptListText, ",D01,D02,");
  EXPECT_EQ(state.staffListText, ",1002,1003,");
}

}  // namespace
}  // namespace vote::testing
