// Fixed texts, codes and sizes of the view command and VoteTallyWindow.
#pragma once

#include <array>
#include <string_view>

#include "ui/Constants.h"

namespace vote::tally {

inline constexpr std::string_view kLocationViewCommand = "001_077_2004_005";
inline constexpr std::string_view kLocationSetUp = "001_077_2005_001";

// Shown when the permission text lacks the view right; a host message shared with other modules.
inline constexpr std::string_view kNoViewRightMessage = "001_026_00004";

inline constexpr std::string_view kVoterSeparator = ",";
inline constexpr std::string_view kNameSeparator = ",";

inline constexpr std::string_view kCaption = "查看投票";
inline constexpr int kDesignWidth = 520;
inline constexpr int kDesignHeight = 390;
// How far right and down of the manager window the tally window opens.
inline constexpr int kOffsetBeside = 40;

// Tally grid: number and option text (kNumberColumn, kOptionColumn), vote count, names; the
// names column takes what the other three leave of the window's width.
inline constexpr int kCountColumn = 2;
inline constexpr int kNamesColumn = 3;
inline constexpr int kColumnCount = 4;
inline constexpr std::array<int, 3> kFixedColumnWidths{50, 200, 50};
inline constexpr int kNamesColumnMargin = 328;
inline constexpr std::array<std::string_view, kColumnCount> kHeaders{"序号", "内容", "人数", "人名"};

}  // namespace vote::tally
