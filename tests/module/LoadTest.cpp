// Loading the module library: what it reports, and what its export table holds.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "gbk_names.h"
#include "host/Boundary.h"
#include "oahost/testing/Testing.h"
#include "tests/support/Library.h"
#include "tests/support/TestDatabase.h"

namespace {

using vote::testing::librarySymbol;
using vote::testing::loadLibrary;
using vote::testing::unloadLibrary;

TEST(ModuleLoad, ReportsItsStartUpOnceWithAnEmptyEmployeeNumber) {
  oahost::testing::clearJournal();
  std::string error;
  void* module = loadLibrary(VOTE_MODULE_FILE, error);
  ASSERT_NE(module, nullptr) << error;
  const auto reports = oahost::testing::journalOf("外部接口_错误报告");
  ASSERT_EQ(reports.size(), 1u);
  EXPECT_EQ(reports[0].arguments, (std::vector<std::string>{"001_077_2003_001", "", "2.0.00.07.0319"}));
  EXPECT_EQ(oahost::testing::journal().size(), 1u) << "nothing else happens at load";
  unloadLibrary(module);
}

// The employee number sent with the first opening report of a call: the one the call context
// held before the call.
std::vector<std::string> openingReportEmployees() {
  std::vector<std::string> employees;
  for (const auto& call : oahost::testing::journalOf("外部接口_错误报告"))
    if (call.arguments.at(0) == "001_077_2003_003") employees.push_back(call.arguments.at(1));
  return employees;
}

TEST(ModuleLoad, UnloadingReleasesTheLibraryAndAReloadStartsAfresh) {
  using Open = void(VOTE_STDCALL*)(VoteHandle, const char*, const char*);
  vote::testing::TestDatabase db;
  // Rights without 01: the export reports, asks and returns without a window.
  db.exec("INSERT INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES ('1001','077',',02,')");
  for (int load = 1; load <= 2; ++load) {
    SCOPED_TRACE("load " + std::to_string(load));
    oahost::testing::clearJournal();
    std::string error;
    void* module = loadLibrary(VOTE_MODULE_FILE, error);
    ASSERT_NE(module, nullptr) << error;
    EXPECT_EQ(oahost::testing::journalOf("外部接口_错误报告").size(), 1u) << "the start-up report";
    auto open = reinterpret_cast<Open>(librarySymbol(module, GBK_NAME_外部接口_投票管理));
    ASSERT_NE(open, nullptr);
    open(db.handle(), "1001", "077");
    open(db.handle(), "1001", "077");
    // A new call context: empty before the first call's first report, then the employee.
    EXPECT_EQ(openingReportEmployees(), (std::vector<std::string>{"", "1001", "1001", "1001"}));
    ASSERT_TRUE(unloadLibrary(module));
    EXPECT_FALSE(vote::testing::libraryLoaded(VOTE_MODULE_FILE)) << "the library stayed loaded";
  }
}

TEST(ModuleLoad, ExportTableHoldsExactlyTheSixGbkNames) {
  std::string error;
  std::vector<std::string> names = vote::testing::exportedNames(VOTE_MODULE_FILE, error);
  ASSERT_TRUE(error.empty()) << error;
  std::sort(names.begin(), names.end());
  std::vector<std::string> expected{GBK_NAME_外部接口_调用dll,    GBK_NAME_外部接口_刷新最新投票,
                                    GBK_NAME_外部接口_投票管理,   GBK_NAME_外部接口_最新投票,
                                    GBK_NAME_系统接口_取版本信息, GBK_NAME_系统接口_取接口信息};
  // Byte order of the GBK names is the ordinal order 1 to 6.
  EXPECT_TRUE(std::is_sorted(expected.begin(), expected.end()));
  EXPECT_EQ(names, expected);
}

}  // namespace
