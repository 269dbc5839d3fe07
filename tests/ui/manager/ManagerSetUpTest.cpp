// The manager window's set-up: the configuration reader from the host's configuration rows,
// and a set-up that goes on when the MySQL handle is 0.
#include <gtest/gtest.h>

#include <map>
#include <string>

#include "oahost/testing/Testing.h"
#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/Controls.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"
#include "ui/manager/ConfigurationReader.h"

namespace {

using vote::manager::TemplateConfiguration;

// One case for the reader: values holds just the keys that are set, and expected is the whole
// resulting configuration, so a field that changes without being named in a row fails it too.
struct DeriveRow {
  const char* name;
  std::map<std::string, std::string> values;
  TemplateConfiguration expected;
};

// Starts from a default-constructed configuration, so each row states only what differs from the
// defaults. The parameter is a plain function pointer, so the lambdas passed here cannot capture
// anything.
TemplateConfiguration with(void (*change)(TemplateConfiguration&)) {
  TemplateConfiguration c;
  change(c);
  return c;
}

class Derive : public testing::TestWithParam<DeriveRow> {};

// Runs the derivation without a window or host: the lambda stands in for the configuration lookup,
// answers an unset key with an empty string and records each key it is asked for.
TEST_P(Derive, AppliesDefaultsSwitchesAndTrimming) {
  std::vector<std::string> asked;
  const TemplateConfiguration c = vote::manager::deriveTemplateConfiguration([&](std::string_view key) {
    asked.emplace_back(key);
    auto it = GetParam().values.find(std::string(key));
    return it == GetParam().values.end() ? std::string() : it->second;
  });
  EXPECT_EQ(c, GetParam().expected);
  // Order and number both count: the eleven keys are asked for once each in every row, even where
  // a switch makes a later value irrelevant, as the banner height in "banner_off".
  EXPECT_EQ(asked, (std::vector<std::string>{"界面图片是否存在", "界面图片存在高度", "工具条列表方式", "工具条高度",
                                             "工具条是否存在", "查询分组框是否存在", "是否显示最小化", "是否显示恢复",
                                             "是否显示最大化", "树型框是否存在", "树型框存在宽度"}));
}

// The switches do not treat an unexpected value alike: "2" leaves the banner and the tool bar on,
// but turns the list style and the tree off. An unset switch keeps the default.
INSTANTIATE_TEST_SUITE_P(
    Keys, Derive,
    testing::Values(
        DeriveRow{"defaults", {}, TemplateConfiguration{}},
        DeriveRow{"blanks_only_select_default", {{"界面图片存在高度", "   "}}, TemplateConfiguration{}},
        DeriveRow{"trimmed_height", {{"界面图片存在高度", " 80 "}}, with([](auto& c) { c.bannerHeight = 80; })},
        DeriveRow{"fraction_dropped", {{"工具条高度", "40.9"}}, with([](auto& c) { c.toolBarHeight = 40; })},
        DeriveRow{"banner_off", {{"界面图片是否存在", "0"}, {"界面图片存在高度", "80"}}, with([](auto& c) {
                    // The switch wins over the size: 80 is configured, yet the height comes out as
                    // 0.
                    c.bannerHeight = 0;
                  })},
        DeriveRow{"banner_on_for_2", {{"界面图片是否存在", "2"}}, TemplateConfiguration{}},
        DeriveRow{"list_style_off_for_2", {{"工具条列表方式", "2"}}, with([](auto& c) { c.toolBarListStyle = false; })},
        DeriveRow{"list_style_off_for_0", {{"工具条列表方式", "0"}}, with([](auto& c) { c.toolBarListStyle = false; })},
        DeriveRow{"tool_bar_kept_for_2", {{"工具条是否存在", "2"}, {"工具条高度", "30"}}, with([](auto& c) {
                    c.toolBarHeight = 30;
                  })},
        DeriveRow{"tool_bar_off", {{"工具条是否存在", "0"}}, with([](auto& c) { c.toolBarHeight = 0; })},
        DeriveRow{"query_group_off", {{"查询分组框是否存在", "0"}}, with([](auto& c) { c.queryGroupHeight = 0; })},
        DeriveRow{"tree_off_for_2", {{"树型框是否存在", "2"}}, with([](auto& c) { c.treeWidth = 0; })},
        DeriveRow{"tree_width", {{"树型框存在宽度", "90"}}, with([](auto& c) { c.treeWidth = 90; })},
        DeriveRow{"buttons_off",
                  {{"是否显示最小化", "0"}, {"是否显示恢复", "0"}, {"是否显示最大化", " 0 "}},
                  with([](auto& c) { c.showMinimise = c.showRestore = c.showMaximise = false; })}),
    vote::testing::RowName());

class ManagerSetUp : public vote::testing::ManagerTest {};

// Follows the configured values through to the controls. Keys not set here keep their defaults,
// which is why the query group still measures 46 and the other two button kinds stay visible.
TEST_F(ManagerSetUp, ConfigurationRowsSizeAndShowTheTemplateControls) {
  host.configure("009", "界面图片存在高度", " 80 ");
  host.configure("009", "工具条列表方式", "2");
  host.configure("009", "工具条高度", "40");
  host.configure("009", "树型框是否存在", "1");
  host.configure("009", "树型框存在宽度", "120");
  host.configure("009", "是否显示恢复", "0");
  // The same key in the other section is not read.
  host.configure("010", "是否显示最小化", "0");
  open([](toolkit::Window& window) {
    EXPECT_EQ(window.find("图片框1")->height(), 80);
    auto* bar = window.findAs<toolkit::ToolBar>("工具条_选项");
    EXPECT_FALSE(bar->listStyle());
    EXPECT_EQ(bar->height(), 40);
    EXPECT_EQ(window.find("分组框1")->height(), 46);
    EXPECT_EQ(window.find("树型框1")->width(), 120);
    EXPECT_EQ(window.find("组合框1")->width(), 120);
    // One setting governs the same button in all three sets.
    for (const char* set : {"1", "2", "3"}) {
      EXPECT_TRUE(window.find(std::string("图形按钮_最小化") + set)->isVisible());
      EXPECT_FALSE(window.find(std::string("图形按钮_恢复") + set)->isVisible());
      EXPECT_TRUE(window.find(std::string("图形按钮_最大化") + set)->isVisible());
    }
  });
  std::vector<std::string> sections;
  // The third argument is the section, used as the filter; the one before it is collected, and
  // only the count matters, one call for each of the eleven keys.
  for (const auto& call : oahost::testing::journalOf("外部接口_取配置"))
    if (call.arguments[2] == "009") sections.push_back(call.arguments[1]);
  EXPECT_EQ(sections.size(), 11u);
}

TEST_F(ManagerSetUp, WithoutConfigurationTheDefaultsApply) {
  open([](toolkit::Window& window) {
    EXPECT_EQ(window.find("图片框1")->height(), 60);
    EXPECT_TRUE(window.findAs<toolkit::ToolBar>("工具条_选项")->listStyle());
    EXPECT_EQ(window.find("工具条_选项")->height(), 55);
    EXPECT_EQ(window.find("分组框1")->height(), 46);
    EXPECT_EQ(window.find("树型框1")->width(), 180);
    EXPECT_EQ(window.find("组合框1")->width(), 180);
    // Samples one button of each kind, each from a different set.
    for (const char* name : {"图形按钮_最小化1", "图形按钮_恢复2", "图形按钮_最大化3"})
      EXPECT_TRUE(window.find(name)->isVisible());
  });
}

TEST_F(ManagerSetUp, HandleZeroShowsTheHandleErrorOnceAndTheSetUpGoesOn) {
  // Has to come after the fixture's SetUp, which stores a working handle and full rights, and
  // before the window opens. The next test's SetUp sets both again.
  vote::callContext().mysql = 0;
  vote::callContext().permission = ",01,";
  open([](toolkit::Window& window) {
    // Design sizes kept.
    EXPECT_EQ(window.find("图片框1")->height(), 48);
    // These sizes tell a skipped configuration from a defaulted one: defaults would give 46 here
    // and 180 for the tree.
    EXPECT_EQ(window.find("分组框1")->height(), 16);
    EXPECT_EQ(window.find("树型框1")->width(), 8);
    // Later steps ran: grid header, rights, caption.
    auto* grid = window.findAs<toolkit::Grid>("选项高级表格");
    EXPECT_EQ(grid->cellText(0, 2), "选项");
    EXPECT_FALSE(window.findAs<toolkit::ToolBar>("工具条_选项")->isButtonEnabled(4));
    // With neither title available, only the separator is left.
    EXPECT_EQ(window.caption(), " - ");
  });
  const auto& boxes = host.windows().messageBoxes();
  // Stops the test here unless there is exactly one box, since the lines below index the first.
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "句柄传递错误");
  // The mask keeps the icon bits of the message box style and drops the button bits below them.
  EXPECT_EQ(boxes[0].style & 0xF0, 0x10) << "error icon";
  // The configuration reader asks nothing; only the layout reads its own key of section "010".
  for (const auto& call : oahost::testing::journalOf("外部接口_取配置")) EXPECT_EQ(call.arguments.at(2), "010");
}

TEST_F(ManagerSetUp, ExitDestroysTheWindowEvenWhileItIsGuarded) {
  // Both flags start at the opposite of what is expected, so the test also fails if the action
  // never runs.
  bool openAfterExit = true;
  bool openAfterCloseRequest = false;
  open([&](toolkit::Window& window) {
    vote::CloseGuardOn(window.handle());
    window.requestClose();
    openAfterCloseRequest = window.isOpen();
    // The guard holds back a close request but not the exit button. The window object outlives its
    // destruction on screen, so it can still be asked whether it is open.
    press(window, vote::testing::kExit);
    openAfterExit = window.isOpen();
  });
  EXPECT_TRUE(openAfterCloseRequest);
  EXPECT_FALSE(openAfterExit);
}

TEST_F(ManagerSetUp, CaptionAsksForTheMainTitleBeforeTheSubtitle) {
  host.titles("办公自动化系统", "077", "投票管理");
  open([](toolkit::Window& window) { EXPECT_EQ(window.caption(), "办公自动化系统 - 投票管理"); });
  std::vector<std::string> order;
  // Walks the whole journal because the order between two different functions is what matters.
  for (const auto& call : oahost::testing::journal())
    if (call.function == "外部接口_取主标题" || call.function == "外部接口_取副标题") order.push_back(call.function);
  EXPECT_EQ(order, (std::vector<std::string>{"外部接口_取主标题", "外部接口_取副标题"}));
}

// A width far beyond any screen is kept as configured and reaches the widget bounded.
TEST_F(ManagerSetUp, HugeConfiguredTreeWidthOpensTheWindow) {
  host.configure("009", "树型框是否存在", "1");
  host.configure("009", "树型框存在宽度", "99999999999");
  open([](toolkit::Window& window) {
    // The largest 32-bit signed value: 99999999999 is clamped to it, where plain truncation to 32
    // bits would give 1215752191.
    EXPECT_EQ(window.find("树型框1")->width(), 2147483647);
    EXPECT_TRUE(window.isOpen());
  });
}

}  // namespace
