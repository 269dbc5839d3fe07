/*
 * Turns a ballot result into a table of text cells, writes a table as CSV and reads it back. toCsv
 * guards each cell first and quotes it second; parseCsv undoes this in reverse, resolving the
 * quotes first and taking the guard off in endCell. Both directions rely on startsFormula, so a
 * change to its characters alters writing and reading together.
 */
#include "oahost/report/ResultCsv.h"

#include <string_view>

namespace oahost::report {

namespace {

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

bool startsFormula(const std::string& cell) {
  if (cell.empty()) return false;
  const char first = cell.front();
  return first == '=' || first == '+' || first == '-' || first == '@' || first == '\t' || first == '\r' ||
         first == '\'';
}

std::string quotedCell(const std::string& cell) {
  // The guard goes inside the quotes: the cell -a,"b" becomes '-a,"b" and is written as
  // "'-a,""b""".
  const std::string guarded = guardedCell(cell);
  if (guarded.find_first_of(",\"\r\n") == std::string::npos) return guarded;
  std::string quoted = "\"";
  for (char c : guarded) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

}  // namespace

std::string guardedCell(const std::string& cell) { return startsFormula(cell) ? "'" + cell : cell; }

Table resultTable(const BallotResult& result, const std::function<std::string(const std::string&)>& name) {
  // One option with voter numbers is enough for the column, in a named ballot only. Options
  // without numbers then get an empty cell, so the option rows stay as wide as the heading.
  bool withNames = false;
  for (const OptionResult& option : result.options) withNames = withNames || !option.voterNumbers.empty();
  withNames = withNames && result.named;
  Table table;
  std::vector<std::string> heading{"序号", "选项", "票数", "投票人数", "比例"};
  if (withNames) heading.push_back("投票人");
  table.push_back(heading);
  for (const OptionResult& option : result.options) {
    std::vector<std::string> row{option.number, option.text, std::to_string(option.votes),
                                 std::to_string(option.voters), percent(option.share)};
    if (withNames) {
      std::string names;
      for (const std::string& voter : option.voterNumbers) names += (names.empty() ? "" : ",") + name(voter);
      row.push_back(names);
    }
    table.push_back(std::move(row));
  }
  table.push_back({"投票", result.title});
  table.push_back({"已投票人数", std::to_string(result.voters)});
  table.push_back({"应投票人数", std::to_string(result.addressed)});
  table.push_back({"其中已投票", std::to_string(result.addressedVoted)});
  table.push_back({"参与率", percent(result.turnout)});
  return table;
}

std::string toCsv(const Table& table) {
  std::string csv(kByteOrderMark);
  for (const std::vector<std::string>& row : table) {
    for (std::size_t i = 0; i < row.size(); ++i) {
      if (i > 0) csv += ',';
      csv += quotedCell(row[i]);
    }
    csv += "\r\n";
  }
  return csv;
}

Table parseCsv(const std::string& csv) {
  std::string_view rest(csv);
  if (rest.substr(0, kByteOrderMark.size()) == kByteOrderMark) rest.remove_prefix(kByteOrderMark.size());
  Table table;
  std::vector<std::string> row;
  std::string cell;
  bool quoted = false, cellStarted = false;
  // The apostrophe goes only when the text behind it would itself have been guarded: '-5 becomes
  // -5 and ''x becomes 'x, but 'x stays as it is.
  auto endCell = [&] {
    // The guard apostrophe is part of the exported cell only.
    if (cell.size() >= 2 && cell.front() == '\'' && startsFormula(cell.substr(1))) cell.erase(0, 1);
    row.push_back(cell);
    cell.clear();
    cellStarted = false;
  };
  for (std::size_t i = 0; i < rest.size(); ++i) {
    const char c = rest[i];
    if (quoted) {
      // The doubled quote must be tested before the closing one, or "" inside a cell would end the
      // quoted part.
      if (c == '"' && i + 1 < rest.size() && rest[i + 1] == '"') {
        cell += '"';
        ++i;
      } else if (c == '"') {
        quoted = false;
      } else {
        cell += c;
      }
      continue;
    }
    if (c == '"' && !cellStarted) {
      quoted = cellStarted = true;
    } else if (c == ',') {
      endCell();
    } else if (c == '\r' || c == '\n') {
      // CR LF is one line end; without the skip, each row would be followed by one holding a
      // single empty cell.
      if (c == '\r' && i + 1 < rest.size() && rest[i + 1] == '\n') ++i;
      endCell();
      table.push_back(std::move(row));
      row.clear();
    } else {
      cell += c;
      cellStarted = true;
    }
  }
  // Keeps a last row that has no line break. cellStarted is needed for a lone "" at the end, where
  // both cell and row are still empty.
  if (cellStarted || !row.empty()) {
    endCell();
    table.push_back(std::move(row));
  }
  return table;
}

}  // namespace oahost::report
