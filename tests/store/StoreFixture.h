// A database of the test's own, reached the way the module reaches it: statement texts from
// the store, sent through the host proxy to the reference host's services.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "host/Host.h"
#include "oahost/testing/Testing.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"

namespace vote::testing {

class StoreTest : public ::testing::Test {
 protected:
  void SetUp() override { oahost::testing::reset(); }

  // An insert, update or delete through the statement service; false (and a failure) on 0.
  bool write(const std::string& sql) const {
    const std::int32_t result = host::外部接口_执行语句(db_.handle(), sql);
    EXPECT_NE(result, 0) << sql;
    return result != 0;
  }

  std::string single(const std::string& sql, std::string_view column) const {
    return host::外部接口_单项查询(db_.handle(), sql, column);
  }

  store::RecordSet query(const std::string& sql) const {
    return store::RecordSet(host::外部接口_多项查询(db_.handle(), sql));
  }

  // The `id` column of every row, in the order the server gives them.
  std::vector<std::int32_t> ids(const std::string& sql) const {
    store::RecordSet rows = query(sql);
    EXPECT_TRUE(rows.usable()) << sql;
    std::vector<std::int32_t> result;
    const std::int32_t count = rows.rowCount();
    for (std::int32_t i = 0; i < count; ++i, rows.next()) result.push_back(rows.integer("id"));
    rows.release();
    return result;
  }

  // A plain ballot with a publishing time of its own, so that statement 14 finds it alone.
  static store::NewBallot ballot(std::string title, std::string initiator = "0001") {
    static int serial = 0;
    ++serial;
    const std::string time = "2024-05-06 07:08:09." + std::to_string(1000 + serial % 1000).substr(1);
    return {std::move(title),
            "内容#",
            std::move(initiator),
            time,
            "单选",
            "记名",
            ",01,",
            ",0001,",
            "不重复",
            "2024-05-06 00:00:00.000",
            "2024-05-10 00:00:00.000"};
  }

  // Publishes the way the editor does: the ballot row, then its id found again by statement 14.
  std::int32_t publish(const store::NewBallot& b) const {
    if (!write(store::newBallot(b))) return 0;
    const std::string id = single(store::idOfBallotJustInserted(b.投票发起人, b.投票发起时间), "id");
    EXPECT_NE(id, host::kWrong);
    return text::toInteger(id);
  }

  std::string count(const std::string& tableAndFilter) const {
    return db_.scalar("select count(*) from " + tableAndFilter);
  }

  TestDatabase db_;
};

}  // namespace vote::testing
