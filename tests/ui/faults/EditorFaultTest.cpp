// The database server stopped or killed just before one of the writes of a publish or a save,
// on a server of the test's own: the editor names the failure as it does for any failed write
// and stops, and once the server is back the rows are those its failure table says remain.
#include <cstdlib>
#include <memory>
#include <ostream>

#include "tests/support/RowName.h"
#include "tests/support/ThrowawayServer.h"
#include "tests/ui/editor/EditorFixture.h"

namespace vote::testing {
namespace {

struct EditorFault {
  const char* name;
  bool kill;            // SIGKILL, else an orderly shutdown
  const char* sentSql;  // the server goes away just before this SQL is sent
  std::vector<std::string> messages;
  std::vector<std::string> remains;  // publish: ballots, options, voter rows; save: title, then the options
};

std::ostream& operator<<(std::ostream& os, const EditorFault& fault) { return os << fault.name; }

// The editor's fixture reaches the server of this suite through VOTE_TEST_SERVER.
class EditorFaults : public EditorTest, public ::testing::WithParamInterface<EditorFault> {
 protected:
  static void SetUpTestSuite() {
    try {
      server_ = std::make_unique<ThrowawayServer>();
      ::setenv("VOTE_TEST_SERVER", server_->address().socket.c_str(), 1);
    } catch (const std::exception& e) {
      startError_ = e.what();  // reported by SetUp, so that the tests fail rather than skip
    }
  }
  static void TearDownTestSuite() {
    ::unsetenv("VOTE_TEST_SERVER");
    server_.reset();
  }

  void SetUp() override {
    ASSERT_NE(server_, nullptr) << startError_;
    ASSERT_EQ(host.db().server().socket, server_->address().socket);
    EditorTest::SetUp();
    host.employee("1001", "张三", "D01");
    host.employee("1002", "李四", "D01");
  }
  void TearDown() override {
    if (!server_->running()) server_->start();
  }

  void arm() { server_->goAwayBeforeSending(GetParam().sentSql, GetParam().kill); }
  std::string afterRestart(const std::string& sql) { return server_->valueAfterRestart(host.db().name(), sql); }

  static inline std::unique_ptr<ThrowawayServer> server_;
  static inline std::string startError_;
};

class FaultInAPublish : public EditorFaults {};

TEST_P(FaultInAPublish, StopsAndLeavesTheRowsWrittenBefore) {
  openNew([&](toolkit::Window& w) {
    fillForm(w, "标题", {"甲", "乙"});
    chooseEmployees(w, "1002");
    arm();
    click(w, "发表超级按钮");
  });
  EXPECT_EQ(messages(), GetParam().messages);
  EXPECT_EQ((std::vector<std::string>{afterRestart("SELECT COUNT(*) FROM ballot_initiate"),
                                      afterRestart("SELECT COUNT(*) FROM ballot_poll"),
                                      afterRestart("SELECT COUNT(*) FROM ballot_person")}),
            GetParam().remains);
  EXPECT_EQ(oahost::testing::journalOf("外部接口_通知").size(), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Writes, FaultInAPublish,
    ::testing::Values(
        EditorFault{
            "stopped_before_the_ballot", false, "insert into ballot_initiate", {"001_077_00004"}, {"0", "0", "0"}},
        EditorFault{
            "killed_before_the_ballot", true, "insert into ballot_initiate", {"001_077_00004"}, {"0", "0", "0"}},
        EditorFault{"stopped_before_the_second_option", false, "values ('乙'", {"001_077_00004"}, {"1", "1", "0"}},
        EditorFault{"killed_before_the_second_option", true, "values ('乙'", {"001_077_00004"}, {"1", "1", "0"}},
        EditorFault{
            "killed_before_the_voter_row", true, "insert into ballot_person", {"001_010_00022"}, {"1", "2", "0"}}),
    vote::testing::RowName());

class FaultInASave : public EditorFaults {};

// The ballot a, b, c is edited to a2, n, b (c deleted) and saved.
TEST_P(FaultInASave, StopsAndLeavesTheChangesMadeBefore) {
  const std::int32_t id = ballot({});
  option(id, 1, "a", "1002");
  option(id, 2, "b");
  option(id, 3, "c");
  openEdit(id, "年会地点", [&](toolkit::Window& w) {
    editEverything(w);
    oahost::testing::clearJournal();
    arm();
    click(w, "编辑超级按钮");
  });
  EXPECT_EQ(messages(), GetParam().messages);
  const std::string ballotId = std::to_string(id);
  std::vector<std::string> remains{afterRestart("SELECT `投票名称` FROM ballot_initiate WHERE id=" + ballotId)};
  const std::string options = afterRestart(
      "SELECT GROUP_CONCAT(CONCAT(`选项序号`,':',`投票选项`) ORDER BY `选项序号`, id SEPARATOR ' ') FROM ballot_poll "
      "WHERE `关联id`=" +
      ballotId);
  remains.push_back(options);
  EXPECT_EQ(remains, GetParam().remains);
}

INSTANTIATE_TEST_SUITE_P(Writes, FaultInASave,
                         ::testing::Values(EditorFault{"stopped_before_the_ballot_update",
                                                       false,
                                                       "update ballot_initiate",
                                                       {"001_010_00022"},
                                                       {"年会地点", "1:a 2:b 3:c"}},
                                           EditorFault{"killed_before_the_ballot_update",
                                                       true,
                                                       "update ballot_initiate",
                                                       {"001_010_00022"},
                                                       {"年会地点", "1:a 2:b 3:c"}},
                                           EditorFault{"killed_before_an_option_update",
                                                       true,
                                                       "`投票选项`='b'",
                                                       {"001_077_00006"},
                                                       {"新标题", "1:a2 2:b 2:n 3:c"}},
                                           EditorFault{"stopped_before_an_option_delete",
                                                       false,
                                                       "delete from ballot_poll",
                                                       {"001_077_00006"},
                                                       {"新标题", "1:a2 2:n 3:b 3:c"}}),
                         vote::testing::RowName());

}  // namespace
}  // namespace vote::testing
