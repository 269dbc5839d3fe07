// The opening exports end to end: permission gate, the window, the call context kept across
// calls, and the dispatch by name.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "module/Exports.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "tests/module/ExportsFixture.h"
#include "tests/support/HostSession.h"
#include "tests/support/ManagerDriver.h"
#include "tests/support/RowName.h"
#include "text/Text.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Window.h"

namespace {

using vote::testing::addBallots;
using vote::testing::Exports;
using vote::testing::HostSession;
using vote::testing::kMenu;
using vote::testing::reportedLocations;

// No ballot is added, so id 3 exists nowhere and the refusal cannot depend on the ballot. Both
// calls leave their boxes in the same list, which is why it must hold two equal ones, and no
// window may be shown beside them.
TEST_F(Exports, WrongPermissionShowsTheModulesOwnBoxFromBothOpeningExports) {
  // No row for the employee: the host answers "{wrong}".
  openManagement("1001");
  openLatest("1001", 3);
  const auto& boxes = host.windows().messageBoxes();
  ASSERT_EQ(boxes.size(), 2u);
  for (const auto& box : boxes) {
    EXPECT_EQ(box.text, "无权使用！");
    EXPECT_EQ(box.title, "信息：");
    EXPECT_EQ(box.style, toolkit::mb::kIconInformation | toolkit::mb::kOk);
  }
  EXPECT_EQ(managerShown(), 0);
}

// The leading blank makes the text differ from the host's "{wrong}", so the refusal box stays
// away. The text also lacks ",01,", so the window stays closed: the two tests are separate, and
// failing the second one is silent.
TEST_F(Exports, PermissionWithALeadingBlankIsNotWrongButHoldsNoRight) {
  host.grant("1001", kMenu, " {wrong}");
  openManagement("1001");
  EXPECT_TRUE(host.windows().messageBoxes().empty());
  EXPECT_EQ(managerShown(), 0);
}

// One rights text as the host returns it, and whether the management export then shows its window.
struct GateRow {
  const char* name;
  const char* rights;
  bool opens;
};

// Exports is already a gtest Test, so the parameter comes in through WithParamInterface;
// TestWithParam would bring a second Test base. The other parameterised fixtures in this file are
// built the same way.
class ManagementGate : public Exports, public testing::WithParamInterface<GateRow> {};

TEST_P(ManagementGate, OpensOnlyWithTheRightCodeEnclosedInCommas) {
  host.grant("1001", kMenu, GetParam().rights);
  openManagement("1001");
  EXPECT_EQ(managerShown(), GetParam().opens ? 1 : 0);
  EXPECT_TRUE(host.windows().messageBoxes().empty()) << "refusing for a missing right is silent";
}

// The refused rows are near misses for a looser search. ",011," contains ",01" and ",101,02,"
// contains "01,", but neither contains ",01,"; a bare "01" has no commas at all. A search that
// dropped either comma would open the window for one of them.
INSTANTIATE_TEST_SUITE_P(Rights, ManagementGate,
                         testing::Values(GateRow{"only_01", ",01,", true}, GateRow{"all", ",01,02,03,", true},
                                         GateRow{"02_and_03", ",02,03,", false}, GateRow{"011", ",011,", false},
                                         GateRow{"101_and_02", ",101,02,", false}, GateRow{"empty", "", false},
                                         GateRow{"without_commas", "01", false}),
                         vote::testing::RowName());

// The first call is refused because 1002 lacks 01, yet its number must replace the one held
// before. The journal is cleared between the calls, so reports[0] belongs to the call for 1003 and
// is made before that number is taken over: it must still show 1002.
TEST_F(Exports, RefusedCallStillKeepsTheNewEmployeeNumber) {
  host.grant("1002", kMenu, ",02,03,");
  openManagement("1002");
  oahost::testing::clearJournal();
  // The first report of the next call carries the employee number the call context holds.
  openManagement("1003");
  const auto reports = oahost::testing::journalOf("外部接口_错误报告");
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"001_077_2003_003", "1002", "2.0.00.07.0319"}));
}

// The flag is set inside the shown callback, so it stays false if the window was not open while
// the export was still running. The journal is read after the call, and its first four entries fix
// the order in which the host is spoken to.
TEST_F(Exports, ManagementReportsAskesAndOpensInOrder) {
  host.grant("1001", kMenu, ",01,");
  bool openDuringCall = false;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& window) {
    openDuringCall = window.isOpen();
    window.requestClose();
  });
  openManagement("1001");
  EXPECT_TRUE(openDuringCall);
  EXPECT_EQ(managerShown(), 1);
  const auto journal = oahost::testing::journal();
  // Report (with the previous employee), rights, report again, then the window's set-up.
  ASSERT_GE(journal.size(), 4u);
  EXPECT_EQ(journal[0].function, "外部接口_错误报告");
  // Just the location is compared here, since the employee in this report is left over from before
  // the call. The report after the rights request must already carry 1001, which shows that the
  // number is taken over between the two.
  EXPECT_EQ(journal[0].arguments[0], "001_077_2003_003");
  EXPECT_EQ(journal[1].function, "外部接口_取权限");
  EXPECT_EQ(journal[1].arguments, (std::vector<std::string>{std::to_string(host.handle()), "1001", "077"}));
  EXPECT_EQ(journal[2].function, "外部接口_错误报告");
  EXPECT_EQ(journal[2].arguments, (std::vector<std::string>{"001_077_2003_003", "1001", "2.0.00.07.0319"}));
  EXPECT_EQ(journal[3].function, "外部接口_错误报告");
  EXPECT_EQ(journal[3].arguments[0], "001_077_2004_001");
}

// Pins the full sequence of location codes for one opening with an empty ballot list. Moving,
// adding or dropping a report in the window's set-up changes this sequence, so the expected list
// has to be changed along with the set-up.
TEST_F(Exports, LocationCodesOfAnOpeningFollowTheSetUpSteps) {
  host.grant("1001", kMenu, ",01,");
  openManagement("1001");
  std::vector<std::string> codes;
  // This one code is left out because it is not one of the module's own; the refresh test at the
  // end of the file relies on the same distinction.
  for (const std::string& code : reportedLocations())
    if (code != "001_qx_公共接口_2001_003") codes.push_back(code);
  const std::string created = "001_077_2004_001", details = "001_077_2004_002";
  const std::string layout = "001_077_2004_009", sizeChanged = "001_077_2004_008", resize = "001_077_2004_010";
  // The export twice; the created handler before its steps 1 and 3, between the twelve picture
  // fetches, before steps 4 and 5, between the tool bar's and the banner's fetch, before step 6;
  // the initial layout around its configuration read; before steps 7 and 8; the empty details
  // for id 0 (start, after each of its two queries); twice before the rights; the list load
  // once; then the first showing's size change around its resize layout.
  std::vector<std::string> expected{"001_077_2003_003", "001_077_2003_003", created, created};
  // Twelve picture fetches have eleven gaps between them, with one report in each gap.
  expected.insert(expected.end(), 11, created);
  // These 18 entries follow the steps in order: four created for steps 4 and 5, the banner and
  // step 6; two layout; two created for steps 7 and 8; three details; three created for the rights
  // and the list; then the size change around its resize layout. With the 4 and 11 before them, 33
  // codes are expected.
  for (const std::string& code :
       {created, created, created, created, layout, layout, created, created, details, details, details, created,
        created, created, sizeChanged, resize, resize, sizeChanged})
    expected.push_back(code);
  EXPECT_EQ(codes, expected);
}

// The employee holds 02 but not 01, which would keep the management export shut, and the window
// still opens. The journal starts with the rights request, where the management export starts with
// a report.
TEST_F(Exports, LatestVoteReportsNothingBeforeTheWindowAndTestsNoRight) {
  host.grant("1001", kMenu, ",02,");
  openLatest("1001", 5);
  EXPECT_EQ(managerShown(), 1);
  const auto locations = reportedLocations();
  ASSERT_FALSE(locations.empty());
  EXPECT_EQ(locations.front(), "001_077_2004_001");
  EXPECT_EQ(oahost::testing::journal().at(0).function, "外部接口_取权限");
}

TEST_F(Exports, CallerBuffersAreCopiedAtOnce) {
  host.grant("1001", kMenu, ",01,");
  std::string employee = "1001", menu = kMenu;
  // The caller's texts are overwritten while the window is open, with texts of the same length, so
  // the strings need no new storage. A module that had kept the pointers would now read 9999; the
  // first report of the next call shows that it still holds 1001.
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window&) {
    employee.assign("9999");
    menu.assign("999");
  });
  外部接口_投票管理(host.handle(), employee.c_str(), menu.c_str());
  oahost::testing::clearJournal();
  openManagement("1001");
  EXPECT_EQ(oahost::testing::journalOf("外部接口_错误报告").at(0).arguments[1], "1001");
}

// One call by name: the function, its argument texts, and what must come of it. The refresh rows
// pass 5 because the test looks for the filled table under that number.
struct DispatchRow {
  const char* name;
  std::string function;  // UTF-8; converted to GBK for the call
  std::vector<std::string> arguments;
  int windows;  // manager windows opened
  bool refreshesTable;
};

class CallByName : public Exports, public testing::WithParamInterface<DispatchRow> {};

TEST_P(CallByName, RunsTheNamedExportWithItsArguments) {
  const DispatchRow& row = GetParam();
  host.grant("1001", kMenu, ",01,02,03,");
  std::string block;
  // The texts lie back to back, each closed by a NUL. For example, {"17.9", "x"} becomes 17.9,
  // NUL, x, NUL, which is 7 bytes, and the count passed beside the block is 2.
  for (const std::string& argument : row.arguments) block += text::toGb18030(argument) + '\0';
  oahost::testing::clearJournal();
  // The block travels as an integer holding its address, so the string has to live until the call
  // returns. With no arguments the address is still not null and the count is 0; the null block
  // has tests of its own below.
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb(row.function),
                   reinterpret_cast<VoteHandle>(block.data()), static_cast<std::int32_t>(row.arguments.size()));
  EXPECT_EQ(managerShown(), row.windows);
  EXPECT_EQ(oahost::state::latestVoteTable(5).has_value(), row.refreshesTable);
  // Where neither a window nor a table is expected, the call must end before it reaches the host
  // at all, so not even a rights request may be in the journal.
  if (row.windows == 0 && !row.refreshesTable) {
    EXPECT_TRUE(oahost::testing::journal().empty());
  }
}

INSTANTIATE_TEST_SUITE_P(
    Names, CallByName,
    testing::Values(DispatchRow{"management", "外部接口_投票管理", {}, 1, false},
                    DispatchRow{"management_ignores_its_list", "外部接口_投票管理", {"17"}, 1, false},
                    DispatchRow{"latest_with_two_texts", "外部接口_最新投票", {"17.9", "x"}, 1, false},
                    DispatchRow{"latest_without_texts", "外部接口_最新投票", {}, 0, false},
                    DispatchRow{"refresh_with_table", "外部接口_刷新最新投票", {"5"}, 0, true},
                    DispatchRow{"refresh_without_texts", "外部接口_刷新最新投票", {}, 0, false},
                    DispatchRow{"refresh_after_ideographic_blank", "外部接口_刷新最新投票", {"\u30005"}, 0, true},
                    DispatchRow{"trailing_blank", "外部接口_投票管理 ", {}, 0, false},
                    DispatchRow{"unknown", "外部接口_查看投票", {"1"}, 0, false},
                    DispatchRow{"empty_name", "", {}, 0, false}),
    vote::testing::RowName());

TEST_F(Exports, CallByNameToleratesANullBlockForACountOfZero) {
  host.grant("1001", kMenu, ",01,");
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_投票管理"), 0, 0);
  // A negative count means no texts, just as zero does. This export needs one, so it opens
  // nothing, and the single window counted below comes from the first call.
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_最新投票"), 0, -3);
  EXPECT_EQ(managerShown(), 1);
}

// A count that promises texts in a block that is not there opens and refreshes nothing.
TEST_F(Exports, CallByNameReadsNoTextsFromANullBlock) {
  host.grant("1001", kMenu, ",01,");
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_最新投票"), 0, 3);
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_刷新最新投票"), 0, 1);
  EXPECT_EQ(managerShown(), 0);
  // An absent text read as a number would give 0, so table 0 is where a mistaken refresh would
  // land.
  EXPECT_FALSE(oahost::state::latestVoteTable(0).has_value());
  EXPECT_TRUE(oahost::testing::journal().empty());
  // The one export that needs no text still runs.
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_投票管理"), 0, 3);
  EXPECT_EQ(managerShown(), 1);
}

// One host call made to fail, and the export call that runs into it. The rows differ in how far
// the export has come by then: at a report, at the rights request, or during the window's set-up.
struct ThrowRow {
  const char* name;
  const char* throwingHostCall;
  std::function<void(Exports&)> call;
  int windowsAfterwards;  // manager windows shown by the same call made again
};

class ExceptionAtTheEdge : public Exports, public testing::WithParamInterface<ThrowRow> {};

// A host call that throws ends the export there; nothing reaches the host, and the next call
// works as before.
TEST_P(ExceptionAtTheEdge, EndsTheCallAndTheNextCallWorks) {
  const ThrowRow& row = GetParam();
  host.grant("1001", kMenu, ",01,");
  oahost::testing::injectThrow(row.throwingHostCall);
  EXPECT_NO_THROW(row.call(*this));
  // The failing call is journalled although it throws. Exactly one entry means that the export
  // reached it and did not try it again.
  EXPECT_EQ(oahost::testing::journalOf(row.throwingHostCall).size(), 1u);
  EXPECT_EQ(managerShown(), 0);
  // This matters most for the failure during set-up, where a half-built window could be left
  // behind.
  EXPECT_TRUE(toolkit::Window::openWindows().empty());
  // The injected throw is spent by the first call, so the same call now runs through. The shown
  // count was 0 until here, so whatever it reaches belongs to this second call.
  EXPECT_NO_THROW(row.call(*this));
  EXPECT_EQ(managerShown(), row.windowsAfterwards);
}

// The refresh row expects 0 windows afterwards because that export opens none even when it
// succeeds; the other rows expect the manager window once.
INSTANTIATE_TEST_SUITE_P(
    HostCalls, ExceptionAtTheEdge,
    testing::Values(ThrowRow{"management_rights", "外部接口_取权限", [](Exports& t) { t.openManagement("1001"); }, 1},
                    ThrowRow{"management_report", "外部接口_错误报告", [](Exports& t) { t.openManagement("1001"); }, 1},
                    ThrowRow{"management_window_set_up", "外部接口_取主标题",
                             [](Exports& t) { t.openManagement("1001"); }, 1},
                    ThrowRow{"latest_rights", "外部接口_取权限", [](Exports& t) { t.openLatest("1001", 1); }, 1},
                    ThrowRow{"refresh_scheme", "外部接口_取默认方案编号",
                             [](Exports& t) { 外部接口_刷新最新投票(t.host.handle(), t.host.gb("1001"), 7); }, 0},
                    ThrowRow{"by_name", "外部接口_取权限",
                             [](Exports& t) {
                               外部接口_调用dll(t.host.handle(), t.host.gb("1001"), t.host.gb(kMenu),
                                                t.host.gb("外部接口_投票管理"), 0, 0);
                             },
                             1}),
    vote::testing::RowName());

// A host call that throws while the window runs its modal loop (the help button) ends the
// call as well: the window goes, and the next call opens it again.
TEST_F(Exports, HostCallThrowingInsideTheOpenWindowEndsTheCall) {
  host.grant("1001", kMenu, ",01,");
  oahost::testing::injectThrow("外部接口_帮助");
  host.windows().onShown("VoteManagerWindow", [](toolkit::Window& window) {
    vote::testing::ManagerDriver(window).press(vote::testing::kHelp);
  });
  EXPECT_NO_THROW(openManagement("1001"));
  EXPECT_EQ(oahost::testing::journalOf("外部接口_帮助").size(), 1u);
  EXPECT_TRUE(toolkit::Window::openWindows().empty());
  // Replaces the callback that presses the help button, so the second opening runs without it. The
  // final count is 2 because the window had already been shown in the call that failed.
  host.windows().onShown("VoteManagerWindow", [](toolkit::Window&) {});
  openManagement("1001");
  EXPECT_EQ(managerShown(), 2);
}

// The rights text, the export that opens the window, and the expected state of three buttons. Rows
// without 01 have to open through the latest-vote export, as the management export would show no
// window to look at.
struct RightsRow {
  const char* name;
  const char* rights;
  bool latest;  // opened by 外部接口_最新投票
  bool edit, view, remove;
};

class ToolBarRights : public Exports, public testing::WithParamInterface<RightsRow> {};

TEST_P(ToolBarRights, DisablesTheButtonsOfMissingRights) {
  const RightsRow& row = GetParam();
  host.grant("1001", kMenu, row.rights);
  std::vector<bool> enabled;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& window) {
    auto* bar = window.findAs<toolkit::ToolBar>("工具条_选项");
    // An ASSERT inside the lambda leaves just the lambda, not the test. If the bar is not found,
    // the vector stays empty and the size check after the call stops the test before it is
    // indexed.
    ASSERT_NE(bar, nullptr);
    for (int i = 0; i < bar->buttonCount(); ++i) enabled.push_back(bar->isButtonEnabled(i));
  });
  if (row.latest)
    openLatest("1001", 0);
  else
    openManagement("1001");
  ASSERT_EQ(enabled.size(), 11u);
  // Button 2 edits and follows right 01, button 4 views and follows 02, button 5 deletes and
  // follows 03. Buttons 3 and 6 are separators and are not looked at; the remaining six must be
  // enabled whatever the rights are.
  EXPECT_EQ(enabled[2], row.edit);
  EXPECT_EQ(enabled[4], row.view);
  EXPECT_EQ(enabled[5], row.remove);
  for (int i : {0, 1, 7, 8, 9, 10}) EXPECT_TRUE(enabled[i]) << "button " << i;
}

INSTANTIATE_TEST_SUITE_P(Rights, ToolBarRights,
                         testing::Values(RightsRow{"all", ",01,02,03,", false, true, true, true},
                                         RightsRow{"without_03", ",01,02,", false, true, true, false},
                                         RightsRow{"only_01", ",01,", false, true, false, false},
                                         RightsRow{"latest_only_02", ",02,", true, false, true, false},
                                         RightsRow{"latest_none", "", true, false, false, false}),
                         vote::testing::RowName());

struct CaptionRow {
  const char* name;
  const char* mainTitle;
  const char* subtitle;
  const char* caption;
};

class Caption : public Exports, public testing::WithParamInterface<CaptionRow> {};

// The caption is copied out while the window is shown, to be compared after the call has returned.
TEST_P(Caption, IsMainTitleBlankHyphenBlankSubtitle) {
  host.grant("1001", kMenu, ",01,");
  host.titles(GetParam().mainTitle, kMenu, GetParam().subtitle);
  std::string caption;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& window) { caption = window.caption(); });
  openManagement("1001");
  EXPECT_EQ(caption, GetParam().caption);
}

// The separator stays when the subtitle is empty, which leaves a trailing blank. Nothing is
// trimmed: " 办公 " and " 投票 " joined by " - " give two blanks on each side of the hyphen.
INSTANTIATE_TEST_SUITE_P(Titles, Caption,
                         testing::Values(CaptionRow{"both", "协同办公系统", "投票管理", "协同办公系统 - 投票管理"},
                                         CaptionRow{"empty_subtitle", "协同办公系统", "", "协同办公系统 - "},
                                         CaptionRow{"blanks_kept", " 办公 ", " 投票 ", " 办公  -  投票 "}),
                         vote::testing::RowName());

TEST_F(Exports, WindowHasEveryControlAtItsDesignPlaceBeforeLayout) {
  host.grant("1001", kMenu, ",01,");
  // Missing names are collected instead of failing one by one, so a single run reports how many
  // are absent and which comes first.
  std::vector<std::string> missing;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& window) {
    for (const char* name : {"图片框1",
                             "填充标签",
                             "工具条_选项",
                             "状态条_状态",
                             "标签1",
                             "超级列表框_标题",
                             "分隔条_纵向",
                             "标签2",
                             "选项高级表格",
                             "分隔条_横",
                             "标签3",
                             "投票内容编辑框",
                             "透明标签2",
                             "投票发起人透明标签",
                             "透明标签1",
                             "投票方式透明标签",
                             "透明标签3",
                             "可否重复投票透明标签",
                             "透明标签5",
                             "是否记名透明标签",
                             "透明标签6",
                             "起始时间透明标签",
                             "透明标签7",
                             "结束时间透明标签",
                             "图形按钮_最小化1",
                             "图形按钮_恢复1",
                             "图形按钮_最大化1",
                             "图形按钮_最小化2",
                             "图形按钮_恢复2",
                             "图形按钮_最大化2",
                             "图形按钮_最小化3",
                             "图形按钮_恢复3",
                             "图形按钮_最大化3",
                             "分组框1",
                             "树型框1",
                             "组合框1",
                             "投票按钮",
                             "查看按钮",
                             "编辑投票按钮"})
      if (window.find(name) == nullptr) missing.push_back(name);
    for (const char* name : {"分组框1", "树型框1", "组合框1", "投票按钮", "查看按钮", "编辑投票按钮"})
      EXPECT_FALSE(window.find(name)->isVisible()) << name;
    auto* list = window.findAs<toolkit::ListView>("超级列表框_标题");
    ASSERT_EQ(list->columnCount(), 2);
    EXPECT_EQ(list->columnTitle(0), "标题");
    EXPECT_EQ(list->columnWidth(0), 125);
    EXPECT_EQ(list->columnTitle(1), "状态");
    EXPECT_EQ(list->columnWidth(1), 40);
    auto* grid = window.findAs<toolkit::Grid>("选项高级表格");
    // With no ballot in the list the grid holds its heading row alone, and row 0 carries the
    // column titles.
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->columnCount(), 3);
    EXPECT_FALSE(grid->isChecked(0, 0));
    EXPECT_EQ(grid->cellText(0, 1), "序号");
    EXPECT_EQ(grid->cellText(0, 2), "选项");
    EXPECT_EQ(grid->columnWidth(0), 50);
    EXPECT_EQ(grid->columnWidth(1), 50);
    // The option column takes what is left of the grid's width: the two columns before it use 50
    // each, and another 20 is kept free.
    EXPECT_EQ(grid->columnWidth(2), grid->width() - 120);
    auto* bar = window.findAs<toolkit::ToolBar>("工具条_选项");
    const char* captions[] = {"发起投票", "投票", "编辑投票", "",     "查看投票", "删除投票",
                              "",         "打印", "帮助",     "关于", "退出"};
    for (int i = 0; i < 11; ++i) EXPECT_EQ(bar->buttonCaption(i), captions[i]) << i;
    EXPECT_EQ(bar->buttonStyle(3), toolkit::ToolBar::kSeparator);
    EXPECT_EQ(bar->buttonStyle(6), toolkit::ToolBar::kSeparator);
    EXPECT_EQ(bar->buttonStyle(7), 8);
    EXPECT_EQ(bar->buttonStyle(0), 0);
  });
  openManagement("1001");
  // The message after << is evaluated on failure alone, so front() is not called on an empty
  // vector.
  EXPECT_TRUE(missing.empty()) << missing.size() << " missing, first: " << missing.front();
}

// Gives the id stored with the selected list entry, not its position, or -1 when nothing is
// selected. With ballots 16, 17 and 18 listed, selecting the entry of 17 gives 17.
int selectedBallot(toolkit::Window& window) {
  const toolkit::ListView& list = vote::testing::ManagerDriver(window).list();
  return list.selectedIndex() < 0 ? -1 : list.entryValue(list.selectedIndex());
}

TEST_F(Exports, CallByNameOpensTheLatestBallotFromTheTruncatedFirstText) {
  host.grant("1001", kMenu, ",01,");
  addBallots(host, {16, 17, 18});
  // Starts at 0, which is neither one of the ids nor the -1 for no selection, so a callback that
  // did not run shows up as a failure of its own.
  int selected = 0;
  host.windows().onShown("VoteManagerWindow", [&](toolkit::Window& window) { selected = selectedBallot(window); });
  // The text 17.9 is cut to 17. Ballot 18 is in the list too, so rounding would select it and fail
  // the test. Appending '\0' as a character puts the terminators into the string itself.
  const std::string block = std::string("17.9") + '\0' + "x" + '\0';
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_最新投票"),
                   reinterpret_cast<VoteHandle>(block.data()), 2);
  EXPECT_EQ(selected, 17);
}

// The middle call names no ballot. Without the id kept from the call before, it would fall back to
// the first entry, 30; selecting 32 again proves that the id outlives the call. The last call
// replaces it with 99, which is not listed, and so ends at 30.
TEST_F(Exports, ManagementKeepsTheRefreshModeAndLatestIdOfAnEarlierLatestVote) {
  host.grant("1001", kMenu, ",01,");
  addBallots(host, {30, 31, 32});
  std::vector<int> selected;
  host.windows().onShown("VoteManagerWindow",
                         [&](toolkit::Window& window) { selected.push_back(selectedBallot(window)); });
  openLatest("1001", 32);
  openManagement("1001");
  openLatest("1001", 99);
  EXPECT_EQ(selected, (std::vector<int>{32, 32, 30})) << "an id that is not listed selects the first entry";
}

TEST_F(Exports, RefreshHandsTheHostTheLatestVoteQueryWithTheDefaultScheme) {
  host.employee("1001", "张三", "3");
  host.db().exec("INSERT INTO host_schemes (`员工编号`,`方案键`,`方案编号`) VALUES ('1001','001_007',4)");
  addBallots(host, {40});
  // The employee and department numbers are searched for with commas around them, so 1001 is not
  // found inside 11001. The comparison covers the whole text, down to blanks and quotes.
  const std::string expected =
      "select * from `ballot_initiate` where LOCATE(',1001,',`接收人员`)<>0 or LOCATE(',3,',`接收部门`)<>0 or "
      "`投票发起人`='1001'";
  // Table 7 is refreshed through the export itself and table 8 through the call by name; the loop
  // below demands the same query, scheme and flags from both.
  外部接口_刷新最新投票(host.handle(), host.gb("1001"), 7);
  const std::string block = std::string("8") + '\0';
  外部接口_调用dll(host.handle(), host.gb("1001"), host.gb(kMenu), host.gb("外部接口_刷新最新投票"),
                   reinterpret_cast<VoteHandle>(block.data()), 1);
  for (VoteHandle table : {7, 8}) {
    const auto filled = oahost::state::latestVoteTable(table);
    ASSERT_TRUE(filled.has_value()) << table;
    EXPECT_EQ(filled->query, expected);
    EXPECT_EQ(filled->scheme, 4);
    EXPECT_EQ(filled->flag1, 1);
    EXPECT_EQ(filled->flag2, 1);
    EXPECT_EQ(filled->employee, "1001");
    // The one ballot added is addressed to employee 1001, so running the query yields exactly that
    // row.
    EXPECT_EQ(filled->rows.size(), 1u);
  }
  const auto schemes = oahost::testing::journalOf("外部接口_取默认方案编号");
  // Each of the two refreshes asks the host for the default scheme once; the number is not kept
  // from one call to the next.
  ASSERT_EQ(schemes.size(), 2u);
  EXPECT_EQ(schemes[0].arguments, (std::vector<std::string>{std::to_string(host.handle()), "001_007", "1001"}));
  // No window, and no location code of the module's own.
  EXPECT_EQ(managerShown(), 0);
  for (const std::string& code : reportedLocations()) EXPECT_EQ(code, "001_qx_公共接口_2001_003");
}

}  // namespace
