/*
 * Builds and takes apart the stored ballot text, which is the visible content, kLogMark, then a
 * log that grows with each save. Splitting stops at two parts, so a later mark stays inside the
 * log. Separate helpers find blank options and the row numbers to delete.
 */
#include "ui/editor/BallotTexts.h"

#include <cstdio>

#include "text/Text.h"
#include "ui/editor/EditorConstants.h"

namespace vote::editor {

std::string publishedContent(std::string_view boxText) { return std::string(boxText) + std::string(kLogMark); }

std::string visibleContent(std::string_view stored) { return text::split(stored, kLogMark, 2)[0]; }

std::string editLog(std::string_view stored) {
  const std::vector<std::string> parts = text::split(stored, kLogMark, 2);
  return parts.size() == 2 ? parts[1] : std::string();
}

std::string savedContent(std::string_view boxText, std::string_view stored, std::string_view employeeName,
                         std::string_view timeText) {
  // The old log is carried over and the new entry goes last: box "B" with stored "A#x" gives
  // "B#x", then the break, name, time and ending.
  std::string content = publishedContent(boxText) + editLog(stored);
  content += kLogEntryBreak;
  content += employeeName;
  content += kLogNameGap;
  content += timeText;
  content += kLogEntryEnd;
  return content;
}

std::string logTimeText(text::OleDate when) {
  const text::CalendarDate c = text::toCalendar(when);
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", c.year, c.month, c.day, c.hour, c.minute,
                c.second);
  return buffer;
}

bool isBlankOption(std::string_view optionText) {
  const std::string withoutSpaces = text::replaceAll(text::replaceAll(optionText, " ", ""), "\u3000", "");
  return withoutSpaces.empty();
}

std::vector<int> blankOptionDeletions(const std::vector<std::string>& optionTexts) {
  std::vector<int> deletions;
  int deletedBefore = 0;
  // Each earlier deletion moves the remaining rows up by one, hence the subtraction: with rows 2,
  // 3 and 5 blank the result is 2, 2, 3.
  for (int row = 1; row <= static_cast<int>(optionTexts.size()); ++row) {
    if (!isBlankOption(optionTexts[row - 1])) continue;
    deletions.push_back(row - deletedBefore);
    ++deletedBefore;
  }
  return deletions;
}

}  // namespace vote::editor
