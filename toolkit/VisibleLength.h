// How much of a long text a cell has to lay out, whichever backend paints it: the cells' texts
// can be very long (a tally cell holds the names of every voter) and laying one out whole on
// every paint is slow.
#pragma once

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <unordered_map>

namespace toolkit {

// Texts longer than this (in bytes, as the cells hold them) are painted from the part that can show.
constexpr std::size_t kLongText = 256;

// No character is narrower than a pixel, and shaping never halves the width the characters have
// one by one: a text cut off at the right or below shows the same when it is laid out only up
// to where its characters would fill the cell's lines twice over. Returns how many UTF-16 units
// of text to lay out (never half a surrogate pair); widthOf(unit) is one unit's width in pixels.
template <class WidthOf>
std::size_t visibleLength(std::u16string_view text, int cellWidth, int cellHeight, int lineSpacing, WidthOf&& widthOf) {
  const long long lines = cellHeight / std::max(1, lineSpacing) + 1;
  const long long room = 2 * static_cast<long long>(std::max(cellWidth, 0)) * lines;
  std::unordered_map<char16_t, int> widths;  // a names cell has a few dozen different characters
  long long filled = 0;
  std::size_t keep = 0;
  for (; keep < text.size() && filled < room; ++keep) {
    const char16_t c = text[keep];
    auto [width, added] = widths.try_emplace(c, 1);
    // Half a surrogate pair has no width of its own: it counts as the narrowest.
    const bool surrogate = c >= 0xD800 && c <= 0xDFFF;
    if (added && !surrogate) width->second = std::max(1, widthOf(c));
    filled += width->second;
  }
  keep = std::min(text.size(), keep + 16);
  if (keep == text.size()) return keep;
  // Not between the two halves of a surrogate pair.
  const bool high = text[keep - 1] >= 0xD800 && text[keep - 1] <= 0xDBFF;
  return high ? keep + 1 : keep;
}

}  // namespace toolkit
