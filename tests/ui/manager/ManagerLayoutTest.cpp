// The manager window's geometry at each size and after each splitter drop, checked control by
// control against the layout's arithmetic worked out here from the designed sizes: banner 60
// high, tool bar 55, heading labels 20, gaps 5, margins 8, status bar 20.
#include <chrono>
#include <cmath>
#include <map>
#include <ostream>
#include <thread>
#include <variant>

#include "oahost/core/PerConnection.h"

#include "tests/support/RowName.h"
#include "tests/ui/manager/ManagerFixture.h"
#include "text/DateTime.h"

namespace vote::testing {
namespace {

using toolkit::Rect;

// What a row does to the open window, in order.
struct Resize {
  int width, height;
};
struct DropVertical {
  int position;
};
struct SplitterMoves {
  const char* value;  // "分隔条是否移动" of section "010" from now on
};
using Step = std::variant<Resize, DropVertical, SplitterMoves>;

constexpr int kDesignWidth = 800, kDesignHeight = 600;
constexpr int kStatusHeight = 20;
constexpr int kDesignS = kDesignHeight - kStatusHeight;
// The vertical splitter of the initial layout runs from the list's top (60 + 55 + 5 + 20 + 5)
// to 8 above the status bar; the panes can use all of it but 49.
constexpr int kListTop = 60 + 55 + 5 + 20 + 5;
constexpr int kAvailable = (kDesignS - kListTop - 8) - 49;
// The splitter at the designed list's right edge: 8 + 180.
constexpr int kDesignSplitter = 8 + 180;

int truncated(double value) { return static_cast<int>(value); }

// A resize leaves the grid the share it had of the column that it and the content box share:
// from the grid's top to the content box's bottom, less the splitter (5) and 标签3 (20).
int gridKeepingItsShare(int G, int H) {
  const double before = kDesignS - 8 - kListTop - 25;
  const double after = H - kStatusHeight - 8 - kListTop - 25;
  return static_cast<int>(std::lround(G / before * after));
}
// Where a resize puts the splitter for a stored single-precision ratio.
int ratioPlace(int W, float ratio) { return truncated(W * static_cast<double>(ratio)); }

struct LayoutRow {
  const char* name;
  const char* gridHeight;  // "一超一办高度" of section "010"; nullptr leaves it unset
  std::vector<Step> steps;
  int W, H;         // the client size at the end
  int L;            // the vertical splitter's left edge
  int label1Width;  // designed 128 until a drop gives it the list's width
  int G;            // the grid's height: from the initial layout, then its share of the column
  int C;            // the splitter's left edge when the heading row was last chained
  bool endsWithDrop;
  int optionColumn;  // width of the grid's option column
};
void PrintTo(const LayoutRow& row, std::ostream* out) { *out << row.name; }

// The option column follows a grid wider than 200: its width less the two fixed columns.
constexpr int optionColumnFor(int W, int L) { return (W - L - 13) - 120; }
constexpr int kDesignColumn = optionColumnFor(kDesignWidth, kDesignSplitter);

std::map<std::string, Rect> expectedGeometry(const LayoutRow& r) {
  const int W = r.W, S = r.H - kStatusHeight, L = r.L, G = r.G, C = r.C;
  // The heading row chained from 标签2's right edge (C + 5 + 5 + 104): 5 pixels between the
  // labels, none between the initiator's caption and its value.
  const int chain = C + 114;
  return {
      {"图片框1", {0, 0, 800, 60}},
      {"填充标签", {800, 0, W - 800, 60}},
      {"工具条_选项", {8, 60, W, 55}},
      {"标签1", {8, 120, r.label1Width, 20}},
      // Room for three detail rows of 20 with a gap of 5 before each, 8 above the status bar.
      {"超级列表框_标题", {8, kListTop, L - 8, S - 8 - 140 - 5 - 60 - 15}},
      {"分隔条_纵向", {L, kListTop, 5, S - kListTop - 8}},
      {"透明标签5", {8, S - 78, 56, 20}},
      {"是否记名透明标签", {8 + 56 + 5, S - 78, 122, 20}},
      {"透明标签6", {8, S - 53, 56, 20}},
      {"起始时间透明标签", {8 + 56 + 5, S - 53, 122, 20}},
      {"透明标签7", {8, S - 28, 56, 20}},
      {"结束时间透明标签", {8 + 56 + 5, S - 28, 122, 20}},
      {"标签2", {L + 10, 120, 104, 20}},
      {"选项高级表格", {L + 5, kListTop, W - (L + 5) - 8, G}},
      {"分隔条_横", {L + 5, kListTop + G, W - (L + 5) - 8, 5}},
      {"标签3", {L + 10, kListTop + G + 5, 128, 20}},
      {"投票内容编辑框", {L + 5, kListTop + G + 25, W - (L + 5) - 8, S - (kListTop + G + 25) - 8}},
      {"透明标签2", {chain + 5, 120, 60, 20}},
      {"投票发起人透明标签", {chain + 65, 120, 60, 20}},
      {"透明标签1", {chain + 130, 120, 60, 20}},
      {"投票方式透明标签", {chain + 195, 120, 60, 20}},
      {"透明标签3", {chain + 260, 120, 80, 24}},
      {"可否重复投票透明标签", {chain + 345, 120, 60, 20}},
  };
}

// The pairs in the order initiator, choice type, repeat: caption and value.
constexpr std::array<std::array<const char*, 2>, 3> kPairs{
    {{"透明标签2", "投票发起人透明标签"}, {"透明标签1", "投票方式透明标签"}, {"透明标签3", "可否重复投票透明标签"}}};

class ManagerLayout : public ManagerTest, public ::testing::WithParamInterface<LayoutRow> {
 protected:
  void SetUp() override {
    ManagerTest::SetUp();
    callContext().verticalSplitterRatio = 0;
  }
  void TearDown() override { callContext().verticalSplitterRatio = 0; }

  void run(toolkit::Window& w, const Step& step) {
    if (const auto* resize = std::get_if<Resize>(&step)) {
      w.move(50, 50, resize->width, resize->height);
      toolkit::processEvents();
    } else if (const auto* drop = std::get_if<DropVertical>(&step)) {
      w.findAs<toolkit::Splitter>("分隔条_纵向")->dragTo(drop->position);
    } else {
      host.configure("010", "分隔条是否移动", std::get<SplitterMoves>(step).value);
    }
  }
};

TEST_P(ManagerLayout, PutsEveryControlWhereTheArithmeticSays) {
  const LayoutRow& row = GetParam();
  if (row.gridHeight != nullptr) host.configure("010", "一超一办高度", row.gridHeight);
  open([&](toolkit::Window& w) {
    for (const Step& step : row.steps) run(w, step);
    ASSERT_EQ(w.clientWidth(), row.W);
    ASSERT_EQ(w.clientHeight(), row.H);
    for (const auto& [name, rect] : expectedGeometry(row)) EXPECT_EQ(w.find(name)->rect(), rect) << name;

    // A pair is shown when its value ends more than 5 left of the minimise button after a size
    // change, when its caption starts right of 标签2 after a drop.
    const int M = w.find("图形按钮_最小化1")->left();
    const int label2Right = w.find("标签2")->right();
    for (const auto& [caption, value] : kPairs) {
      const bool shown = row.endsWithDrop ? label2Right < w.find(caption)->left() : M > w.find(value)->right() + 5;
      EXPECT_EQ(w.find(caption)->isVisible(), shown) << caption;
      EXPECT_EQ(w.find(value)->isVisible(), shown) << value;
    }
    EXPECT_EQ(grid(w).columnWidth(2), row.optionColumn);
  });
}

const LayoutRow kDesign{.name = "design_size",
                        .gridHeight = nullptr,
                        .steps = {},
                        .W = 800,
                        .H = 600,
                        .L = kDesignSplitter,
                        .label1Width = 128,
                        .G = truncated(kAvailable / 2.0),
                        .C = kDesignSplitter,
                        .endsWithDrop = false,
                        .optionColumn = kDesignColumn};

LayoutRow resized(const char* name, int W, int H) {
  LayoutRow row = kDesign;
  row.name = name;
  row.steps = {Resize{W, H}};
  row.W = W;
  row.H = H;
  row.G = gridKeepingItsShare(row.G, H);
  row.optionColumn = optionColumnFor(W, kDesignSplitter);
  return row;
}

// Dropped at P on the design size; with resize, the window then takes a new height.
LayoutRow dropped(const char* name, std::vector<Step> steps, int L, bool thenResized = false, int H = 600) {
  LayoutRow row = kDesign;
  row.name = name;
  row.steps = std::move(steps);
  row.H = H;
  row.L = L;
  row.endsWithDrop = !thenResized;
  if (thenResized) row.C = L;
  if (thenResized) row.G = gridKeepingItsShare(row.G, H);
  if (thenResized) row.optionColumn = optionColumnFor(800, L);
  return row;
}

LayoutRow withLabel1(LayoutRow row, int width) {
  row.label1Width = width;
  return row;
}

LayoutRow withGrid(const char* name, const char* setting, int G) {
  LayoutRow row = kDesign;
  row.name = name;
  row.gridHeight = setting;
  row.G = G;
  return row;
}

INSTANTIATE_TEST_SUITE_P(
    Sizes, ManagerLayout,
    ::testing::Values(
        kDesign, resized("wider", 1000, 600), resized("taller", 800, 800), resized("narrower", 700, 600),
        // The pairs disappear from the right: the minimise button stands 60 left of the edge.
        resized("narrower_choice_pair_hidden", 600, 600), resized("narrower_all_pairs_hidden", 480, 500),
        // A grid of 199 keeps the option column it had at the design size.
        [] {
          LayoutRow row = resized("grid_of_200_or_less_keeps_its_columns", 400, 600);
          row.optionColumn = kDesignColumn;
          return row;
        }(),
        withLabel1(dropped("dropped_at_256", {DropVertical{256}}, 256), 248),
        // 0.32 in single precision times 800 lies just below 256.
        withLabel1(dropped("ratio_032_comes_back_at_255", {DropVertical{256}, Resize{800, 650}}, ratioPlace(800, 0.32f),
                           true, 650),
                   248),
        withLabel1(dropped("ratio_031_comes_back_at_248", {DropVertical{250}, Resize{800, 650}}, ratioPlace(800, 0.31f),
                           true, 650),
                   242),
        withLabel1(dropped("dropped_at_0", {DropVertical{0}}, 0), -8),
        withLabel1(dropped("dropped_left_of_0", {DropVertical{-30}}, 0), -8),
        // The stored ratio is 0, so the splitter stays at the list's right edge, which is 0.
        withLabel1(dropped("resized_after_a_drop_at_0", {DropVertical{-30}, Resize{800, 640}}, 0, true, 640), -8),
        withLabel1(dropped("dropped_at_w_less_200", {DropVertical{600}}, 600), 592),
        withLabel1(dropped("dropped_right_of_w_less_200", {DropVertical{790}}, 600), 592),
        // The switch is read at every drop.
        dropped("switched_off_nothing_moves", {SplitterMoves{"0"}, DropVertical{300}}, kDesignSplitter),
        withLabel1(dropped("switched_on_again_moves",
                           {SplitterMoves{"0"}, DropVertical{300}, SplitterMoves{"1"}, DropVertical{300}}, 300),
                   292),
        withGrid("grid_height_empty_is_half", "", truncated(kAvailable / 2.0)),
        withGrid("grid_height_50_percent_is_half", "50%", truncated(kAvailable * 50 / 100.0)),
        withGrid("grid_height_30_pixels", " 30 ", 30),
        // The content box is left 24 high: 20 for 标签3 and 5 for the splitter above it.
        withGrid("grid_height_too_large_is_the_available", "1000", kAvailable)),
    vote::testing::RowName());

struct NarrowingRow {
  int W;
  std::array<bool, 3> shown;  // initiator, choice type, repeat
};

class HeadingRowNarrowing : public ManagerLayout {};

// The minimise button stands at W - 60; the value labels end at 427, 557 and 707.
TEST_F(HeadingRowNarrowing, PairsDisappearFromTheRight) {
  const std::vector<NarrowingRow> rows{
      {800, {true, true, true}},   {773, {true, true, true}},   {772, {true, true, false}},  {623, {true, true, false}},
      {622, {true, false, false}}, {493, {true, false, false}}, {492, {false, false, false}}};
  open([&](toolkit::Window& w) {
    for (const NarrowingRow& row : rows) {
      w.move(50, 50, row.W, 600);
      toolkit::processEvents();
      for (std::size_t pair = 0; pair < kPairs.size(); ++pair) {
        EXPECT_EQ(w.find(kPairs[pair][0])->isVisible(), row.shown[pair]) << row.W << " " << kPairs[pair][0];
        EXPECT_EQ(w.find(kPairs[pair][1])->isVisible(), row.shown[pair]) << row.W << " " << kPairs[pair][1];
      }
    }
  });
}

// The codes reported and the adjuster's calls of one drop of each splitter.
struct DropRecord {
  std::vector<std::string> locations;
  std::vector<std::vector<std::string>> adjusterCalls;
  bool operator==(const DropRecord&) const = default;
};

DropRecord dropAndRecord(toolkit::Window& w, const char* splitter, int position) {
  oahost::testing::clearJournal();
  w.findAs<toolkit::Splitter>(splitter)->dragTo(position);
  DropRecord record;
  for (const auto& call : oahost::testing::journal()) {
    if (call.function == "外部接口_错误报告") record.locations.push_back(call.arguments.at(0));
    if (call.function == "外部接口_调整窗口_执行分割条") record.adjusterCalls.push_back(call.arguments);
  }
  return record;
}

TEST_F(ManagerLayout, EachSplitterReportsItsCodeAtItsStartAndAfterEachHostCall) {
  open([&](toolkit::Window& w) {
    const std::string h = std::to_string(w.handle());
    const std::string horizontal = "001_077_2004_011", vertical = "001_077_2004_019";
    EXPECT_EQ(dropAndRecord(w, "分隔条_横", 260),
              (DropRecord{{horizontal, horizontal, horizontal}, {{h, "1", "260"}}}));
    EXPECT_EQ(dropAndRecord(w, "分隔条_纵向", 260), (DropRecord{{vertical, vertical}, {}}));
    host.configure("009", "分隔条是否移动", "0");
    EXPECT_EQ(dropAndRecord(w, "分隔条_横", 280), (DropRecord{{horizontal, horizontal}, {}}));
    host.configure("010", "分隔条是否移动", "0");
    EXPECT_EQ(dropAndRecord(w, "分隔条_纵向", 300), (DropRecord{{vertical, vertical}, {}}));
    EXPECT_EQ(w.find("分隔条_纵向")->left(), 260);
  });
}

// A window made small and then large again gives the grid back the height it had, whether the
// initial layout or a drop of the horizontal splitter set it; the options can be voted on again.
struct ShrinkRow {
  const char* name;
  int dropAt;  // the horizontal splitter's new top edge before the shrink; 0 for no drop
};
void PrintTo(const ShrinkRow& row, std::ostream* out) { *out << row.name; }

class ManagerShrunkAndGrown : public ManagerTest, public ::testing::WithParamInterface<ShrinkRow> {};

TEST_P(ManagerShrunkAndGrown, GivesTheGridItsHeightBack) {
  open([&](toolkit::Window& w) {
    toolkit::Grid& g = grid(w);
    if (GetParam().dropAt > 0) w.findAs<toolkit::Splitter>("分隔条_横")->dragTo(GetParam().dropAt);
    const toolkit::Rect before = g.rect();
    const toolkit::Rect contentBefore = w.find("投票内容编辑框")->rect();
    ASSERT_GT(before.height, 50);
    w.move(50, 50, 300, 200);
    EXPECT_LT(g.height(), before.height);
    // The window's layout leaves the content box a negative height there; the panes still share
    // the column down to 8 above the status bar.
    EXPECT_EQ(w.find("投票内容编辑框")->bottom(), w.find("状态条_状态")->top() - 8);
    w.move(50, 50, 800, 600);
    EXPECT_EQ(g.rect(), before);
    EXPECT_EQ(w.find("投票内容编辑框")->rect(), contentBefore);
  });
}

INSTANTIATE_TEST_SUITE_P(Layouts, ManagerShrunkAndGrown,
                         ::testing::Values(ShrinkRow{"initial_layout", 0}, ShrinkRow{"after_a_drop", 250},
                                           ShrinkRow{"after_a_drop_low_down", 480}),
                         vote::testing::RowName());

TEST_F(ManagerLayout, TheGridTooHighLeavesTheContentBox24High) {
  host.configure("010", "一超一办高度", "100000");
  open([&](toolkit::Window& w) { EXPECT_EQ(w.find("投票内容编辑框")->height(), 24); });
}

TEST_F(ManagerLayout, ADropStoresTheRatioRoundedToTwoPlacesInSinglePrecision) {
  open([&](toolkit::Window& w) {
    w.findAs<toolkit::Splitter>("分隔条_纵向")->dragTo(256);
    EXPECT_EQ(callContext().verticalSplitterRatio, 0.32f);
    w.findAs<toolkit::Splitter>("分隔条_纵向")->dragTo(-5);
    EXPECT_EQ(callContext().verticalSplitterRatio, 0.0f);
  });
}

// The host keeps configuration values up to a second: a change nobody told it of still reaches
// the next drops within that second.
TEST_F(ManagerLayout, ASplitterStopsRespondingWithinASecondOfTheChange) {
  open([&](toolkit::Window& w) {
    auto& splitter = *w.findAs<toolkit::Splitter>("分隔条_纵向");
    splitter.dragTo(260);
    ASSERT_EQ(splitter.left(), 260);
    host.db().exec("REPLACE INTO host_config (`节`,`键`,`值`) VALUES ('010','分隔条是否移动','0')");
    const auto changed = std::chrono::steady_clock::now();
    const auto patience = std::chrono::milliseconds(oahost::kFreshMillis + 300);
    int position = 260, dropped = 0;
    bool responds = true;
    while (responds && std::chrono::steady_clock::now() - changed < patience) {
      dropped = position == 300 ? 280 : 300;
      splitter.dragTo(dropped);
      responds = splitter.left() == dropped;
      if (responds) position = dropped;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    EXPECT_FALSE(responds);
    EXPECT_EQ(splitter.left(), position);
  });
}

// The ratio outlives the window: the next opening ignores it in the initial layout and applies
// it at its first size change.
TEST_F(ManagerLayout, TheRatioCarriesOverToTheNextOpening) {
  open([&](toolkit::Window& w) { w.findAs<toolkit::Splitter>("分隔条_纵向")->dragTo(400); });
  open([&](toolkit::Window& w) { EXPECT_EQ(w.find("分隔条_纵向")->left(), 400); });
}

TEST_F(ManagerLayout, TheStatusBarShowsTodaysDateInItsThirdPart) {
  open([&](toolkit::Window& w) {
    auto& bar = *w.findAs<toolkit::StatusBar>("状态条_状态");
    const text::CalendarDate today = text::toCalendar(text::localNow());
    EXPECT_EQ(bar.partText(2), "当前日期：" + std::to_string(today.year) + "年" + std::to_string(today.month) + "月" +
                                   std::to_string(today.day) + "日");
    EXPECT_EQ(bar.partText(0), "用户名：");
    for (int part = 0; part < 3; ++part) EXPECT_EQ(bar.partWidth(part), 800 / 3) << part;
  });
}

}  // namespace
}  // namespace vote::testing
