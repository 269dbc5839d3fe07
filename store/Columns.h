// The names of the result columns the module reads, once each, beside the statements that
// produce them. A RecordSet read by one of these names tells the unknown-column hook when the
// result has no such column, so a mistyped name fails a test instead of reading as empty.
#pragma once

#include <atomic>
#include <string_view>

namespace store {

// A result column asked for by name; it passes as its name wherever a name is taken.
struct Column {
  std::string_view name;
  constexpr operator std::string_view() const { return name; }
};

// Told the name when a read by Column finds no such column in a result that has columns. None
// in the product, where the read is the empty text as before; tests turn it into a failure.
using UnknownColumnHook = void (*)(std::string_view column);
inline std::atomic<UnknownColumnHook> unknownColumnHook{nullptr};

namespace column {

// Row ids of every table: ballot_initiate, ballot_poll, personnel_file, personmanage_sort.
inline constexpr Column id{"id"};

// ballot_initiate.
inline constexpr Column 投票名称{"投票名称"};
inline constexpr Column 投票内容{"投票内容"};
inline constexpr Column 投票发起人{"投票发起人"};
inline constexpr Column 投票类型{"投票类型"};
inline constexpr Column 是否记名{"是否记名"};
inline constexpr Column 接收部门{"接收部门"};
inline constexpr Column 接收人员{"接收人员"};
inline constexpr Column 可否重复投票{"可否重复投票"};
inline constexpr Column 起始时间{"起始时间"};
inline constexpr Column 结束时间{"结束时间"};

// ballot_poll; 投票人 is also the voter list of ballot_person.
inline constexpr Column 选项序号{"选项序号"};
inline constexpr Column 投票选项{"投票选项"};
inline constexpr Column 投票人{"投票人"};

// personnel_file.
inline constexpr Column 员工编号{"员工编号"};
inline constexpr Column 姓名{"姓名"};
inline constexpr Column 所属部门{"所属部门"};

// personmanage_sort.
inline constexpr Column 类别编号{"类别编号"};
inline constexpr Column 类别名称{"类别名称"};

// The count of rows the session's last statement changed (store::rowsChanged).
inline constexpr Column changed{"changed"};

}  // namespace column

}  // namespace store
