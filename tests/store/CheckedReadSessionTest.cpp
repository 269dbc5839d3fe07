// The hook that a host session installs, as every end-to-end test of the module runs under one.
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

#include <cstdint>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "tests/support/HostSession.h"

namespace {

// A mistyped column name fails the test that reads by it.
TEST(StoreCheckedReadInSession, AMistypedColumnNameFailsTheTest) {
  EXPECT_NONFATAL_FAILURE(
      {
        vote::testing::HostSession host;
        const std::int32_t id = host.ballot({});
        store::RecordSet rows(host::外部接口_多项查询(host.handle(), store::ballotById(id)));
        EXPECT_EQ(rows.text(store::column::投票名称), "年会地点");
        EXPECT_EQ(rows.text(store::Column{"投票名栏"}), "");
      },
      "\"投票名栏\" has no such column");
}

}  // namespace
