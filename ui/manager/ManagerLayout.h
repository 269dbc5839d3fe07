// The manager window's layout arithmetic, free of widgets: each routine takes the geometry of
// the controls as they stand, the client width W and the status bar's top S, and returns where
// the controls go. Positions are computed in floating point and truncated toward zero.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <string_view>

#include "toolkit/Types.h"
#include "ui/Constants.h"

namespace vote::manager::layout {

using toolkit::Rect;

// The controls the layouts and the vertical splitter move.
struct Geometry {
  Rect banner;     // 图片框1
  Rect filler;     // 填充标签
  Rect toolBar;    // 工具条_选项
  Rect label1;     // 标签1
  Rect list;       // 超级列表框_标题
  Rect vSplitter;  // 分隔条_纵向
  Rect label2;     // 标签2
  Rect grid;       // 选项高级表格
  Rect hSplitter;  // 分隔条_横
  Rect label3;     // 标签3
  Rect content;    // 投票内容编辑框
  // The three detail rows under the list: 是否记名, 起始时间, 结束时间; caption and value.
  std::array<Rect, 3> detailCaptions;
  std::array<Rect, 3> detailValues;
  bool operator==(const Geometry&) const = default;
};

// The heading row of the right pane: initiator, choice-type and repeat pair, caption then value.
struct HeadingRow {
  std::array<Rect, 6> labels;
  bool operator==(const HeadingRow&) const = default;
};
inline constexpr int kInitiatorPair = 0;
inline constexpr int kChoicePair = 1;
inline constexpr int kRepeatPair = 2;

// The grid height from the configured "一超一办高度" and the available pane height: empty is
// half, "p%" is p percent, otherwise pixels; never more than the available height, never less
// than nothing.
float gridHeight(int available, std::string_view configured);

// Whether a splitter responds with "分隔条是否移动" as configured (the empty text responds).
bool splitterResponds(std::string_view configured);

// The layout made once at creation. gridHeightSetting is asked once, after the vertical
// splitter is placed; availableHeight receives the available pane height.
void initialLayout(Geometry& g, int W, int S, const std::function<std::string()>& gridHeightSetting,
                   int& availableHeight);

// The layout of every size change; ratio is the module-wide vertical splitter ratio.
void resizeLayout(Geometry& g, int W, int S, float ratio);

// Chains the heading row from the right edge of 标签2, widths and heights kept.
void chainHeadingRow(HeadingRow& row, const Rect& label2);

// After a size change: a pair is shown when its value label ends more than 5 pixels left of
// the minimise button's left edge M.
std::array<bool, 3> pairsShownBeforeButtons(const HeadingRow& row, int M);

// After a vertical drop: a pair is shown when its caption starts right of 标签2.
std::array<bool, 3> pairsShownRightOfHeading(const HeadingRow& row, const Rect& label2);

// The option text column's width at a size change, or -1 when the columns stay as they are.
int optionColumnWidth(int gridWidth);

// The vertical splitter dropped at P: moves the splitter and the panes beside it and returns
// the new splitter ratio.
float verticalDrop(Geometry& g, int W, int P);

// The splitter's left edge over W, rounded to two decimal places, in single precision.
float splitterRatio(int left, int W);

// "当前日期：2008年1月5日".
std::string dateText(int year, int month, int day);

}  // namespace vote::manager::layout
