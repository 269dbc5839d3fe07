#include "ui/manager/VoteCommand.h"

#include <vector>

#include "host/Host.h"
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

// How long a vote waits for another vote on the same ballot to finish.
constexpr std::int32_t kLockSeconds = 10;

void report() { reportLocation(kLocationVote); }

void message(std::string_view code) { host::外部接口_信息框(callContext().mysql, code); }

// The ballot's voter lists are read, checked and written back whole; a named server lock per
// ballot keeps two votes from reading the same list, so neither overwrites the other. It is
// released on every way out.
class BallotLock {
 public:
  explicit BallotLock(std::int32_t ballotId) : ballotId_(ballotId) {
    held_ = host::外部接口_单项查询(callContext().mysql, store::lockBallot(ballotId, kLockSeconds),
                                 store::kLockedColumn) == "1";
    report();
  }
  ~BallotLock() {
    if (!held_) return;
    host::外部接口_单项查询(callContext().mysql, store::unlockBallot(ballotId_), store::kReleasedColumn);
    report();
  }
  BallotLock(const BallotLock&) = delete;
  BallotLock& operator=(const BallotLock&) = delete;
  bool held() const { return held_; }

 private:
  std::int32_t ballotId_;
  bool held_ = false;
};

enum class Outcome { Recorded, AlreadyVoted, Stopped };

// Reads the voter lists, checks the repeat rule and appends the employee, all under the lock;
// the lock is released before any message is shown.
Outcome recordVote(const toolkit::Grid& grid, const std::vector<int>& ticked, std::int32_t ballotId,
                   bool onceOnly) {
  const CallContext& context = callContext();
  const BallotLock lock(ballotId);
  // Without the lock the vote could lose another one; the host reports a failed query itself.
  if (!lock.held()) return Outcome::Stopped;

  const std::string ballotVoters = host::外部接口_单项查询(context.mysql, store::ballotVoters(ballotId), "投票人");
  report();
  if (ballotVoters == host::kWrong) return Outcome::Stopped;
  if (onceOnly && hasVoted(ballotVoters, context.employee)) return Outcome::AlreadyVoted;

  for (int row : ticked) {
    const std::int32_t optionNumber = text::toInteger(grid.cellText(row, kNumberColumn));
    const std::string optionVoters =
        host::外部接口_单项查询(context.mysql, store::oneOptionsVoters(ballotId, optionNumber), "投票人");
    report();
    if (optionVoters == host::kWrong) return Outcome::Stopped;
    host::外部接口_执行语句(context.mysql,
                          store::voteOnOption(withVoter(optionVoters, context.employee), ballotId, optionNumber));
    report();
    host::外部接口_执行语句(context.mysql, store::voterOfBallot(withVoter(ballotVoters, context.employee), ballotId));
    report();
  }
  return Outcome::Recorded;
}

}  // namespace

std::string withVoter(std::string_view voterList, std::string_view employee) {
  return voterList.empty() ? std::string(employee) : std::string(voterList) + "," + std::string(employee);
}

bool hasVoted(std::string_view voterList, std::string_view employee) {
  for (const std::string& entry : text::split(voterList, ","))
    if (entry == employee) return true;
  return false;
}

void castVote(BallotPane& pane) {
  report();
  const CallContext& context = callContext();
  toolkit::Grid& grid = pane.选项高级表格;

  std::vector<int> ticked;
  for (int row = 1; row < grid.rowCount(); ++row)
    if (grid.isChecked(row, kTickColumn)) ticked.push_back(row);
  if (ticked.empty()) {
    message("001_077_00007");
    report();
    return;
  }
  if (pane.投票方式透明标签.caption() == "单选" && ticked.size() > 1) {
    message("001_077_00008");
    report();
    for (int row = 1; row < grid.rowCount(); ++row) grid.setChecked(row, kTickColumn, false);
    return;
  }

  const std::int32_t ballotId = context.currentBallotId;
  store::RecordSet ballot(host::外部接口_多项查询(context.mysql, store::ballotById(ballotId)));
  report();
  if (!ballot.usable()) return;
  const std::string repeatRule = ballot.text("可否重复投票");
  const text::OleDate closing = ballot.dateTime("结束时间");
  ballot.release();

  if (!ballotIsOpen(text::toDateTime(host::外部接口_取服务器时间(context.mysql)), closing)) {
    message("001_077_00015");
    return;
  }

  switch (recordVote(grid, ticked, ballotId, repeatRule == "不重复")) {
    case Outcome::Stopped:
      return;
    case Outcome::AlreadyVoted:
      message("001_077_00009");
      report();
      return;
    case Outcome::Recorded:
      break;
  }
  message("001_077_00010");
  report();
}

}  // namespace vote::manager
