/*
 * Turns the result that the scheme service stored for a table handle into display rows. Columns
 * are located by name, the initiators' names are fetched in one call for the whole table, and each
 * row is then built in the order of the headers.
 */
#include "oahost/app/LatestVotes.h"

#include <map>
#include <optional>

#include "oahost/report/HomeLists.h"
#include "oahost/report/ReportStore.h"
#include "oahost/state/HostState.h"
#include "text/Text.h"

namespace oahost::app {

const std::vector<std::string>& latestVoteHeaders() {
  static const std::vector<std::string> headers{"编号", "标题", "发起人", "发起时间", "结束时间"};
  return headers;
}

std::vector<LatestVoteRow> latestVoteRows(MYSQL* connection, VoteHandle table) {
  std::optional<state::LatestVoteTable> stored = state::latestVoteTable(table);
  if (!stored || stored->queryFailed) return {};
  // A column missing from the stored result gives -1, for which cell() returns empty text, so its
  // cells stay blank instead of indexing outside the row.
  auto column = [&](const char* name) -> int {
    for (std::size_t i = 0; i < stored->columns.size(); ++i)
      if (stored->columns[i] == name) return static_cast<int>(i);
    return -1;
  };
  const int id = column("id"), title = column("投票名称"), initiator = column("投票发起人"),
            published = column("投票发起时间"), closing = column("结束时间");
  auto cell = [](const std::vector<std::string>& row, int at) {
    return at < 0 ? std::string() : row[static_cast<std::size_t>(at)];
  };
  std::vector<std::string> initiators;
  for (const std::vector<std::string>& row : stored->rows) initiators.push_back(cell(row, initiator));
  const std::map<std::string, std::string> names = report::namesOf(connection, initiators);
  std::vector<LatestVoteRow> rows;
  for (const std::vector<std::string>& row : stored->rows) {
    // An initiator without an entry in names is shown as stored, so the cell still identifies
    // somebody.
    auto name = names.find(cell(row, initiator));
    rows.push_back({text::toInteger(cell(row, id)),
                    {cell(row, id), cell(row, title), name == names.end() ? cell(row, initiator) : name->second,
                     report::toMinute(cell(row, published)), report::toMinute(cell(row, closing))}});
  }
  return rows;
}

}  // namespace oahost::app
