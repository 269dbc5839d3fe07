/*
 * Works out the rectangles of the manager window's controls, each from edges set a step earlier,
 * so the order of the placements matters. initialLayout and resizeLayout share the placement of
 * the top strip, the right pane and the content box. The first sizes the grid from a setting; the
 * second keeps the grid's height and takes the vertical splitter's place from a stored ratio.
 * verticalDrop produces that ratio and shifts the panes sideways only. Other routines chain the
 * heading row and decide which of its pairs fit.
 */
#include "ui/manager/ManagerLayout.h"

#include <cmath>

#include "text/Text.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager::layout {

namespace {

constexpr int kBannerWidth = 800;
constexpr int kMargin = 8;
constexpr int kGap = 5;
constexpr int kLabelHeight = 20;
constexpr int kSplitterThickness = 5;
// The vertical splitter's height less what the panes cannot use: the heading of the content
// box, the horizontal splitter and the content box's least height.
constexpr int kPaneOverhead = 49;
// Room the vertical splitter leaves the right pane at the far right.
constexpr int kRightPaneReserve = 200;
constexpr int kColumnsKeptUpTo = 200;
constexpr int kFixedColumnsWidth = 120;

int truncated(double value) { return static_cast<int>(value); }

// Steps 1 to 4 of both layouts: banner strip, tool bar and the list's heading.
void placeTop(Geometry& g, int W) {
  g.banner = {0, 0, kBannerWidth, g.banner.height};
  g.filler = {g.banner.width, 0, W - g.filler.left, g.banner.height};
  g.toolBar = {kMargin, g.banner.height, W, g.toolBar.height};
  g.label1 = {kMargin, g.toolBar.bottom() + kGap, g.label1.width, kLabelHeight};
}

// Steps 9 to 13: the right pane beside the vertical splitter; the grid's height as given.
void placeRightPane(Geometry& g, int W, int gridHeight) {
  g.label2 = {g.vSplitter.right() + kGap, g.label1.top, g.label2.width, kLabelHeight};
  g.grid = {g.label2.left - kGap, g.label2.bottom() + kGap, W - g.vSplitter.right() - kMargin, gridHeight};
  g.hSplitter = {g.grid.left, g.grid.bottom(), g.grid.width, kSplitterThickness};
  g.label3 = {g.label2.left, g.hSplitter.bottom(), g.label3.width, kLabelHeight};
}

// Takes the height left above S. In the initial layout, a grid at its full available height leaves
// 24 pixels: kPaneOverhead's 49 less 5 for the splitter and 20 for the heading.
void placeContent(Geometry& g, int S) {
  g.content = {g.grid.left, g.label3.bottom(), g.grid.width, S - g.label3.bottom() - kMargin};
}

}  // namespace

// With 400 available, an empty setting gives 200, "25%" gives 100, "150" gives 150 and "500" is
// cut to 400.
float gridHeight(int available, std::string_view configured) {
  const std::string value = text::trim(configured);
  const float a = static_cast<float>(available);
  float g = 0;
  if (value.empty()) {
    g = a / 2;
  } else if (value.back() == '%') {
    g = a * static_cast<float>(text::toNumber(text::replaceAll(value, "%", ""))) / 100;
  } else {
    g = static_cast<float>(text::toNumber(value));
  }
  // The upper bound comes before the lower one, so a negative available height still ends as 0:
  // for -10, half is -5, which becomes -10 and then 0.
  if (g >= available - kTolerance) g = a;
  // A negative setting would put the splitter above the grid's own top.
  return g < 0 ? 0 : g;
}

bool splitterResponds(std::string_view configured) {
  const std::string value = text::trim(configured);
  return value.empty() || text::toInteger(value) != 0;
}

void initialLayout(Geometry& g, int W, int S, const std::function<std::string()>& gridHeightSetting,
                   int& availableHeight) {
  placeTop(g, W);
  g.list = {kMargin, g.label1.bottom() + kGap, g.list.width, S - kMargin - g.label1.bottom() - kGap};
  g.vSplitter = {g.list.width != 0 ? g.list.right() : 0, g.list.top, kSplitterThickness, S - g.list.top - kMargin};
  availableHeight = g.vSplitter.height - kPaneOverhead;
  const float height = gridHeight(availableHeight, gridHeightSetting());
  placeRightPane(g, W, truncated(height));
  placeContent(g, S);
}

void resizeLayout(Geometry& g, int W, int S, float ratio) {
  placeTop(g, W);
  int detailsHeight = 0;
  // The list gives up room for the detail rows and a gap above each. Captions 20 high take 3 * 20
  // + 3 * 5 = 75 pixels, so the last row ends at S - kMargin.
  for (const Rect& caption : g.detailCaptions) detailsHeight += caption.height;
  g.list = {kMargin, g.label1.bottom() + kGap, g.list.width,
            S - kMargin - g.label1.bottom() - kGap - detailsHeight - 3 * kGap};
  // Without a stored ratio the splitter stays at the list's right edge; a ratio of 0.25 with W
  // 1000 puts it at 250.
  int left = g.list.right();
  if (g.list.width == 0) {
    left = 0;
  } else if (std::fabs(ratio) > kTolerance) {
    left = truncated(W * static_cast<double>(ratio));
  }
  g.vSplitter = {left, g.list.top, kSplitterThickness, S - g.list.top - kMargin};

  int top = g.list.bottom() + kGap;
  for (std::size_t row = 0; row < g.detailCaptions.size(); ++row) {
    Rect& caption = g.detailCaptions[row];
    Rect& value = g.detailValues[row];
    caption = {kMargin, top, caption.width, caption.height};
    // Every value lines up under the first one.
    const int valueLeft = row == 0 ? caption.right() + kGap : g.detailValues[0].left;
    value = {valueLeft, caption.top, value.width, value.height};
    top = caption.bottom() + kGap;
  }
  g.list.width = g.vSplitter.left - kMargin;

  // The current grid height is passed on, so a resize does not go back to the configured one.
  placeRightPane(g, W, g.grid.height);
  placeContent(g, S);
}

// Each label is placed from the one before it, already moved, so the labels must be handled in
// index order.
void chainHeadingRow(HeadingRow& row, const Rect& label2) {
  auto& l = row.labels;
  // The initiator's value follows its caption without a gap; every other label after 5 pixels.
  l[0] = {label2.right() + kGap, label2.top, l[0].width, l[0].height};
  l[1] = {l[0].right(), l[0].top, l[1].width, l[1].height};
  for (std::size_t i = 2; i < l.size(); ++i) l[i] = {l[i - 1].right() + kGap, l[i - 1].top, l[i].width, l[i].height};
}

// The value label of pair n is labels[2n + 1]. One that ends at 600 needs M to be at least 606.
std::array<bool, 3> pairsShownBeforeButtons(const HeadingRow& row, int M) {
  std::array<bool, 3> shown{};
  for (std::size_t pair = 0; pair < shown.size(); ++pair) shown[pair] = M > row.labels[2 * pair + 1].right() + kGap;
  return shown;
}

// After a drop 标签2 has moved but the row has not been chained again, so a caption that 标签2 now
// reaches is hidden.
std::array<bool, 3> pairsShownRightOfHeading(const HeadingRow& row, const Rect& label2) {
  std::array<bool, 3> shown{};
  for (std::size_t pair = 0; pair < shown.size(); ++pair) shown[pair] = label2.right() < row.labels[2 * pair].left;
  return shown;
}

int optionColumnWidth(int gridWidth) { return gridWidth > kColumnsKeptUpTo ? gridWidth - kFixedColumnsWidth : -1; }

// The drop is held at or below W - 200: with W 800, a drop at 700 ends at 600 and returns 0.75.
// Tops and pane heights stay as they are.
float verticalDrop(Geometry& g, int W, int P) {
  int left = P;
  if (P <= 0) {
    left = 0;
  } else if (P >= W - kRightPaneReserve) {
    left = W - kRightPaneReserve;
  }
  g.vSplitter.left = left;
  g.list.width = g.vSplitter.left - g.list.left;
  g.label1.width = g.list.width;
  g.label2 = {g.vSplitter.right() + kGap, g.label2.top, g.label2.width, kLabelHeight};
  g.grid = {g.label2.left - kGap, g.grid.top, W - g.vSplitter.right() - kMargin, g.grid.height};
  g.hSplitter = {g.grid.left, g.hSplitter.top, g.grid.width, kSplitterThickness};
  g.label3 = {g.label2.left, g.label3.top, g.label3.width, kLabelHeight};
  g.content = {g.grid.left, g.content.top, g.grid.width, g.content.height};
  return splitterRatio(g.vSplitter.left, W);
}

// 250 of 800 is 0.3125 and is kept as 0.31, which resizeLayout turns into 248. A left edge below
// half a percent of W gives 0, which resizeLayout treats as no ratio.
float splitterRatio(int left, int W) {
  // A window without width has no fraction to keep.
  if (W == 0) return 0;
  return static_cast<float>(std::round(static_cast<double>(left) / W * 100) / 100);
}

std::string dateText(int year, int month, int day) {
  return std::string(kDatePrefix) + std::to_string(year) + "年" + std::to_string(month) + "月" + std::to_string(day) +
         "日";
}

}  // namespace vote::manager::layout
