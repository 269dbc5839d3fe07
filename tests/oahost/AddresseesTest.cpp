// The addressees of a recipients text as the notification service stores them: trimmed, without
// empty entries and repeats, in byte order, also where numbers share their first eight bytes or
// hold bytes above 0x7F.
#include "oahost/svc_notify/Addressees.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "tests/support/RowName.h"

namespace {

struct AddresseesRow {
  std::string name;
  std::string recipients;
  std::vector<std::string_view> expected;
};

class Addressees : public testing::TestWithParam<AddresseesRow> {};

TEST_P(Addressees, AreTrimmedUniqueAndInByteOrder) {
  EXPECT_EQ(oahost::notify::addressees(GetParam().recipients), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Rows, Addressees,
    testing::Values(AddresseesRow{"empty", "", {}}, AddresseesRow{"commas_only", ",,, ,", {}},
                    AddresseesRow{"recipient_list", ",1003,1001,1002,", {"1001", "1002", "1003"}},
                    AddresseesRow{"blanks_and_repeats", " 1002 ,1001,1002,,1001 ", {"1001", "1002"}},
                    AddresseesRow{"long_shared_head",
                                  "123456789,12345678,1234567890,123456780",
                                  {"12345678", "123456780", "123456789", "1234567890"}},
                    AddresseesRow{"shorter_first", "10010,1001,100", {"100", "1001", "10010"}},
                    AddresseesRow{"high_bytes", "\xE5\xBC\xA0,A,\x7F", {"A", "\x7F", "\xE5\xBC\xA0"}}),
    vote::testing::RowName());

}  // namespace
