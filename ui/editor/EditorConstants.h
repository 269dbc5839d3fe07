// Fixed texts, codes and sizes of VoteEditorWindow.
#pragma once

#include <string_view>

#include "ui/Constants.h"

namespace vote::editor {

inline constexpr std::string_view kLocationSetUp = "001_077_2001_001";
inline constexpr std::string_view kLocationAddOption = "001_077_2001_002";
inline constexpr std::string_view kLocationDeleteOption = "001_077_2001_003";
inline constexpr std::string_view kLocationRenumber = "001_077_2001_004";
inline constexpr std::string_view kLocationPublish = "001_077_2001_005";
inline constexpr std::string_view kLocationSave = "001_077_2001_006";
inline constexpr std::string_view kLocationChooseDepartments = "001_077_2001_007";
inline constexpr std::string_view kLocationChooseEmployees = "001_077_2001_008";
inline constexpr std::string_view kLocationShowNames = "001_077_2001_009";
inline constexpr std::string_view kLocationButtonImages = "001_077_2003_004";

// Host messages, by code.
inline constexpr std::string_view kMessageNoTitle = "001_077_00001";
inline constexpr std::string_view kMessageNoRecipients = "001_077_00002";
inline constexpr std::string_view kMessageNoOptions = "001_077_00003";
inline constexpr std::string_view kMessageInsertFailed = "001_077_00004";
inline constexpr std::string_view kMessagePublished = "001_077_00005";
inline constexpr std::string_view kMessageOptionSaveFailed = "001_077_00006";
inline constexpr std::string_view kMessageEndBeforeStart = "001_077_00013";
inline constexpr std::string_view kMessageEndBeforeToday = "001_077_00014";
// Saving an anonymous ballot that has votes as named.
inline constexpr std::string_view kMessageAnonymousVoted = "001_077_00016";
inline constexpr std::string_view kMessageWriteFailed = "001_010_00022";
inline constexpr std::string_view kMessageSaved = "001_004_00042";

inline constexpr std::string_view kCaption = "投票系统";
inline constexpr int kLeft = 50;
inline constexpr int kTop = 50;
inline constexpr int kWidth = 560;
inline constexpr int kHeight = 420;

// The host's time format: date, a blank and the time to the millisecond.
inline constexpr int kTimeFormat = 12;

// The stored content is the visible content, this mark, then the edit log.
inline constexpr std::string_view kLogMark = "#";
inline constexpr std::string_view kLogEntryBreak = "\r\n\r\n";
inline constexpr std::string_view kLogNameGap = "   ";
inline constexpr std::string_view kLogEntryEnd = "编辑";

// Chooser calls of the host: mode texts and the names shown after each entry.
inline constexpr std::string_view kChooseDepartments = "查看部门";
inline constexpr std::string_view kChooseEmployees = "查看人员";
inline constexpr std::string_view kListSeparator = ",";
inline constexpr std::string_view kShownNameEnd = "；";

// Which recipient box ShowRecipientNames fills.
enum class RecipientNames { Departments, Employees };

// Options grid (kNumberColumn, kOptionColumn); row 0 is the header.
inline constexpr int kNumberColumnWidth = 50;
inline constexpr int kOptionColumnWidth = 350;
inline constexpr int kNewBallotOptionRows = 4;

inline constexpr int kRecipientBoxColour = 0xECECEC;
inline constexpr int kWhite = 0xFFFFFF;

// Image numbers in the skin's button image group: normal, hot, pressed.
struct ButtonImages {
  int first, second, third;
};
inline constexpr ButtonImages kChooseImages{33, 34, 35};
inline constexpr ButtonImages kPublishImages{54, 55, 56};
inline constexpr ButtonImages kAddImages{78, 79, 80};
inline constexpr ButtonImages kSaveImages{30, 31, 32};
inline constexpr ButtonImages kDeleteImages{21, 22, 23};

}  // namespace vote::editor
