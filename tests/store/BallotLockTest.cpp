#include <gtest/gtest.h>
#include <unistd.h>

#include <memory>
#include <string>

#include "tests/store/StoreFixture.h"

namespace {

using vote::testing::StoreTest;

class StoreBallotLock : public StoreTest {};

// Two host connections, as two module windows of two processes would hold them: while one holds
// a ballot's lock the other's no-wait attempt answers "0"; other ballots stay free.
TEST_F(StoreBallotLock, SecondConnectionWaitsWhileTheFirstHoldsIt) {
  // Lock names are server-wide: ids of this process's own keep parallel tests apart.
  const std::int32_t ballot = 1'000'000'000 + static_cast<std::int32_t>(::getpid() % 500'000'000) * 2;
  const std::int32_t otherBallot = ballot + 1;
  std::unique_ptr<MYSQL, decltype(&mysql_close)> second(db_.openConnection(), &mysql_close);
  const auto first = db_.handle();
  const auto other = reinterpret_cast<std::intptr_t>(second.get());
  auto ask = [](std::intptr_t connection, const std::string& sql, std::string_view column) {
    return host::外部接口_单项查询(connection, sql, column);
  };

  EXPECT_EQ(ask(first, store::lockBallot(ballot, 0), store::kLockedColumn), "1");
  EXPECT_EQ(ask(other, store::lockBallot(ballot, 0), store::kLockedColumn), "0");
  EXPECT_EQ(ask(other, store::lockBallot(otherBallot, 0), store::kLockedColumn), "1");
  EXPECT_EQ(ask(other, store::unlockBallot(ballot), store::kReleasedColumn), "0");  // not its lock

  EXPECT_EQ(ask(first, store::unlockBallot(ballot), store::kReleasedColumn), "1");
  EXPECT_EQ(ask(other, store::lockBallot(ballot, 0), store::kLockedColumn), "1");
  EXPECT_EQ(ask(first, store::lockBallot(ballot, 0), store::kLockedColumn), "0");

  EXPECT_EQ(ask(other, store::unlockBallot(ballot), store::kReleasedColumn), "1");
  EXPECT_EQ(ask(other, store::unlockBallot(otherBallot), store::kReleasedColumn), "1");
}

}  // namespace
