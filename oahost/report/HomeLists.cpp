/*
 * Sorts an employee's listed ballots into those still to vote on and those voted on, and cuts
 * stored times to the minute for display. myBallots asks hasVoted first and openOn second, so an
 * unvoted ballot that is not open lands in neither list.
 */
#include "oahost/report/HomeLists.h"

namespace oahost::report {

namespace {

// The module compares dates in days with this tolerance.
constexpr double kTolerance = 0.0000001;

}  // namespace

bool openOn(const BallotFacts& ballot, text::OleDate today) {
  // The time of day is dropped, so a ballot opening at 09:30 already counts as open at 08:00 that
  // day: the difference is 0, which lies above -kTolerance.
  const text::OleDate day = text::datePart(today);
  const text::OleDate opening = text::datePart(text::toDateTime(ballot.opening));
  const text::OleDate closing = text::datePart(text::toDateTime(ballot.closing));
  return text::daysBetween(opening, day) > -kTolerance && text::daysBetween(day, closing) > -kTolerance;
}

MyBallots myBallots(const std::vector<BallotFacts>& visible, const std::string& employee, text::OleDate today) {
  MyBallots mine;
  for (const BallotFacts& ballot : visible) {
    if (hasVoted(ballot.ballotVoters, employee))
      mine.voted.push_back(ballot);
    else if (openOn(ballot, today))
      mine.needsMyVote.push_back(ballot);
  }
  return mine;
}

std::string toMinute(const std::string& stored) {
  if (text::toDateTime(stored) == text::kNoDate) return stored;
  return text::formatDateTime(text::toDateTime(stored)).substr(0, 16);
}

}  // namespace oahost::report
