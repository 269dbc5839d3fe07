// The manager window's chrome: its registration with the host's layout adjuster, the skin's
// pictures and colour, and the six pane buttons that hand an action to the adjuster.
#include <ostream>

#include "tests/ui/manager/ManagerFixture.h"
#include "toolkit/TestingInput.h"

namespace vote::testing {
namespace {

namespace host_testing = oahost::testing;

constexpr toolkit::Colour kSkinBackground = 0x00F0F0F0;

// Rows are the kinds minimise, restore and maximise, columns the sets 1 to 3. The row index
// doubles as the action number given to the adjuster, and the column index is one less than the
// set number: 图形按钮_恢复2 is [1][1] and gives "2,1".
const std::array<std::array<const char*, 3>, 3> kButtons{{
    {"图形按钮_最小化1", "图形按钮_最小化2", "图形按钮_最小化3"},
    {"图形按钮_恢复1", "图形按钮_恢复2", "图形按钮_恢复3"},
    {"图形按钮_最大化1", "图形按钮_最大化2", "图形按钮_最大化3"},
}};

std::string handleText(const toolkit::Control& c) { return std::to_string(c.handle()); }

// The adjuster calls of the pane buttons so far, each as "set,action".
std::vector<std::string> paneActions() {
  std::vector<std::string> actions;
  for (const auto& call : host_testing::journalOf("外部接口_调整窗口_执行"))
    actions.push_back(call.arguments.at(1) + "," + call.arguments.at(2));
  return actions;
}

class ManagerChrome : public ManagerTest {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    // Calls made while the base fixture was set up are dropped, so the journal starts with the
    // window's own.
    host_testing::clearJournal();
  }
  // The setting lives in the test host and not in the window, so it is put back after each test,
  // also when an ASSERT ended one early.
  void TearDown() override { host_testing::setSkinPathsEmpty(false); }
};

TEST_F(ManagerChrome, RegistersFetchesTheSkinAndColoursInOrder) {
  std::vector<std::string> calls;
  std::vector<std::string> registration;
  std::vector<std::string> expectedRegistration;
  // The handles are read while the window exists, so the expected arguments are built in the
  // callback and compared after it has closed.
  open([&](toolkit::Window& w) {
    for (const auto& call : host_testing::journal()) {
      if (call.function.starts_with("外部接口_调整窗口_初始化") || call.function.starts_with("外部接口_界面色_"))
        calls.push_back(call.function);
      if (call.function == "外部接口_调整窗口_初始化") registration = call.arguments;
    }
    expectedRegistration = {std::to_string(w.handle()), handleText(*w.find("分隔条_横")),
                            handleText(*w.find("选项高级表格")) + "," + handleText(*w.find("投票内容编辑框"))};
    std::string buttons;
    // Only sets 1 and 2 are registered, set by set and within each as minimise, restore, maximise;
    // the fill label ends the same argument.
    for (int set = 0; set < 2; ++set)
      for (const auto& kind : kButtons) buttons += handleText(*w.find(kind[set])) + ",";
    expectedRegistration.push_back(buttons + handleText(*w.find("填充标签")));
  });
  // Registration comes first and the colour last. The normal, hot and disabled pictures go
  // minimise, maximise, restore by kind, whereas the pressed ones go restore, maximise, minimise.
  EXPECT_EQ(calls, (std::vector<std::string>{"外部接口_调整窗口_初始化", "外部接口_界面色_取最小化正常图片",
                                             "外部接口_界面色_取最小化点燃图片", "外部接口_界面色_取最小化禁止图片",
                                             "外部接口_界面色_取最大化正常图片", "外部接口_界面色_取最大化点燃图片",
                                             "外部接口_界面色_取最大化禁止图片", "外部接口_界面色_取恢复正常图片",
                                             "外部接口_界面色_取恢复点燃图片", "外部接口_界面色_取恢复禁止图片",
                                             "外部接口_界面色_取恢复按下图片", "外部接口_界面色_取最大化按下图片",
                                             "外部接口_界面色_取最小化按下图片", "外部接口_界面色_取工具条图片组",
                                             "外部接口_界面色_取子窗口图片", "外部接口_界面色_取背景颜色"}));
  EXPECT_EQ(registration, expectedRegistration);
}

// The window itself and the seven controls of the first list make eight. A control left uncoloured
// reads -1.
TEST_F(ManagerChrome, TheBackgroundColourGoesOnItsEightTargetsOnly) {
  open([&](toolkit::Window& w) {
    EXPECT_EQ(w.backgroundColour(), kSkinBackground);
    for (const char* name : {"工具条_选项", "标签3", "标签2", "标签1", "状态条_状态", "分隔条_横", "分隔条_纵向"})
      EXPECT_EQ(w.find(name)->backgroundColour(), kSkinBackground) << name;
    for (const char* name : {"填充标签", "超级列表框_标题", "选项高级表格", "投票内容编辑框"})
      EXPECT_EQ(w.find(name)->backgroundColour(), -1) << name;
  });
}

// Nine buttons with four states each are checked; set 3 has its pictures although it is not
// registered with the adjuster.
TEST_F(ManagerChrome, EveryKindCarriesItsFourPicturesOnAllThreeSets) {
  open([&](toolkit::Window& w) {
    for (const auto& kind : kButtons)
      for (const char* name : kind)
        for (auto state : {toolkit::PictureButton::State::Normal, toolkit::PictureButton::State::Hot,
                           toolkit::PictureButton::State::Pressed, toolkit::PictureButton::State::Disabled})
          EXPECT_TRUE(w.findAs<toolkit::PictureButton>(name)->hasPicture(state)) << name;
    EXPECT_TRUE(w.findAs<toolkit::PictureBox>("图片框1")->hasPicture());
  });
}

// Without any skin picture the window opens, and the user's clicks on sets 1 and 2 still reach
// the adjuster; set 3 has no handler.
TEST_F(ManagerChrome, WithoutSkinPicturesTheButtonsStillReachTheAdjuster) {
  host_testing::setSkinPathsEmpty(true);
  std::vector<std::string> locations;
  open([&](toolkit::Window& w) {
    ASSERT_TRUE(toolkit::testing::waitUntilActive(w));
    EXPECT_FALSE(
        w.findAs<toolkit::PictureButton>("图形按钮_最小化1")->hasPicture(toolkit::PictureButton::State::Normal));
    // Opening the window journals calls of its own; clearing here leaves only those that follow.
    host_testing::clearJournal();
    for (int set = 0; set < 2; ++set)
      for (const auto& kind : kButtons) toolkit::testing::click(*w.find(kind[set]), 8, 8);
    // Clicks on set 3 must add to neither of the lists compared below.
    for (const auto& kind : kButtons) w.findAs<toolkit::PictureButton>(kind[2])->click();
    // Collected while the window is still open, so nothing reported on closing gets in.
    for (const auto& call : host_testing::journalOf("外部接口_错误报告")) locations.push_back(call.arguments.at(0));
  });
  EXPECT_EQ(paneActions(), (std::vector<std::string>{"1,0", "1,1", "1,2", "2,0", "2,1", "2,2"}));
  // Each handler reports its code before and after its call; the adjuster's mode-0 refits
  // after a pane change report nothing.
  std::vector<std::string> expected;
  // Set 1 has the even endings 012, 014, 016 and set 2 the odd ones 013, 015, 017, in the order of
  // the clicks. Each code is expected twice, twelve entries in all.
  for (const char* code : {"001_077_2004_012", "001_077_2004_014", "001_077_2004_016", "001_077_2004_013",
                           "001_077_2004_015", "001_077_2004_017"}) {
    expected.push_back(code);
    expected.push_back(code);
  }
  EXPECT_EQ(locations, expected);
}

// The module keeps no record of the panes' state: restore 2 is always set 2, action 1.
TEST_F(ManagerChrome, RestoreOfSetTwoIsAlwaysSetTwoActionOne) {
  open([&](toolkit::Window& w) {
    host_testing::clearJournal();
    // Restore 2 is clicked before any minimise, after one, after a click on set 1 and twice in a
    // row; it gives "2,1" each time.
    for (const char* name : {"图形按钮_恢复2", "图形按钮_最小化2", "图形按钮_恢复2", "图形按钮_最大化1",
                             "图形按钮_恢复2", "图形按钮_恢复2"})
      w.findAs<toolkit::PictureButton>(name)->click();
  });
  EXPECT_EQ(paneActions(), (std::vector<std::string>{"2,1", "2,0", "2,1", "1,2", "2,1", "2,1"}));
}

struct ShownRow {
  const char* key;
  int hiddenKind;  // index into kButtons
};
// GoogleTest finds this overload through the type's namespace and prints the index; without it a
// failure would show the struct's raw bytes.
void PrintTo(const ShownRow& row, std::ostream* out) { *out << row.hiddenKind; }

class ButtonKindShown : public ManagerChrome, public ::testing::WithParamInterface<ShownRow> {};

TEST_P(ButtonKindShown, ZeroHidesTheThreeButtonsOfItsKindAndNothingElse) {
  host.configure("009", GetParam().key, "0");
  open([&](toolkit::Window& w) {
    // All nine buttons are looked at: the three of the hidden kind must be invisible and the other
    // six visible.
    for (std::size_t kind = 0; kind < kButtons.size(); ++kind)
      for (const char* name : kButtons[kind])
        EXPECT_EQ(w.find(name)->isVisible(), static_cast<int>(kind) != GetParam().hiddenKind) << name;
  });
}

// Each index must match the kind's row in kButtons. It also serves as the test name, since
// GoogleTest allows only ASCII letters, digits and underscores there and the keys are Chinese.
INSTANTIATE_TEST_SUITE_P(Kinds, ButtonKindShown,
                         ::testing::Values(ShownRow{"是否显示最小化", 0}, ShownRow{"是否显示恢复", 1},
                                           ShownRow{"是否显示最大化", 2}),
                         [](const auto& info) { return std::to_string(info.param.hiddenKind); });

TEST_F(ManagerChrome, TheToolBarKeepsItsElevenEntriesInOrderWithTheirPictures) {
  struct Entry {
    std::string caption;
    int style, image;
    // Comparing the two vectors needs this; it takes in caption, style and image.
    bool operator==(const Entry&) const = default;
  };
  std::vector<Entry> entries;
  int withPictures = 0;
  open([&](toolkit::Window& w) {
    auto& bar = *w.findAs<toolkit::ToolBar>("工具条_选项");
    // The highest picture index used below is 231, so the bar needs at least 232 images.
    EXPECT_GE(bar.imageCount(), 232);
    for (int i = 0; i < bar.buttonCount(); ++i) {
      entries.push_back({bar.buttonCaption(i), bar.buttonStyle(i), bar.buttonImageIndex(i)});
      if (bar.buttonHasPicture(i)) ++withPictures;
    }
  });
  const int button = toolkit::ToolBar::kButton, separator = toolkit::ToolBar::kSeparator;
  EXPECT_EQ(entries, (std::vector<Entry>{{"发起投票", button, 0},
                                         {"投票", button, 3},
                                         {"编辑投票", button, 4},
                                         {"", separator, -1},
                                         {"查看投票", button, 9},
                                         {"删除投票", button, 227},
                                         {"", separator, -1},
                                         {"打印", 8, 228},
                                         {"帮助", button, 229},
                                         {"关于", button, 230},
                                         {"退出", button, 231}}));
  // Eleven entries less the two separators, whose image index is -1.
  EXPECT_EQ(withPictures, 9);
}

}  // namespace
}  // namespace vote::testing
