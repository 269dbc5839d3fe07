// A ballot's option rows read in the order of their numbers, ties by row id, whatever order
// the server returns them in.
#include "store/OptionRows.h"

#include <algorithm>

#include "tests/store/StoreFixture.h"

namespace {

using vote::testing::StoreTest;

class StoreOptionRows : public StoreTest {};

TEST_F(StoreOptionRows, ComeInNumberOrderWithTiesByIdAndEveryColumnRead) {
  const std::int32_t ballot = publish(this->ballot("排序"));
  ASSERT_GT(ballot, 0);
  // Inserted out of order, with two rows under number 2 as a double insert leaves them.
  const std::vector<std::pair<std::int32_t, const char*>> inserted{{3, "丙"}, {1, "甲"}, {2, "乙一"}, {2, "乙二"}};
  for (const auto& [number, text] : inserted) ASSERT_TRUE(write(store::newOptionWhenSaving(text, ballot, number)));
  ASSERT_TRUE(write(store::voteOnOptions("0012", ballot, {3}, false)));
  std::vector<std::int32_t> byId = ids(store::optionsOfBallot(ballot));
  std::sort(byId.begin(), byId.end());
  ASSERT_EQ(byId.size(), 4u);

  store::RecordSet options = query(store::optionsOfBallot(ballot));
  ASSERT_TRUE(options.usable());
  const std::vector<store::OptionRow> rows = store::optionRowsInNumberOrder(options);
  options.release();
  std::vector<std::string> seen;
  for (const store::OptionRow& row : rows)
    seen.push_back(std::to_string(row.id) + "|" + row.numberText + "|" + std::to_string(row.number) + "|" + row.text +
                   "|" + row.voters);
  const auto line = [&](std::size_t insert, const char* number, const char* voters) {
    return std::to_string(byId[insert]) + "|" + number + "|" + number + "|" + inserted[insert].second + "|" + voters;
  };
  EXPECT_EQ(seen,
            (std::vector<std::string>{line(1, "1", ""), line(2, "2", ""), line(3, "2", ""), line(0, "3", "0012")}));
}

TEST_F(StoreOptionRows, NoRecordSetGivesNoRows) {
  store::RecordSet none(0);
  EXPECT_TRUE(store::optionRowsInNumberOrder(none).empty());
}

}  // namespace
