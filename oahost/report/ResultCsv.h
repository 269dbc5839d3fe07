// A ballot's result as a CSV file for spreadsheet programs: UTF-8 with a byte-order mark, cells
// quoted where needed, and every cell that a spreadsheet would run as a formula (one beginning
// with "=", "+", "-" or "@", or with a tab or carriage return) kept as text by a leading
// apostrophe; a cell that itself begins with an apostrophe gets one more, so reading back
// gives every cell exactly.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "oahost/report/BallotResult.h"

namespace oahost::report {

using Table = std::vector<std::vector<std::string>>;

// The result as rows of cells: a heading row, one row per option, then the totals. The voters'
// column is there only when the result holds voter numbers (named ballot, tally right); name
// turns a number into the name shown.
Table resultTable(const BallotResult& result, const std::function<std::string(const std::string&)>& name);

std::string guardedCell(const std::string& cell);
std::string toCsv(const Table& table);
// Reads what toCsv wrote (with or without the byte-order mark): quoted cells, doubled quotes,
// line breaks inside quotes, and the guard apostrophe taken off again.
Table parseCsv(const std::string& csv);

}  // namespace oahost::report
