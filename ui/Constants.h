// Fixed values of the module as a whole: identity, version, rights and its location codes.
#pragma once

#include <string_view>

namespace vote {

inline constexpr std::string_view kModuleNumber = "077";
inline constexpr std::string_view kModuleName = "投票管理";
inline constexpr std::string_view kModuleVersion = "2.0.00.07.0319";

// Rights, each a two-digit code enclosed in commas inside the permission text.
inline constexpr std::string_view kRightManage = ",01,";
inline constexpr std::string_view kRightView = ",02,";
inline constexpr std::string_view kRightDelete = ",03,";

// editorMode values.
inline constexpr std::string_view kModeRefresh = "刷新";
inline constexpr std::string_view kModeInitiate = "发起投票";
inline constexpr std::string_view kModeEdit = "编辑投票";

// The values a ballot stores for its choice type, naming and repeat rule.
inline constexpr std::string_view kSingle = "单选";
inline constexpr std::string_view kMultiple = "多选";
inline constexpr std::string_view kNamed = "记名";
inline constexpr std::string_view kAnonymous = "不记名";
inline constexpr std::string_view kOnce = "不重复";
inline constexpr std::string_view kRepeated = "重复";

// The option grids of the editor and the tally: the option's number, then its text.
inline constexpr int kNumberColumn = 0;
inline constexpr int kOptionColumn = 1;

// Layout arithmetic, and dates compared in days, count a difference below this as none.
inline constexpr double kTolerance = 0.0000001;

// Location codes of the module-wide routines.
inline constexpr std::string_view kLocationStartUp = "001_077_2003_001";
inline constexpr std::string_view kLocationOpenManagement = "001_077_2003_003";

// The module's own message boxes (the host shows every other message by code).
inline constexpr std::string_view kNoRightText = "无权使用！";
inline constexpr std::string_view kNoRightTitle = "信息：";

}  // namespace vote
