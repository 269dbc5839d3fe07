// svc_shared's per-connection answers against the real server: the clock kept as an offset
// stays with NOW(3), and a changed clock or a renamed employee shows within the lifetime.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/PerConnection.h"
#include "oahost/svc_shared/ConnectionCache.h"
#include "tests/oahost/HostFixture.h"

namespace oahost_test {
namespace {

namespace shared = oahost::shared;
using Steady = std::chrono::steady_clock;

// A little over the lifetime of a cached answer.
constexpr auto kPatience = std::chrono::milliseconds(oahost::kFreshMillis + 300);

std::int64_t serverNow3(const vote::testing::TestDatabase& db) {
  return shared::parseServerMillis(db.scalar("SELECT NOW(3)")).value_or(-1);
}

// Asks until the answer is as wanted or the patience runs out; the last answer.
template <typename Ask, typename Wanted>
std::string askUntil(Ask ask, Wanted wanted) {
  std::string answer = ask();
  for (const auto deadline = Steady::now() + kPatience; !wanted(answer) && Steady::now() < deadline;) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    answer = ask();
  }
  return answer;
}

template <typename Ask>
std::string askUntilEqual(const std::string& expected, Ask ask) {
  return askUntil(ask, [&](const std::string& answer) { return answer == expected; });
}

TEST(ServerTimeText, ReadsAndWritesTheNowForm) {
  const auto millis = shared::parseServerMillis("2024-02-29 23:59:58.125");
  ASSERT_TRUE(millis.has_value());
  EXPECT_EQ(shared::formatServerSeconds(*millis), "2024-02-29 23:59:58");
  EXPECT_EQ(shared::formatServerSeconds(*millis + 1875), "2024-03-01 00:00:00");
  EXPECT_EQ(shared::formatServerSeconds(*shared::parseServerMillis("1969-12-31 23:59:59.5")), "1969-12-31 23:59:59");
  EXPECT_EQ(*shared::parseServerMillis("1970-01-01 00:00:01"), 1000);
  EXPECT_FALSE(shared::parseServerMillis("").has_value());
  EXPECT_FALSE(shared::parseServerMillis("2024-13-01 00:00:00").has_value());
}

TEST_F(HostTest, ServerTimeStaysWithNow3) {
  for (int sample = 0; sample < 20; ++sample) {
    const std::int64_t before = serverNow3(db);
    const auto ours = shared::serverMillis(db.connection());
    const std::int64_t after = serverNow3(db);
    ASSERT_TRUE(ours.has_value());
    EXPECT_GE(*ours, before - 5) << "sample " << sample;
    EXPECT_LE(*ours, after + 5) << "sample " << sample;
    std::this_thread::sleep_for(std::chrono::milliseconds(60));
  }
}

TEST_F(HostTest, SessionClockChangeShowsWithinASecond) {
  auto serverTime = [&] { return fromHost(外部接口_取服务器时间(db.handle())); };
  serverTime();
  // The session's clock stands still at the set time; the kept clock runs on from it.
  db.exec("SET timestamp = UNIX_TIMESTAMP('2031-05-06 07:08:09')");
  const std::int64_t set = *shared::parseServerMillis("2031-05-06 07:08:09");
  auto nearSet = [&](const std::string& answer) {
    const auto millis = shared::parseServerMillis(answer);
    return millis && *millis >= set && *millis <= set + 2 * oahost::kFreshMillis;
  };
  const std::string changed = askUntil(serverTime, nearSet);
  EXPECT_TRUE(nearSet(changed)) << changed;
  db.exec("SET timestamp = DEFAULT");
  const std::string back = askUntil(serverTime, [](const std::string& answer) { return answer.rfind("2031", 0) != 0; });
  EXPECT_NE(back.substr(0, 4), "2031") << back;
}

TEST_F(HostTest, RenamedEmployeeShowsWithinASecond) {
  db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张伟','10')");
  for (int i = 0; i < 20; ++i)  // enough numbers that the whole table is read at once
    db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('2" + std::to_string(i) +
            "','某','10')");
  auto nameOf = [&](const std::string& number) {
    return fromHost(外部接口_取登陆用户(db.handle(), gb(number).c_str()));
  };
  for (int i = 0; i < 20; ++i) EXPECT_EQ(nameOf("2" + std::to_string(i)), "某");
  EXPECT_EQ(nameOf("1001"), "张伟");
  db.exec("UPDATE personnel_file SET `姓名`='张伟强' WHERE `员工编号`='1001'");
  db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('3001','新人','10')");
  EXPECT_EQ(askUntilEqual("张伟强", [&] { return nameOf("1001"); }), "张伟强");
  EXPECT_EQ(askUntilEqual("新人", [&] { return nameOf("3001"); }), "新人");
}

// The answers of the single lookup, whether a number comes from the whole-table read or not:
// the first row by id of the numbers the column's collation counts as equal, unknown numbers.
// The expected name is what the server itself answers for the number.
class CachedNames : public HostTest {
 protected:
  std::string serverAnswer(const std::string& number) {
    const std::string name =
        db.scalar("SELECT `姓名` FROM personnel_file WHERE `员工编号`='" + number + "' ORDER BY id LIMIT 1");
    return name == "<no row>" ? "" : name;
  }
  void expectSameAnswers(const std::vector<std::string>& numbers) {
    for (int round = 0; round < 3; ++round)  // the first round asks singly, later rounds read the table
      for (const auto& number : numbers)
        EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb(number).c_str())), serverAnswer(number))
            << number << " round " << round;
  }
};

TEST_F(CachedNames, LettersAndRepeatedNumbersAnswerAsTheSingleLookup) {
  db.exec(
      "INSERT INTO personnel_file (id,`员工编号`,`姓名`,`所属部门`) VALUES "
      "(5,'A7','后来的','1'),(3,'a7','先来的','1'),(8,'1001','甲','1'),(9,'1001','乙','1'),(10,'12','丙','1')");
  // Numbers are told apart by case.
  EXPECT_EQ(serverAnswer("A7"), "后来的");
  EXPECT_EQ(serverAnswer("1001"), "甲");
  expectSameAnswers({"A7", "a7", "a7 ", "1001", "12", "112", ""});
}

// The same when some number holds accents or trailing blanks: they compare as the server's
// collation decides.
TEST_F(CachedNames, AccentsAndBlanksAnswerAsTheSingleLookup) {
  db.exec(
      "INSERT INTO personnel_file (id,`员工编号`,`姓名`,`所属部门`) VALUES "
      "(4,'É9','前者','1'),(12,'e9','后者','1'),(20,'1002 ','空格','1'),(21,'1002','无空格','1'),(30,'77','丁','1')");
  expectSameAnswers({"e9", "É9", "E9", "1002", "1002 ", "77", "78", "79", "80", "81"});
}

// Numbers of digits only are kept by value and length: leading zeros, neighbours in value and
// numbers too long for a value of their own still answer as the single lookup.
TEST_F(CachedNames, LeadingZerosAndLongNumbersAnswerAsTheSingleLookup) {
  db.exec(
      "INSERT INTO personnel_file (id,`员工编号`,`姓名`,`所属部门`) VALUES "
      "(1,'7','七','1'),(2,'007','零零七','1'),(3,'0007','三个零','1'),(4,'23','二三','1'),(5,'39','三九','1'),"
      "(6,'12345678901234567890','长','1'),(7,'12345678901234567891','更长','1'),(8,'18446744073709551615','最大','1'"
      ")");
  expectSameAnswers({"7", "007", "0007", "00007", "23", "39", "71", "12345678901234567890", "12345678901234567891",
                     "1234567890123456789", "18446744073709551615", "18446744073709551616"});
}

// A person selecting ballot after ballot asks with pauses: each name stays one small query and
// the whole table is never read for it.
TEST_F(HostTest, NamesAskedWithPausesAreLookedUpOneByOne) {
  for (int i = 0; i < 12; ++i)
    db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('4" + std::to_string(i) + "','某" +
            std::to_string(i) + "','10')");
  auto questions = [&] {
    return std::stoll(
        db.scalar("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS "
                  "WHERE VARIABLE_NAME = 'QUESTIONS'"));
  };
  const long long before = questions();
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb("4" + std::to_string(i)).c_str())),
              "某" + std::to_string(i));
    std::this_thread::sleep_for(std::chrono::milliseconds(150));
  }
  // Ten lookups and the asking itself.
  EXPECT_EQ(questions() - before, 11);
}

// A few hundred employees, and what the connection has cost the server: the statements it sent
// and the rows the server read by walking an index, which a read of the whole table adds one per
// employee to and a single lookup adds none to.
class NamePace : public HostTest {
 protected:
  static constexpr int kEmployees = 300;

  void SetUp() override {
    db.exec(
        "INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) SELECT CONCAT(5000 + seq), CONCAT('员工', seq), "
        "'10' "
        "FROM seq_1_to_" +
        std::to_string(kEmployees));
  }
  static std::string numberOf(int i) { return std::to_string(5000 + i); }
  static std::string nameOf(int i) { return "员工" + std::to_string(i); }
  std::string ask(const std::string& number) { return fromHost(外部接口_取登陆用户(db.handle(), gb(number).c_str())); }
  long long status(const std::string& name) {
    return std::stoll(
        db.scalar("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME = '" + name + "'"));
  }
  struct Cost {
    long long statements, indexRows;
  };
  Cost costSince(const Cost& before) {
    const long long indexRows = status("HANDLER_READ_NEXT");
    // The two questions asking for the figures are not the connection's own work.
    return {status("QUESTIONS") - before.statements - 2, indexRows - before.indexRows};
  }
  Cost now() {
    const long long indexRows = status("HANDLER_READ_NEXT");
    return {status("QUESTIONS"), indexRows};
  }
  // The names of the first count employees asked one right after the other, as a tally asks.
  void askInARow(int count) {
    for (int i = 1; i <= count; ++i) ASSERT_EQ(ask(numberOf(i)), nameOf(i)) << i;
  }
};

TEST_F(NamePace, NamesAskedOneRightAfterTheOtherReadTheWholeTableOnce) {
  const Cost before = now();
  askInARow(200);
  const Cost cost = costSince(before);
  // A few names asked singly, until the run shows, then one read of every employee.
  EXPECT_LE(cost.statements, 10);
  EXPECT_GE(cost.indexRows, kEmployees);
  EXPECT_LT(cost.indexRows, 2 * kEmployees);
}

// A person selecting ballot after ballot: each name comes after the ballot's own statements and
// costs one small query; the whole table is never read for it.
TEST_F(NamePace, NamesAskedBetweenOtherStatementsAreLookedUpOneByOne) {
  db.exec("INSERT INTO ballot_initiate (id,`投票名称`,`投票发起人`) VALUES (7,'年度团建','5001')");
  const Cost before = now();
  for (int i = 1; i <= 12; ++i) {
    EXPECT_EQ(fromHost(外部接口_单项查询(db.handle(), gb("select * from ballot_initiate where `id`=7").c_str(),
                                         gb("投票名称").c_str())),
              "年度团建");
    VoteHandle options = 外部接口_多项查询(db.handle(), gb("select * from ballot_poll where `关联id`=7").c_str());
    ASSERT_GT(options, 0);
    mysql_free_result(reinterpret_cast<MYSQL_RES*>(options));
    EXPECT_EQ(ask(numberOf(i)), nameOf(i));
  }
  const Cost cost = costSince(before);
  EXPECT_EQ(cost.statements, 12 * 3);
  EXPECT_LT(cost.indexRows, kEmployees);
}

// After the lifetime of a whole read, a name asked on its own is one small query again.
TEST_F(NamePace, ANameAskedOnItsOwnAfterAWholeReadIsOneQuery) {
  askInARow(50);
  std::this_thread::sleep_for(kPatience);
  const Cost before = now();
  EXPECT_EQ(ask(numberOf(77)), nameOf(77));
  const Cost cost = costSince(before);
  EXPECT_EQ(cost.statements, 1);
  EXPECT_LT(cost.indexRows, kEmployees);
}

// A whole read in the memory of the last one holds nothing of it: renamed, removed and added
// employees show as the server has them.
TEST_F(NamePace, AWholeReadAgainShowsTheTableAsItIsNow) {
  askInARow(kEmployees);
  db.exec("UPDATE personnel_file SET `姓名`='改名' WHERE `员工编号`='" + numberOf(3) + "'");
  db.exec("DELETE FROM personnel_file WHERE `员工编号`='" + numberOf(4) + "'");
  db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('" + numberOf(kEmployees + 1) +
          "','新来的','10')");
  std::this_thread::sleep_for(kPatience);
  const Cost before = now();
  std::vector<std::string> answers;
  for (int i = 1; i <= kEmployees + 1; ++i) answers.push_back(ask(numberOf(i)));
  EXPECT_GE(costSince(before).indexRows, kEmployees);
  for (int i = 1; i <= kEmployees + 1; ++i) {
    const std::string expected = i == 3 ? "改名" : i == 4 ? "" : i == kEmployees + 1 ? "新来的" : nameOf(i);
    EXPECT_EQ(answers[static_cast<std::size_t>(i - 1)], expected) << i;
  }
}

TEST_F(HostTest, TitlesAndMessagesComeFromTheirTables) {
  db.exec("INSERT INTO host_titles (`菜单编号`,`标题`) VALUES ('','办公自动化系统')");
  db.exec("INSERT INTO host_messages (`代码`,`内容`,`图标`,`按钮`) VALUES ('9_x','继续吗？','warning','okcancel')");
  for (int round = 0; round < 2; ++round) {
    EXPECT_EQ(shared::title(db.connection(), "").value_or("<none>"), "办公自动化系统");
    EXPECT_FALSE(shared::title(db.connection(), "077").has_value());
    auto known = shared::message(db.connection(), "9_x");
    ASSERT_TRUE(known.has_value());
    EXPECT_EQ(known->text, "继续吗？");
    EXPECT_EQ(known->buttons, "okcancel");
    EXPECT_FALSE(shared::message(db.connection(), "9_unknown").has_value());
  }
  // A title added later is found: only answers that exist are kept.
  db.exec("INSERT INTO host_titles (`菜单编号`,`标题`) VALUES ('077','投票管理')");
  EXPECT_EQ(shared::title(db.connection(), "077").value_or("<none>"), "投票管理");
}

}  // namespace
}  // namespace oahost_test
