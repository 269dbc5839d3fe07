// The editor's text forms without a window: recipient lists, the content with its edit log,
// blank options and the employees a new ballot notifies.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/RowName.h"
#include "ui/editor/BallotTexts.h"
#include "ui/editor/RecipientLists.h"

namespace vote::editor {
namespace {

// Serves tests that turn one text into another; the name labels the case in the test's output.
struct TextRow {
  const char* name;
  const char* input;
  const char* expected;
};

class StaffList : public ::testing::TestWithParam<TextRow> {};

TEST_P(StaffList, EnclosesTheAnswerInCommas) { EXPECT_EQ(staffListFromAnswer(GetParam().input), GetParam().expected); }

// A comma is added only at an end that lacks one, so an enclosed list stays as it is. An empty
// answer and a lone comma both become a single comma.
INSTANTIATE_TEST_SUITE_P(Answers, StaffList,
                         ::testing::Values(TextRow{"two_numbers", "1002,1003", ",1002,1003,"},
                                           TextRow{"leading_comma", ",1002", ",1002,"},
                                           TextRow{"trailing_comma", "1002,", ",1002,"},
                                           TextRow{"already_enclosed", ",1002,", ",1002,"}, TextRow{"empty", "", ","},
                                           TextRow{"comma_alone", ",", ","}),
                         vote::testing::RowName());

// The empty answer is a case of its own: it gives no entry at all, while an empty part between two
// commas stays as an empty id.
TEST(DepartmentIds, EmptyAnswerIsNoDepartmentAndEveryOtherEntryIsKept) {
  EXPECT_TRUE(departmentIdsFromAnswer("").empty());
  EXPECT_EQ(departmentIdsFromAnswer("3,,5"), (std::vector<std::string>{"3", "", "5"}));
}

// Empty names are skipped along with their semicolon. A semicolon inside a name is kept as it is,
// so two names here read like three.
TEST(ShownNames, EveryNonEmptyNameIsFollowedByTheFullWidthSemicolon) {
  EXPECT_EQ(shownNames({"", "人事部", "", "财务；部"}), "人事部；财务；部；");
  EXPECT_EQ(shownNames({}), "");
}

struct RecipientsRow {
  const char* name;
  std::vector<std::string> departmentMembers;
  std::string staffList;
  std::string expected;
};
// Lets GoogleTest print a failing row by its name instead of its contents, which can be thousands
// of numbers.
std::ostream& operator<<(std::ostream& os, const RecipientsRow& row) { return os << row.name; }

// The numbers first to last, as department members and as the list they make.
std::vector<std::string> members(int first, int last) {
  std::vector<std::string> numbers;
  for (int n = first; n <= last; ++n) numbers.push_back(std::to_string(n));
  return numbers;
}
std::string joined(const std::vector<std::string>& numbers) {
  std::string list;
  // The comma goes before each number but the first, so the list has none at its ends.
  for (const std::string& number : numbers) list += (list.empty() ? "" : ",") + number;
  return list;
}
std::vector<std::string> twice(std::vector<std::string> numbers) {
  // The count is taken before the loop because the loop makes the vector grow; testing against
  // size() would never end.
  const std::size_t count = numbers.size();
  for (std::size_t i = 0; i < count; ++i) numbers.push_back(numbers[i]);
  return numbers;
}

class NotifyRecipients : public ::testing::TestWithParam<RecipientsRow> {};

TEST_P(NotifyRecipients, EachEmployeeOnceWithoutOuterCommas) {
  EXPECT_EQ(notifyRecipients(GetParam().departmentMembers, GetParam().staffList), GetParam().expected);
}

// Department members come first, then the names not yet there. An entry counts as present only
// between commas, so 12 is added beside 112. A member that itself holds a comma is matched as a
// run: after 1 and 2 the list already holds "1,2", but "2,3" is not in it and is added whole,
// giving 1,2,2,3.
INSTANTIATE_TEST_SUITE_P(
    Lists, NotifyRecipients,
    ::testing::Values(RecipientsRow{"department_and_names", {"1001", "1002"}, ",1002,1003,", "1001,1002,1003"},
                      RecipientsRow{"names_only", {}, ",1003,", "1003"},
                      RecipientsRow{"department_twice", {"1001", "1001", ""}, "", "1001"},
                      RecipientsRow{"whole_numbers_only", {"112"}, ",12,", "112,12"},
                      RecipientsRow{"member_holding_a_comma", {"1,2", "2"}, ",1,", "1,2"},
                      RecipientsRow{"member_spanning_two_entries", {"1", "2", "1,2", "2,3"}, "", "1,2,2,3"},
                      RecipientsRow{"nobody", {}, ",", ""}, RecipientsRow{"never_chosen", {}, "", ""},
                      // Whole departments: thousands of members, a department addressed twice,
                      // a member named as well.
                      RecipientsRow{"thousands_each_once", twice(members(20000, 23999)), ",23999,1001,",
                                    joined(members(20000, 23999)) + ",1001"},
                      RecipientsRow{"prefix_of_a_member", members(20000, 20999), ",2000,200000,",
                                    joined(members(20000, 20999)) + ",2000,200000"}),
    vote::testing::RowName());

struct BlankRow {
  const char* name;
  std::vector<std::string> texts;
  // Row numbers from 1, each counted in the grid as the earlier deletions left it.
  std::vector<int> deletions;
};

class BlankOptions : public ::testing::TestWithParam<BlankRow> {};

TEST_P(BlankOptions, FirstBlankRowOfWhatIsLeftEachTime) {
  EXPECT_EQ(blankOptionDeletions(GetParam().texts), GetParam().deletions);
}

// In the scattered grid row 1 goes first, leaving a, blank, b, blank; then row 2, leaving a, b,
// blank; then row 3. Spaces count as blank, the ideographic space too, but " a " does not.
INSTANTIATE_TEST_SUITE_P(Grids, BlankOptions,
                         ::testing::Values(BlankRow{"three_between_two", {"甲", "", " ", "\u3000 ", "乙"}, {2, 2, 2}},
                                           BlankRow{"none", {"a", " a "}, {}}, BlankRow{"all", {"", ""}, {1, 1}},
                                           BlankRow{"scattered", {"", "a", "", "b", "  "}, {1, 2, 3}},
                                           BlankRow{"no_rows", {}, {}}),
                         vote::testing::RowName());

// The first mark divides content from log, so a later mark belongs to the log: "abc#one#two" gives
// "one#two". Without a mark the whole text is content and the log is empty.
TEST(BallotContent, PublishedContentEndsWithTheLogMarkAndTheBoxShowsItAlone) {
  EXPECT_EQ(publishedContent("abc"), "abc#");
  EXPECT_EQ(visibleContent("abc#log"), "abc");
  EXPECT_EQ(visibleContent("without mark"), "without mark");
  EXPECT_EQ(editLog("abc#one#two"), "one#two");
  EXPECT_EQ(editLog("abc"), "");
}

// The old text gives only its log; its content is replaced by the new one. Feeding the first
// result into the second save shows that earlier entries stay in front, unchanged.
TEST(BallotContent, EachSaveAddsOneLogEntry) {
  const std::string once = savedContent("新内容", "旧内容#", "张三", "2026-12-23 10:00:00");
  EXPECT_EQ(once, "新内容#\r\n\r\n张三   2026-12-23 10:00:00编辑");
  const std::string twice = savedContent("再改", once, "李四", "2026-12-24 11:00:00");
  EXPECT_EQ(twice, "再改#\r\n\r\n张三   2026-12-23 10:00:00编辑\r\n\r\n李四   2026-12-24 11:00:00编辑");
  // A stored content without the mark gains it before the first entry.
  EXPECT_EQ(savedContent("c", "c", "王五", "t"), "c#\r\n\r\n王五   t编辑");
}

// The 891 milliseconds are dropped, not rounded up to the next second, and single digits are
// padded with a zero.
TEST(BallotContent, LogTimeIsTheDateAndTheTimeToTheSecond) {
  EXPECT_EQ(logTimeText(text::makeDateTime(2026, 12, 23, 9, 5, 7, 891)), "2026-12-23 09:05:07");
}

}  // namespace
}  // namespace vote::editor
