/*
 * Joins two constant tables into the texts handed out by versionText and interfaceText. Each text
 * is built on the first call, in a function-local static, and later calls return a reference to
 * the same string.
 */
#include "module/ModuleTexts.h"

#include <array>
#include <string_view>
#include <utility>

#include "ui/Constants.h"

namespace vote {

namespace {

// Lines 5 to 11 are installation settings; these are this installation's.
constexpr std::array<std::pair<std::string_view, std::string_view>, 12> kVersionLines{{
    {"模块编号", kModuleNumber},
    {"模块名称", kModuleName},
    {"模块版本", kModuleVersion},
    {"发布日期", "2007-03-19"},
    {"作者姓名", "协同办公开发组"},
    {"邮政编码", "100000"},
    {"通信地址", "北京市海淀区"},
    {"电话号码", "010-00000000"},
    {"传真号码", "010-00000001"},
    {"电子信箱", "oa@localhost"},
    {"主页地址", "http://localhost/"},
    {"其它信息", "祝您一帆风顺，心想事成！"},
}};

// The size must match the entries: a larger number would silently add empty lines at the end, a
// smaller one would not compile. The empty entries are real blank lines.
constexpr std::array<std::string_view, 21> kInterfaceLines{
    ".版本 2",
    "",
    ".子程序 外部接口_投票管理, , 公开, 003",
    ".参数 参数_MySql句柄, 整数型",
    ".参数 参数_员工编号, 文本型",
    ".参数 参数_菜单编号, 文本型",
    "",
    ".版本 2",
    "",
    ".子程序 外部接口_最新投票, , 公开",
    ".参数 参数_MySql句柄, 整数型",
    ".参数 参数_员工编号, 文本型",
    ".参数 参数_菜单编号, 文本型",
    ".参数 id, 整数型",
    "",
    ".版本 2",
    "",
    ".子程序 外部接口_刷新最新投票, , 公开",
    ".参数 参数_MY句柄, 整数型",
    ".参数 参数_员工编号, 文本型",
    ".参数 参数_投票超句柄, 整数型",
};

}  // namespace

const std::string& versionText() {
  static const std::string text = [] {
    std::string s;
    for (const auto& [label, value] : kVersionLines) {
      // The colon is the full-width one, as in "发布日期：2007-03-19".
      s.append(label).append("：").append(value).append("\r\n");
    }
    return s;
  }();
  return text;
}

const std::string& interfaceText() {
  static const std::string text = [] {
    std::string s;
    for (std::size_t i = 0; i < kInterfaceLines.size(); ++i) {
      // The separator goes before each line but the first, so 21 lines get 20 line breaks.
      if (i > 0) s.append("\r\n");
      s.append(kInterfaceLines[i]);
    }
    return s;
  }();
  return text;
}

}  // namespace vote
