// The demo data set: applies twice without change and backs the services the module calls.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Connection.h"
#include "tests/oahost/HostFixture.h"
#include "text/DateTime.h"

namespace oahost_test {
namespace {

class DemoData : public HostTest {
 protected:
  void apply() {
    std::string error;
    ASSERT_TRUE(oahost::applySqlFile(db.connection(), OAHOST_DEMO_FILE, error)) << error;
  }

  std::string counts() const {
    std::string all;
    for (const char* table : {"personmanage_sort", "personnel_file", "host_rights", "host_titles", "host_config",
                              "ballot_initiate", "ballot_poll", "ballot_person"})
      all += std::string(table) + "=" + db.scalar(std::string("SELECT COUNT(*) FROM ") + table) + " ";
    return all;
  }
};

TEST_F(DemoData, AppliesTwiceWithoutChange) {
  apply();
  std::string first = counts();
  db.exec("UPDATE ballot_poll SET `投票人`='1002,1001' WHERE id=1");
  apply();
  EXPECT_EQ(counts(), first);
  EXPECT_EQ(db.scalar("SELECT `投票人` FROM ballot_poll WHERE id=1"), "1002,1001");
}

TEST_F(DemoData, BacksRightsTitlesAndNames) {
  apply();
  auto rights = [&](const char* employee) {
    return fromHost(外部接口_取权限(db.handle(), gb(employee).c_str(), gb("077").c_str()));
  };
  EXPECT_EQ(rights("1001"), ",01,02,03,");
  EXPECT_EQ(rights("1003"), ",01,");
  EXPECT_EQ(rights("1005"), "{wrong}");
  EXPECT_FALSE(fromHost(外部接口_取主标题(db.handle())).empty());
  EXPECT_EQ(fromHost(外部接口_取副标题(db.handle(), gb("077").c_str())), "投票管理");
  EXPECT_EQ(fromHost(外部接口_取登陆用户(db.handle(), gb("1001").c_str())), "张伟");
}

TEST_F(DemoData, BallotsHaveTheStoredForms) {
  apply();
  // Every employee's department is a department code, and every ballot's times read back.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM personnel_file p LEFT JOIN personmanage_sort s "
                      "ON s.`类别编号`=p.`所属部门` WHERE s.id IS NULL"),
            "0");
  for (const char* column : {"投票发起时间", "起始时间", "结束时间"}) {
    std::string values =
        db.scalar(std::string("SELECT GROUP_CONCAT(`") + column + "` SEPARATOR '|') FROM ballot_initiate");
    for (const std::string& value : text::split(values, "|")) {
      EXPECT_EQ(value.size(), 23u) << value;
      EXPECT_EQ(fromHost(外部接口_取格式时间(text::toDateTime(value), 12)), value);
    }
  }
  // Voter lists have no leading or trailing comma; recipient lists enclose every entry.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ballot_poll WHERE `投票人` LIKE ',%' OR `投票人` LIKE '%,'"), "0");
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ballot_initiate WHERE (`接收人员`<>'' AND `接收人员` NOT LIKE ',%,' "
                      "AND `接收人员`<>',') OR (`接收部门`<>'' AND `接收部门` NOT LIKE ',%,' AND `接收部门`<>',')"),
            "0");
  // Every option row belongs to a ballot with a voter row.
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM ballot_poll p LEFT JOIN ballot_person v ON v.`关联id`=p.`关联id` "
                      "WHERE v.id IS NULL"),
            "0");
}

}  // namespace
}  // namespace oahost_test
