// How much of a long text a cell lays out: up to twice what its lines can hold, 16 units more,
// never half a surrogate pair, every unit at least a pixel wide.
#include "toolkit/VisibleLength.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "tests/support/RowName.h"

namespace {

struct LengthCase {
  const char* name;
  std::u16string text;
  int cellWidth;
  int cellHeight;
  int unitWidth;  // every unit's width
  std::size_t expected;
};

void PrintTo(const LengthCase& c, std::ostream* out) { *out << c.name; }

class VisibleLength : public ::testing::TestWithParam<LengthCase> {};

TEST_P(VisibleLength, KeepsWhatTheCellCanShow) {
  const LengthCase& c = GetParam();
  // Lines 20 pixels apart.
  EXPECT_EQ(toolkit::visibleLength(c.text, c.cellWidth, c.cellHeight, 20, [&c](char16_t) { return c.unitWidth; }),
            c.expected);
}

std::u16string units(std::size_t count, char16_t unit = u'a') { return std::u16string(count, unit); }

// A pair (U+1F600) whose high half falls last before the cut.
std::u16string pairAtTheCut() { return units(35) + u"\xD83D\xDE00" + units(40); }

// One line of 10 pixels holds 20 units of width 1 twice over; 16 more are kept.
INSTANTIATE_TEST_SUITE_P(Cells, VisibleLength,
                         ::testing::Values(LengthCase{"ShortTextWhole", units(30), 10, 10, 1, 30},
                                           LengthCase{"LongTextCut", units(100), 10, 10, 1, 36},
                                           LengthCase{"WiderUnitsCutEarlier", units(100), 10, 10, 4, 21},
                                           LengthCase{"TwoLinesHoldTwice", units(100), 10, 20, 1, 56},
                                           LengthCase{"NoUnitNarrowerThanAPixel", units(100), 10, 10, 0, 36},
                                           LengthCase{"ZeroWidthCellKeepsTheMargin", units(100), 0, 10, 1, 16},
                                           LengthCase{"NotBetweenTheHalvesOfAPair", pairAtTheCut(), 10, 10, 1, 37}),
                         vote::testing::RowName());

}  // namespace
