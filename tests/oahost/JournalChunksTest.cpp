// The journal on its own, with chunks of three calls: the newest calls are kept in order with
// their arguments whole across chunk boundaries, older ones drop out one by one, a chunk whose
// calls have all dropped out is used again, a call repeated many times in a row drops out one
// repeat at a time, and a cleared journal starts afresh.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "oahost/testing/Journal.h"

namespace {

using oahost::testing::Call;
using oahost::testing::Journal;

std::vector<Call> calls(const Journal& journal) {
  std::vector<Call> all;
  journal.each([&](const Call& call) { all.push_back(call); });
  return all;
}

// Call number i: a function of two names taking turns, and i's own arguments.
void addCall(Journal& journal, int i) {
  const std::string number = std::to_string(i);
  journal.add(i % 2 ? "外部接口_取服务器时间" : "外部接口_取配置", {number, "参数" + number, ""});
}

Call expectedCall(int i) {
  const std::string number = std::to_string(i);
  return {i % 2 ? "外部接口_取服务器时间" : "外部接口_取配置", {number, "参数" + number, ""}};
}

std::vector<Call> expectedCalls(int first, int last) {
  std::vector<Call> all;
  for (int i = first; i <= last; ++i) all.push_back(expectedCall(i));
  return all;
}

TEST(JournalChunks, KeepsTheNewestCallsInOrderAcrossChunks) {
  Journal journal(5, 3);
  for (int i = 1; i <= 4; ++i) addCall(journal, i);
  EXPECT_EQ(journal.size(), 4u);
  EXPECT_EQ(calls(journal), expectedCalls(1, 4));
  for (int i = 5; i <= 11; ++i) {
    addCall(journal, i);
    EXPECT_EQ(calls(journal), expectedCalls(std::max(1, i - 4), i)) << "after call " << i;
  }
  EXPECT_EQ(journal.size(), 5u);
}

TEST(JournalChunks, CallsWithoutArgumentsAndAClearedJournal) {
  Journal journal(4, 2);
  journal.add("外部接口_取主标题", {});
  journal.add("外部接口_取主标题", {""});
  EXPECT_EQ(calls(journal), (std::vector<Call>{{"外部接口_取主标题", {}}, {"外部接口_取主标题", {""}}}));
  journal.clear();
  EXPECT_EQ(journal.size(), 0u);
  EXPECT_TRUE(calls(journal).empty());
  for (int i = 1; i <= 9; ++i) addCall(journal, i);
  EXPECT_EQ(calls(journal), expectedCalls(6, 9));
}

// Runs of one call between single calls: each table row is how many times a call is added.
TEST(JournalChunks, RepeatedCallsAreKeptAndDropOutOneByOne) {
  Journal journal(5, 2);
  std::vector<Call> all;
  const std::vector<std::pair<int, int>> runs = {{1, 3}, {2, 1}, {1, 4}, {3, 2}, {4, 7}, {5, 1}};
  for (const auto& [call, times] : runs) {
    for (int t = 0; t < times; ++t) {
      addCall(journal, call);
      all.push_back(expectedCall(call));
      const std::size_t kept = std::min<std::size_t>(all.size(), 5);
      EXPECT_EQ(journal.size(), kept);
      EXPECT_EQ(calls(journal), std::vector<Call>(all.end() - static_cast<std::ptrdiff_t>(kept), all.end()))
          << "after " << all.size() << " calls";
    }
  }
  journal.clear();
  addCall(journal, 1);
  addCall(journal, 1);
  EXPECT_EQ(calls(journal), (std::vector<Call>{expectedCall(1), expectedCall(1)}));
}

// A call repeats the one before only with the same function and the same arguments one by
// one, not the same text split otherwise.
TEST(JournalChunks, OnlyTheSameCallCountsAsARepeat) {
  Journal journal(10, 4);
  const std::vector<Call> added = {{"外部接口_取配置", {"ab", "c"}},   {"外部接口_取配置", {"a", "bc"}},
                                   {"外部接口_取配置", {"abc"}},       {"外部接口_取配置", {"abc", ""}},
                                   {"外部接口_取主标题", {"abc", ""}}, {"外部接口_取主标题", {"abc", ""}}};
  for (const Call& call : added) {
    std::vector<std::string_view> arguments(call.arguments.begin(), call.arguments.end());
    if (arguments.size() == 1)
      journal.add(call.function, {arguments[0]});
    else
      journal.add(call.function, {arguments[0], arguments[1]});
  }
  EXPECT_EQ(journal.size(), added.size());
  EXPECT_EQ(calls(journal), added);
}

}  // namespace
