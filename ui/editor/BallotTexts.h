// The texts an editor forms from its controls before storing: the content with its edit log,
// and which option rows count as blank. No window behind them.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "text/DateTime.h"

namespace vote::editor {

// What a new ballot stores: the box text and the mark that starts the (empty) edit log.
std::string publishedContent(std::string_view boxText);
// The content shown in the box: the stored content up to the first "#", or all of it.
std::string visibleContent(std::string_view stored);
// What follows the first "#" of the stored content; empty without a "#".
std::string editLog(std::string_view stored);
// The content a save stores: the box text, "#", the stored log and one more entry naming the
// employee and the time.
std::string savedContent(std::string_view boxText, std::string_view stored, std::string_view employeeName,
                         std::string_view timeText);
// The time of an edit-log entry: "YYYY-MM-DD HH:MM:SS".
std::string logTimeText(text::OleDate when);

// An option is blank when nothing but spaces (ASCII or ideographic) is left of its text.
bool isBlankOption(std::string_view optionText);
// The rows (1 = first option row) that removing the blank options deletes, in the order of
// deletion: each time the first blank row of what is left, so later numbers count after the
// rows deleted before them.
std::vector<int> blankOptionDeletions(const std::vector<std::string>& optionTexts);

}  // namespace vote::editor
