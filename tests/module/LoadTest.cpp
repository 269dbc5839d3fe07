// Loading the module library: what it reports, and what its export table holds.
#include <dlfcn.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "gbk_names.h"
#include "oahost/testing/Testing.h"

namespace {

TEST(ModuleLoad, ReportsItsStartUpOnceWithAnEmptyEmployeeNumber) {
  oahost::testing::clearJournal();
  void* module = dlopen(VOTE_MODULE_FILE, RTLD_NOW | RTLD_LOCAL);
  ASSERT_NE(module, nullptr) << dlerror();
  const auto reports = oahost::testing::journalOf("外部接口_错误报告");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"001_077_2003_001", "", "2.0.00.07.0319"}));
  EXPECT_EQ(oahost::testing::journal().size(), 1u) << "nothing else happens at load";
  dlclose(module);
}

TEST(ModuleLoad, ExportTableHoldsExactlyTheSixGbkNames) {
  FILE* pipe = popen("nm -D --defined-only " VOTE_MODULE_FILE, "r");
  ASSERT_NE(pipe, nullptr);
  std::vector<std::string> names;
  char line[4096];
  while (std::fgets(line, sizeof line, pipe) != nullptr) {
    std::string entry(line);
    if (!entry.empty() && entry.back() == '\n') entry.pop_back();
    // "address type name"
    const std::size_t last = entry.rfind(' ');
    const std::string type = entry.substr(entry.find(' ') + 1, 1);
    if (type == "T" || type == "W" || type == "D" || type == "B" || type == "V" || type == "R" || type == "i")
      names.push_back(entry.substr(last + 1));
  }
  ASSERT_EQ(pclose(pipe), 0);
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected{GBK_NAME_外部接口_调用dll, GBK_NAME_外部接口_刷新最新投票, GBK_NAME_外部接口_投票管理,
                                    GBK_NAME_外部接口_最新投票, GBK_NAME_系统接口_取版本信息, GBK_NAME_系统接口_取接口信息};
  // Byte order of the GBK names is the ordinal order 1 to 6.
  EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end()));
  EXPECT_EQ(names, expected);
}

}  // namespace
