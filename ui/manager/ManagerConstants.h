// Fixed texts, codes and keys of VoteManagerWindow.
#pragma once

#include <string_view>

namespace vote::manager {

inline constexpr std::string_view kLocationCreated = "001_077_2004_001";
inline constexpr std::string_view kLocationDetails = "001_077_2004_002";
inline constexpr std::string_view kLocationUntick = "001_077_2004_006";
inline constexpr std::string_view kLocationTickLock = "001_077_2004_007";
inline constexpr std::string_view kLocationSizeChanged = "001_077_2004_008";
inline constexpr std::string_view kLocationInitialLayout = "001_077_2004_009";
inline constexpr std::string_view kLocationResizeLayout = "001_077_2004_010";
inline constexpr std::string_view kLocationHorizontalSplitter = "001_077_2004_011";
// The six pane buttons, in the order set 1 and set 2 of minimise, restore, maximise.
inline constexpr std::string_view kLocationMinimise1 = "001_077_2004_012";
inline constexpr std::string_view kLocationMinimise2 = "001_077_2004_013";
inline constexpr std::string_view kLocationRestore1 = "001_077_2004_014";
inline constexpr std::string_view kLocationRestore2 = "001_077_2004_015";
inline constexpr std::string_view kLocationMaximise1 = "001_077_2004_016";
inline constexpr std::string_view kLocationMaximise2 = "001_077_2004_017";
inline constexpr std::string_view kLocationToolBar = "001_077_2004_018";
inline constexpr std::string_view kLocationVerticalSplitter = "001_077_2004_019";
inline constexpr std::string_view kLocationVote = "001_077_2004_020";

// Reported once the host's help has returned.
inline constexpr std::string_view kLocationAfterHelp = "001_077_2004_006";

// Deleting a ballot: host messages, and the confirmation's answer that keeps the ballot.
inline constexpr std::string_view kMessageNothingToDelete = "001_077_00012";
inline constexpr std::string_view kMessageConfirmDelete = "001_077_00011";
inline constexpr std::string_view kMessageDeleteFailed = "001_003_00048";
inline constexpr std::string_view kMessageDeleted = "001_019_00018";
inline constexpr int kAnswerKeep = 6;

// Voting: nothing ticked, more than one tick on a single-choice ballot, the ballot closed, a
// second vote where the repeat rule forbids it, and the thanks for a recorded vote.
inline constexpr std::string_view kMessageNothingTicked = "001_077_00007";
inline constexpr std::string_view kMessageSingleChoice = "001_077_00008";
inline constexpr std::string_view kMessageBallotClosed = "001_077_00015";
inline constexpr std::string_view kMessageAlreadyVoted = "001_077_00009";
inline constexpr std::string_view kMessageVoted = "001_077_00010";
// A vote whose outcome cannot be known: the write or its count of changed rows was lost.
inline constexpr std::string_view kMessageVoteUnknown = "001_077_00017";

inline constexpr std::string_view kConfigSection = "009";
// Section of the vertical splitter's switch and the grid height.
inline constexpr std::string_view kLayoutSection = "010";
inline constexpr std::string_view kSplitterMovesKey = "分隔条是否移动";
inline constexpr std::string_view kGridHeightKey = "一超一办高度";
inline constexpr std::string_view kDatePrefix = "当前日期：";
inline constexpr std::string_view kHandleErrorText = "句柄传递错误";
inline constexpr std::string_view kHandleErrorTitle = "错误";

// Tool bar buttons whose rights are tested, by index (separators count).
inline constexpr int kEditButton = 2;
inline constexpr int kViewButton = 4;
inline constexpr int kDeleteButton = 5;

// Options grid of the vote: a tick column before the option's number and text.
inline constexpr int kTickColumn = 0;
inline constexpr int kVoteNumberColumn = 1;
inline constexpr int kVoteOptionColumn = 2;

}  // namespace vote::manager
