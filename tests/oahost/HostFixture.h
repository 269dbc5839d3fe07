// What the host-service tests share: a database of the test's own, a clean testing interface,
// and the GB18030 conversions the module applies at every call.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

#include "oahost/testing/Testing.h"
#include "tests/support/TestDatabase.h"
#include "text/Text.h"
#include "toolkit/Testing.h"

namespace oahost_test {

// A text as the module passes it.
inline std::string gb(std::string_view utf8) { return text::toGb18030(utf8); }
// A host result as the module reads it.
inline std::string fromHost(const char* result) { return text::fromGb18030(result); }

class HostTest : public ::testing::Test {
 protected:
  HostTest() { oahost::testing::reset(); }
  ~HostTest() override {
    oahost::testing::reset();
    toolkit::testing::setMessageBoxHandler(nullptr);
  }

  std::string handleText() const { return std::to_string(db.handle()); }

  vote::testing::TestDatabase db;
};

// The same, for table-driven tests.
template <typename Row>
class HostRowTest : public HostTest, public ::testing::WithParamInterface<Row> {};

}  // namespace oahost_test
