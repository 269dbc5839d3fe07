// A list's entries as both backends keep them: columns inserted between others take the texts
// along, a selection is told apart by entry and not by index, and an index that names nothing
// changes nothing.
#include "toolkit/ListEntries.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "tests/support/RowName.h"

namespace {

// Texts "r<row>c<column>" in every column.
toolkit::ListEntries filled(int rows, int columns) {
  toolkit::ListEntries entries;
  for (int c = 0; c < columns; ++c) entries.insertColumn(c, {"t" + std::to_string(c), 10 * c});
  for (int r = 0; r < rows; ++r) {
    entries.add("r" + std::to_string(r) + "c0");
    for (int c = 1; c < columns; ++c) entries.setText(r, c, "r" + std::to_string(r) + "c" + std::to_string(c));
  }
  return entries;
}

struct InsertCase {
  const char* name;
  int columns;  // before the insertion
  int index;    // as asked
  int place;    // where the new column goes
};

void PrintTo(const InsertCase& c, std::ostream* out) { *out << c.name; }

class ListEntriesInsert : public ::testing::TestWithParam<InsertCase> {};

TEST_P(ListEntriesInsert, TheNewColumnIsEmptyAndTheTextsAfterItMoveRight) {
  const InsertCase& c = GetParam();
  toolkit::ListEntries entries = filled(3, c.columns);
  EXPECT_EQ(entries.columnPlace(c.index), c.place);
  entries.insertColumn(entries.columnPlace(c.index), {"new", 7});
  ASSERT_EQ(entries.columnCount(), c.columns + 1);
  EXPECT_EQ(entries.columns()[static_cast<std::size_t>(c.place)].title, "new");
  for (int r = 0; r < 3; ++r) {
    for (int column = 0; column <= c.columns; ++column) {
      const int before = column < c.place ? column : column - 1;
      const std::string expected =
          column == c.place ? std::string() : "r" + std::to_string(r) + "c" + std::to_string(before);
      EXPECT_EQ(entries.text(r, column), expected) << "row " << r << " column " << column;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Places, ListEntriesInsert,
                         ::testing::Values(InsertCase{"First", 3, 0, 0}, InsertCase{"Middle", 3, 1, 1},
                                           InsertCase{"Last", 3, 3, 3}, InsertCase{"PastTheEnd", 3, 9, 3},
                                           InsertCase{"BeforeTheStart", 3, -2, 0},
                                           InsertCase{"BeyondTheInlineTexts", 4, 3, 3}),
                         vote::testing::RowName());

TEST(ListEntries, ASelectionIsTheSameEntryAfterTheEntriesBeforeItGo) {
  toolkit::ListEntries entries = filled(4, 1);
  EXPECT_TRUE(entries.noteSelection(2));
  EXPECT_FALSE(entries.noteSelection(2));
  entries.remove(0);
  // The entry that was at 2 is at 1 now: the same selection.
  EXPECT_EQ(entries.text(1, 0), "r2c0");
  EXPECT_FALSE(entries.noteSelection(1));
  // The entry now at 2 came after it: another one.
  EXPECT_TRUE(entries.noteSelection(2));
  EXPECT_TRUE(entries.noteSelection(-1));
  EXPECT_FALSE(entries.noteSelection(-1));
  // An index past the end is no selection either.
  EXPECT_FALSE(entries.noteSelection(entries.count()));
}

TEST(ListEntries, AnEntryAddedAfterAClearIsAnotherEntry) {
  toolkit::ListEntries entries = filled(1, 1);
  EXPECT_TRUE(entries.noteSelection(0));
  entries.clear();
  entries.add("again");
  EXPECT_TRUE(entries.noteSelection(0));
}

TEST(ListEntries, AnIndexThatNamesNothingChangesNothing) {
  toolkit::ListEntries entries = filled(2, 2);
  entries.setValue(1, 42);
  for (const auto& [entry, column] : std::vector<std::pair<int, int>>{{-1, 0}, {2, 0}, {0, -1}}) {
    EXPECT_FALSE(entries.setText(entry, column, "x")) << entry << "," << column;
    EXPECT_EQ(entries.text(entry, column), "") << entry << "," << column;
  }
  for (const int entry : {-1, 2}) {
    EXPECT_FALSE(entries.setValue(entry, 7)) << entry;
    EXPECT_EQ(entries.value(entry), 0) << entry;
  }
  entries.remove(5);
  ASSERT_EQ(entries.count(), 2);
  EXPECT_EQ(entries.text(0, 1), "r0c1");
  EXPECT_EQ(entries.text(1, 0), "r1c0");
  EXPECT_EQ(entries.value(1), 42);
  // A column past the titles holds a text all the same, and one never written reads empty.
  EXPECT_TRUE(entries.setText(0, 5, "far"));
  EXPECT_EQ(entries.text(0, 5), "far");
  EXPECT_EQ(entries.text(1, 5), "");
}

}  // namespace
