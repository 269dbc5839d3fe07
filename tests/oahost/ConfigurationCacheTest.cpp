// svc_misc's configuration values kept per connection, against the real server: every answer is
// the one a query for that key alone gives, the keys asked again within the second cost at most
// one statement, and a changed value shows within a second.
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/PerConnection.h"
#include "oahost/svc_misc/ConfigurationCache.h"
#include "tests/oahost/HostFixture.h"

namespace oahost_test {
namespace {

using Steady = std::chrono::steady_clock;

// A little over the lifetime of a kept answer.
constexpr auto kPatience = std::chrono::milliseconds(oahost::kFreshMillis + 300);

struct Asked {
  const char* section;
  const char* key;
};

// Stored keys, keys the column's collation folds together with a stored one, and keys stored
// in another section or nowhere.
const std::vector<Asked> kAsked{
    {"009", "工具条高度"}, {"009", "界面图片存在高度"}, {"009", "列表宽度"},   {"009", "Toolbar"},
    {"009", "TOOLBAR"},    {"009", "分隔条位置 "},      {"009", "不存在的键"}, {"010", "一超一办高度"},
    {"010", "分隔条位置"}, {"010", "工具条高度"},       {"011", "工具条高度"},
};

class ConfigurationCache : public HostTest {
 protected:
  void SetUp() override {
    db.exec(
        "INSERT INTO host_config (`节`,`键`,`值`) VALUES ('009','工具条高度',' 40 '),"
        "('009','界面图片存在高度','80'),('009','列表宽度',''),('009','toolbar','7'),"
        "('009','分隔条位置','  260'),('010','一超一办高度','120')");
  }

  std::string ask(const std::string& section, const std::string& key) {
    return fromHost(外部接口_取配置(db.handle(), gb(key).c_str(), gb(section).c_str()));
  }

  // What the server answers for the key alone, "" when it has no row.
  std::string stored(const std::string& section, const std::string& key) {
    const std::string value =
        db.scalar("SELECT `值` FROM host_config WHERE `节`='" + section + "' AND `键`='" + key + "'");
    return value == "<no row>" ? "" : value;
  }

  std::int64_t statementsSoFar() {
    return std::stoll(
        db.scalar("SELECT VARIABLE_VALUE FROM information_schema.SESSION_STATUS WHERE VARIABLE_NAME='QUESTIONS'"));
  }
};

TEST_F(ConfigurationCache, EveryAnswerIsTheOneOfAQueryForThatKeyAlone) {
  // Twice over: the second round comes from what the first kept.
  for (int round = 0; round < 2; ++round) {
    for (const Asked& asked : kAsked)
      EXPECT_EQ(ask(asked.section, asked.key), stored(asked.section, asked.key))
          << "round " << round << ": " << asked.section << " " << asked.key;
  }
  EXPECT_EQ(ask("009", "TOOLBAR"), "7");
  EXPECT_EQ(ask("009", "分隔条位置 "), "  260");
}

TEST_F(ConfigurationCache, KeysAskedAgainCostAtMostOneStatement) {
  for (const Asked& asked : kAsked) ask(asked.section, asked.key);
  const std::int64_t before = statementsSoFar();
  for (int round = 0; round < 3; ++round)
    for (const Asked& asked : kAsked) ask(asked.section, asked.key);
  const std::int64_t sent = statementsSoFar() - before - 1;  // less the asking itself
  // Three sections: each read again at most once, should its second run out meanwhile.
  EXPECT_LE(sent, 3);
  EXPECT_EQ(oahost::testing::journalOf("外部接口_取配置").size(), 4 * kAsked.size());
}

TEST_F(ConfigurationCache, AValueChangedOnTheServerShowsWithinASecond) {
  EXPECT_EQ(ask("009", "工具条高度"), " 40 ");
  EXPECT_EQ(ask("009", "不存在的键"), "");
  MYSQL* other = db.openConnection();
  ASSERT_NE(other, nullptr);
  ASSERT_EQ(mysql_query(other, "UPDATE host_config SET `值`='33' WHERE `节`='009' AND `键`='工具条高度'"), 0);
  ASSERT_EQ(mysql_query(other, "INSERT INTO host_config (`节`,`键`,`值`) VALUES ('009','不存在的键','5')"), 0);
  mysql_close(other);
  const Steady::time_point changed = Steady::now();
  std::string height = ask("009", "工具条高度"), added = ask("009", "不存在的键");
  while ((height != "33" || added != "5") && Steady::now() - changed < kPatience) {
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    height = ask("009", "工具条高度");
    added = ask("009", "不存在的键");
  }
  EXPECT_EQ(height, "33");
  EXPECT_EQ(added, "5");
}

TEST_F(ConfigurationCache, AChangeTheHostIsToldOfShowsAtOnce) {
  EXPECT_EQ(ask("010", "一超一办高度"), "120");
  db.exec("UPDATE host_config SET `值`='90' WHERE `节`='010' AND `键`='一超一办高度'");
  oahost::testing::configurationChanged();
  EXPECT_EQ(ask("010", "一超一办高度"), "90");
}

TEST_F(ConfigurationCache, AFailedReadIsNotKept) {
  db.exec("RENAME TABLE host_config TO host_config_away");
  EXPECT_EQ(ask("009", "界面图片存在高度"), "");
  db.exec("RENAME TABLE host_config_away TO host_config");
  EXPECT_EQ(ask("009", "界面图片存在高度"), "80");
}

TEST_F(ConfigurationCache, EachConnectionKeepsItsOwnAnswers) {
  EXPECT_EQ(ask("009", "界面图片存在高度"), "80");
  vote::testing::TestDatabase second;
  second.exec("INSERT INTO host_config (`节`,`键`,`值`) VALUES ('009','界面图片存在高度','64')");
  EXPECT_EQ(fromHost(外部接口_取配置(second.handle(), gb("界面图片存在高度").c_str(), gb("009").c_str())), "64");
  EXPECT_EQ(ask("009", "界面图片存在高度"), "80");
}

}  // namespace
}  // namespace oahost_test
