// The fixture of the opening exports' end-to-end tests: a host session, and the module's
// exports called as a host calls them.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <string>

#include "module/Exports.h"
#include "tests/support/HostSession.h"

namespace vote::testing {

inline constexpr const char* kMenu = "077";

class Exports : public ::testing::Test {
 public:
  HostSession host;

  void openManagement(const std::string& employee) {
    外部接口_投票管理(host.handle(), host.gb(employee), host.gb(kMenu));
  }
  void openLatest(const std::string& employee, std::int32_t id) {
    外部接口_最新投票(host.handle(), host.gb(employee), host.gb(kMenu), id);
  }
  int managerShown() const { return const_cast<HostSession&>(host).windows().shownCount("VoteManagerWindow"); }
};

// Ballots whose ids the test chooses, addressed to employee 1001.
inline void addBallots(HostSession& host, std::initializer_list<int> ids) {
  for (int id : ids) {
    BallotRow row;
    row.id = id;
    row.投票名称 = "投票" + std::to_string(id);
    row.结束时间 = "2099-12-31 18:00:00.000";
    host.ballot(row);
  }
}

}  // namespace vote::testing
