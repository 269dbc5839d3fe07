// One voter, as one host process: loads the module, opens it at a ballot for its employee,
// waits at the start line, ticks the given rows and presses "投票". The exit status tells the
// message it got: 10 for "001_077_00010", 9 for "001_077_00009", 1 for anything else.
//   vote_voter <server address> <database> <employee> <ballot id> <ready> <start> <row>...
// (ready and start: the two arguments of the test's start line)
#include <cstdlib>
#include <string>
#include <vector>

#include "module/Exports.h"
#include "oahost/core/Connection.h"
#include "oahost/testing/Testing.h"
#include "tests/support/ManagerDriver.h"
#include "tests/support/Processes.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"
#include "toolkit/Controls.h"
#include "toolkit/Testing.h"

int main(int argc, char** argv) {
  if (argc < 8) return 2;
  MYSQL* connection = vote::testing::TestDatabase::connectForProgram(argv[1], argv[2]);
  if (connection == nullptr) return 2;
  const std::string employee = text::toGb18030(argv[3]);
  const int ballotId = std::atoi(argv[4]);
  const std::string ready = argv[5], startLine = argv[6];
  std::vector<int> rows;
  for (int i = 7; i < argc; ++i) rows.push_back(std::atoi(argv[i]));

  toolkit::testing::setMessageBoxHandler([](const toolkit::testing::MessageBoxRequest&) { return 1; });
  toolkit::testing::setWindowShownHook([&](toolkit::Window& window) {
    // Everyone says it is ready, waits until the test closes the start line, then votes.
    if (!vote::testing::readyAtStartLine(ready, startLine)) std::_Exit(2);
    const vote::testing::ManagerDriver manager(window);
    for (int row : rows) manager.grid().setChecked(row, 0, true);
    manager.press(vote::testing::kVote);
    window.destroy();
  });
  外部接口_最新投票(reinterpret_cast<VoteHandle>(connection), employee.c_str(), "077", ballotId);

  int status = 1;
  for (const auto& call : oahost::testing::journalOf("外部接口_信息框")) {
    if (call.arguments.at(1) == "001_077_00010") status = 10;
    if (call.arguments.at(1) == "001_077_00009") status = 9;
  }
  mysql_close(connection);
  return status;
}
