// The version and interface texts, byte for byte as the host receives them.
#include <gtest/gtest.h>

#include <string>

#include "module/Exports.h"
#include "text/Text.h"

namespace {

// Each line gets its CR LF first, and without trailing the last two bytes are cut off again: {"a",
// "b"} gives "a\r\nb". With trailing false the list must hold at least one line, as size() - 2
// wraps around on an empty text.
std::string joinedWithCrLf(std::initializer_list<const char*> lines, bool trailing) {
  std::string out;
  for (const char* line : lines) out += std::string(line) + "\r\n";
  if (!trailing) out.resize(out.size() - 2);
  return out;
}

TEST(ModuleTexts, VersionTextIsTwelveLinesEachEndingWithCrLf) {
  const std::string gb = 系统接口_取版本信息();
  // Only these four lines are compared byte for byte, in GB18030 as the host gets them. Of the
  // other eight, seven are checked by their label alone and the last one in full.
  const std::string expected = text::toGb18030(joinedWithCrLf(
      {"模块编号：077", "模块名称：投票管理", "模块版本：2.0.00.07.0319", "发布日期：2007-03-19"}, true));
  ASSERT_GE(gb.size(), expected.size());
  EXPECT_EQ(gb.substr(0, expected.size()), expected);
  const std::string utf8 = text::fromGb18030(std::string_view(gb));
  const std::vector<std::string> lines = text::split(utf8, "\r\n");
  // This must be an ASSERT: the checks below index up to lines[12] and would read past the end of
  // a shorter vector.
  ASSERT_EQ(lines.size(), 13u) << "twelve lines and the empty text after the last CR LF";
  EXPECT_EQ(lines[12], "");
  const char* labels[] = {"模块编号", "模块名称", "模块版本", "发布日期", "作者姓名", "邮政编码",
                          "通信地址", "电话号码", "传真号码", "电子信箱", "主页地址", "其它信息"};
  for (int i = 0; i < 12; ++i) {
    // rfind with position 0 tries only the start of the line, so 0 means that the line begins with
    // the label and its full-width colon.
    EXPECT_EQ(lines[i].rfind(std::string(labels[i]) + "：", 0), 0u) << lines[i];
    // Splitting takes away whole CR LF pairs only; a lone CR or LF would still stand in the line
    // and is found here.
    EXPECT_EQ(lines[i].find_first_of("\r\n"), std::string::npos);
  }
  EXPECT_EQ(lines[11], "其它信息：祝您一帆风顺，心想事成！");
}

TEST(ModuleTexts, InterfaceTextIsTwentyOneLinesWithoutTrailingCrLf) {
  // An empty entry becomes a bare CR LF, which gives the blank lines between the declarations. The
  // whole text is compared, so an added or reordered parameter must be changed here too.
  const std::string expected = text::toGb18030(joinedWithCrLf({".版本 2",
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
                                                               ".参数 参数_投票超句柄, 整数型"},
                                                              false));
  EXPECT_EQ(std::string(系统接口_取接口信息()), expected);
}

TEST(ModuleTexts, RepeatedCallsReturnTheSameText) {
  // The results are copied into strings at once, so the later calls cannot change what they are
  // compared with.
  const std::string firstVersion = 系统接口_取版本信息();
  const std::string firstInterface = 系统接口_取接口信息();
  EXPECT_EQ(std::string(系统接口_取版本信息()), firstVersion);
  EXPECT_EQ(std::string(系统接口_取接口信息()), firstInterface);
  // Each export keeps its own result: one does not overwrite the other's.
  const char* version = 系统接口_取版本信息();
  // Called only for its effect on the buffer that version points to; its own result is not needed.
  系统接口_取接口信息();
  EXPECT_EQ(std::string(version), firstVersion);
}

}  // namespace
