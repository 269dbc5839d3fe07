#include "ui/manager/VoteCommand.h"

#include <vector>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/manager/BallotList.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

void report() { reportLocation(kLocationVote); }

void message(std::string_view code) { host::外部接口_信息框(callContext().mysql, code); }

enum class Outcome { Recorded, AlreadyVoted, Unknown, Stopped };

// A count of changed rows as the server writes it; -1 for anything else (no count, or the -1
// that a session other than the write's answers).
long changedRows(const std::string& answer) {
  if (answer.empty() || answer.size() > 9 || answer.find_first_not_of("0123456789") != std::string::npos) return -1;
  return text::toInteger(answer);
}

// The server appends the employee to every ticked option's list and to the ballot's list in one
// statement, the repeat rule its condition, so concurrent votes on any server or cluster node
// keep each other; the rows it changed then tell a recorded vote from a refused one.
Outcome recordVote(const toolkit::Grid& grid, const std::vector<int>& ticked, std::int32_t ballotId, bool onceOnly) {
  const CallContext& context = callContext();
  std::vector<std::int32_t> optionNumbers;
  for (int row : ticked) optionNumbers.push_back(text::toInteger(grid.cellText(row, kVoteNumberColumn)));
  const std::int32_t written =
      host::外部接口_执行语句(context.mysql, store::voteOnOptions(context.employee, ballotId, optionNumbers, onceOnly));
  report();
  // A refused write and one whose reply was lost (the server may still apply it) look alike:
  // neither is thanked nor called a repeat.
  if (written == 0) return Outcome::Unknown;
  const long changed =
      changedRows(host::外部接口_单项查询(context.mysql, store::rowsChanged(), store::column::changed));
  report();
  // No count, or the count of another session (the connection was opened again in between).
  if (changed < 0) return Outcome::Unknown;
  if (changed > 0) return Outcome::Recorded;
  // Nothing changed: the employee is already on a once-only ballot, or its options are gone.
  return onceOnly ? Outcome::AlreadyVoted : Outcome::Stopped;
}

}  // namespace

void castVote(BallotPane& pane) {
  report();
  const CallContext& context = callContext();
  toolkit::Grid& grid = pane.选项高级表格;

  std::vector<int> ticked;
  for (int row = 1; row < grid.rowCount(); ++row)
    if (grid.isChecked(row, kTickColumn)) ticked.push_back(row);
  if (ticked.empty()) {
    message(kMessageNothingTicked);
    report();
    return;
  }
  if (pane.投票方式透明标签.caption() == kSingle && ticked.size() > 1) {
    message(kMessageSingleChoice);
    report();
    for (int row = 1; row < grid.rowCount(); ++row) grid.setChecked(row, kTickColumn, false);
    return;
  }

  const std::int32_t ballotId = context.currentBallotId;
  store::RecordSet ballot(host::外部接口_多项查询(context.mysql, store::ballotById(ballotId)));
  report();
  if (!ballot.usable()) return;
  const std::string repeatRule = ballot.text(store::column::可否重复投票);
  const text::OleDate closing = ballot.dateTime(store::column::结束时间);
  ballot.release();

  if (!ballotIsOpen(text::toDateTime(host::外部接口_取服务器时间(context.mysql)), closing)) {
    message(kMessageBallotClosed);
    return;
  }

  switch (recordVote(grid, ticked, ballotId, repeatRule == kOnce)) {
    case Outcome::Stopped:
      return;
    case Outcome::AlreadyVoted:
      message(kMessageAlreadyVoted);
      report();
      return;
    case Outcome::Unknown:
      message(kMessageVoteUnknown);
      report();
      return;
    case Outcome::Recorded:
      break;
  }
  message(kMessageVoted);
  report();
}

}  // namespace vote::manager
