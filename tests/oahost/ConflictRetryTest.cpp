// A statement the server rolls back as a deadlock's victim is sent again by the host's
// statement service, so the module sees it succeed.
#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <thread>

#include "host/Imports.h"
#include "tests/oahost/HostFixture.h"

namespace oahost_test {
namespace {

class ConflictRetry : public HostTest {
 protected:
  void run(MYSQL* connection, const std::string& sql) {
    ASSERT_EQ(mysql_query(connection, sql.c_str()), 0) << mysql_error(connection);
    if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
  }
};

TEST_F(ConflictRetry, TheDeadlockVictimIsSentAgainAndSucceeds) {
  db.exec("CREATE TABLE pair (id INT PRIMARY KEY, v INT NOT NULL) ENGINE=InnoDB");
  db.exec("CREATE TABLE weight (id INT PRIMARY KEY) ENGINE=InnoDB");
  db.exec("INSERT INTO pair VALUES (1,0),(2,0)");
  MYSQL* other = db.openConnection();
  // The other transaction holds row 2 and is made the heavier one, so InnoDB picks the host's
  // statement as the victim.
  run(other, "SET SESSION innodb_lock_wait_timeout=20");
  run(other, "BEGIN");
  run(other, "INSERT INTO weight SELECT seq FROM seq_1_to_200");
  run(other, "UPDATE pair SET v=v+10 WHERE id=2");
  const auto before = oahost::testing::conflictCounts();

  // The host, on a connection of its own, locks row 1, then waits for row 2.
  MYSQL* host = db.openConnection();
  auto hostStatement = std::async(std::launch::async, [&] {
    return 外部接口_执行语句(reinterpret_cast<VoteHandle>(host),
                             gb("update pair set v=v+1 where id in (1,2) order by id").c_str());
  });
  // Wait until the host's statement waits for its lock: closing the cycle earlier makes no
  // deadlock. A loaded machine may take seconds to get there; the lock wait itself lasts 20 s.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(15);
  while (db.scalar("SELECT count(*) FROM information_schema.INNODB_TRX WHERE trx_state='LOCK WAIT'") != "1" &&
         std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  run(other, "UPDATE pair SET v=v+10 WHERE id=1");  // closes the cycle
  run(other, "COMMIT");
  mysql_close(other);

  EXPECT_NE(hostStatement.get(), 0);
  mysql_close(host);
  const auto after = oahost::testing::conflictCounts();
  EXPECT_EQ(after.retries - before.retries, 1);
  EXPECT_EQ(after.lastError, 1213);
  // Both transactions' changes hold: the victim's once.
  EXPECT_EQ(db.scalar("SELECT group_concat(v ORDER BY id) FROM pair"), "11,11");
}

}  // namespace
}  // namespace oahost_test
