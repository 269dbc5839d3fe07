// The journal: every host call with its arguments, in the order made, across the libraries.
#include <new>
#include <string>
#include <vector>

#include "host/Imports.h"
#include "tests/oahost/HostFixture.h"

namespace oahost_test {
namespace {

using oahost::testing::Call;

// The calls pass GB18030 text while the expected entries are plain literals, so this also checks
// that the journal hands texts back in the encoding of the test's own strings. A database handle
// is expected as its decimal text, in the same place among the arguments as in the call.
TEST_F(HostTest, JournalKeepsEveryCallInOrder) {
  const std::string h = handleText();
  外部接口_错误报告(gb("001_077_2004_001").c_str(), gb("1001").c_str(), gb("2.0.00.07.0319").c_str());
  外部接口_取权限(db.handle(), gb("1001").c_str(), gb("077").c_str());
  外部接口_单项查询(db.handle(), gb("select * from ballot_person where `关联id`=3").c_str(), gb("投票人").c_str());
  // Injecting a failure adds no entry of its own. The delete that follows names ballot_poll, and
  // its statement has to appear in the journal like the rest, since the expected list makes no
  // exception for it.
  oahost::testing::injectFailure("ballot_poll", 1);
  外部接口_执行语句(db.handle(), gb("delete from ballot_poll where `id`=4").c_str());
  // Numbers are journaled as text too: 45901.5 becomes "45901.5", without padding zeros, and 12
  // becomes "12".
  外部接口_取格式时间(45901.5, 12);
  外部接口_取配置(db.handle(), gb("一超一办高度").c_str(), gb("009").c_str());
  外部接口_通知(db.handle(), gb("1001").c_str(), gb("1002").c_str(), gb("标题").c_str(), gb("内容#").c_str(),
                gb("077").c_str(), gb("077").c_str(), 9);
  外部接口_取默认方案编号(db.handle(), gb("001_007").c_str(), gb("1001").c_str());
  外部接口_取服务器时间(db.handle());
  // The null second argument is expected as an empty string, so an entry does not tell null from
  // empty.
  外部接口_错误报告(gb("001_qx_公共接口_2001_003").c_str(), nullptr, gb("2.0.00.06.1127").c_str());

  EXPECT_EQ(oahost::testing::journal(),
            (std::vector<Call>{
                {"外部接口_错误报告", {"001_077_2004_001", "1001", "2.0.00.07.0319"}},
                {"外部接口_取权限", {h, "1001", "077"}},
                {"外部接口_单项查询", {h, "select * from ballot_person where `关联id`=3", "投票人"}},
                {"外部接口_执行语句", {h, "delete from ballot_poll where `id`=4"}},
                {"外部接口_取格式时间", {"45901.5", "12"}},
                {"外部接口_取配置", {h, "一超一办高度", "009"}},
                {"外部接口_通知", {h, "1001", "1002", "标题", "内容#", "077", "077", "9"}},
                {"外部接口_取默认方案编号", {h, "001_007", "1001"}},
                {"外部接口_取服务器时间", {h}},
                {"外部接口_错误报告", {"001_qx_公共接口_2001_003", "", "2.0.00.06.1127"}},
            }));
  // journalOf picks entries by function name, here the first and the last of the ten calls.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_错误报告").size(), 2u);

  oahost::testing::clearJournal();
  外部接口_取主标题(db.handle());
  EXPECT_EQ(oahost::testing::journal(), (std::vector<Call>{{"外部接口_取主标题", {h}}}));
}

// Sets one of each kind of leftover state, then checks after reset() that none is still there. The
// journal is checked before the two host calls at the end, because those would add entries. The
// insert names the table given to injectFailure, so its nonzero result shows that the failure is
// gone.
TEST_F(HostTest, ResetForgetsScriptsAndFailures) {
  oahost::testing::scriptMessageAnswer("001_077_00011", 6);
  oahost::testing::scriptChooserAnswer("1,2");
  oahost::testing::injectFailure("ballot_person");
  oahost::testing::setServerTime("2025-01-01 00:00:00");
  oahost::testing::reset();
  EXPECT_TRUE(oahost::testing::journal().empty());
  EXPECT_FALSE(oahost::testing::takeMessageAnswer("001_077_00011").has_value());
  EXPECT_FALSE(oahost::testing::takeChooserAnswer().has_value());
  EXPECT_NE(外部接口_执行语句(db.handle(), gb("insert into ballot_person (`关联id`) values (1)").c_str()), 0);
  EXPECT_NE(fromHost(外部接口_取服务器时间(db.handle())), "2025-01-01 00:00:00");
}

TEST_F(HostTest, CallCountGoesOnPastTheCallsTheJournalKeeps) {
  // Five more than the 100000 calls the journal keeps: arguments 0 to 4 drop out, leaving "5" as
  // the oldest and "100004" as the newest.
  constexpr std::int64_t kCalls = 100005;
  for (std::int64_t i = 0; i < kCalls; ++i) 外部接口_取格式时间(static_cast<double>(i), 12);
  EXPECT_EQ(oahost::testing::callCount(), kCalls);
  const auto kept = oahost::testing::journal();
  // ASSERT rather than EXPECT, because front() and back() below are undefined on an empty vector.
  ASSERT_EQ(kept.size(), 100000u);
  // The newest calls, oldest first.
  EXPECT_EQ(kept.front().arguments.at(0), "5");
  EXPECT_EQ(kept.back().arguments.at(0), "100004");
  // With the journal already full, one more call still raises the count, to 100006.
  外部接口_取主标题(db.handle());
  EXPECT_EQ(oahost::testing::callCount(), kCalls + 1);
  // Clearing empties the journal and also sets the count back to zero.
  oahost::testing::clearJournal();
  EXPECT_EQ(oahost::testing::callCount(), 0);
  EXPECT_TRUE(oahost::testing::journal().empty());
  外部接口_取主标题(db.handle());
  EXPECT_EQ(oahost::testing::journal(), (std::vector<Call>{{"外部接口_取主标题", {handleText()}}}));
}

// A process that keeps no journal still counts the calls, and an injected throw still throws.
TEST_F(HostTest, WithoutTheJournalCallsAreCountedAndThrowsStillHappen) {
  oahost::testing::keepJournal(false);
  // The destructor turns the journal on again however the test body is left, so later tests in the
  // same process do not depend on the last lines here being reached.
  struct KeptAgain {
    ~KeptAgain() { oahost::testing::keepJournal(true); }
  } keptAgain;
  外部接口_取主标题(db.handle());
  外部接口_取服务器时间(db.handle());
  EXPECT_TRUE(oahost::testing::journal().empty());
  EXPECT_EQ(oahost::testing::callCount(), 2);
  oahost::testing::injectThrow("外部接口_取主标题", 1);
  // record is called directly, so the exception arrives in the test without passing through a host
  // function.
  EXPECT_THROW(oahost::testing::record("外部接口_取主标题", {}), std::bad_alloc);
  EXPECT_TRUE(oahost::testing::journal().empty());
  // The call that threw is counted as well: two before it and this one make three.
  EXPECT_EQ(oahost::testing::callCount(), 3);
  oahost::testing::keepJournal(true);
  外部接口_取主标题(db.handle());
  // One entry, not three: the calls made while the journal was off are not added later.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_取主标题").size(), 1u);
}

// Calls of several functions, with no, empty and long arguments, through the journal's storage
// two and a half times over: the newest calls come back whole and in order.
TEST_F(HostTest, JournalKeepsTheNewestCallsWholeAcrossItsStorage) {
  const std::string h = handleText();
  // The last 100000 of these calls are numbers 150003 to 250002. Neighbouring calls always differ
  // in function, so none of them is a repeat of the one before.
  constexpr std::int64_t kCalls = 250003;
  const std::string longSql = "select * from ballot_initiate where `投票名称`='" + std::string(3000, 'x') + "'";
  // The remainder by four picks the shape of the call: two short arguments, the handle alone, a
  // number followed by an empty and a null text, or a statement of over 3000 characters. The
  // expected entries below use the same rule, so the two must be changed together.
  auto callNumber = [&](std::int64_t i) {
    switch (i % 4) {
      case 0:
        oahost::testing::record("外部接口_取格式时间", {std::to_string(i), "12"});
        break;
      case 1:
        外部接口_取服务器时间(db.handle());
        break;
      case 2:
        外部接口_错误报告(gb(std::to_string(i)).c_str(), gb("").c_str(), nullptr);
        break;
      default:
        oahost::testing::record("外部接口_取配置", {std::to_string(i), longSql, ""});
        break;
    }
  };
  oahost::testing::setServerTime("2026-12-23 09:30:00");
  for (std::int64_t i = 0; i < kCalls; ++i) callNumber(i);
  EXPECT_EQ(oahost::testing::callCount(), kCalls);
  const auto kept = oahost::testing::journal();
  ASSERT_EQ(kept.size(), 100000u);
  for (std::size_t k = 0; k < kept.size(); ++k) {
    // Turns a position in the journal into a call number: k = 0 is call 150003, whose remainder 3
    // makes it one with the long statement.
    const std::int64_t i = kCalls - 100000 + static_cast<std::int64_t>(k);
    const std::string n = std::to_string(i);
    const Call expected = i % 4 == 0   ? Call{"外部接口_取格式时间", {n, "12"}}
                          : i % 4 == 1 ? Call{"外部接口_取服务器时间", {h}}
                          : i % 4 == 2 ? Call{"外部接口_错误报告", {n, "", ""}}
                                       : Call{"外部接口_取配置", {n, longSql, ""}};
    // Stops at the first difference, since a journal shifted by one entry would otherwise report a
    // failure for each of the 100000 positions.
    ASSERT_EQ(kept[k], expected) << "call " << i;
  }
  // 100000 consecutive numbers hold each remainder by four 25000 times.
  EXPECT_EQ(oahost::testing::journalOf("外部接口_取服务器时间").size(), 25000u);
}

}  // namespace
}  // namespace oahost_test
