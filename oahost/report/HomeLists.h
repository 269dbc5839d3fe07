// The home page's lists, widget-free: of the ballots the module lists for an employee, those
// open today (started, not closed) that still need the employee's vote, and those the employee
// has voted on.
#pragma once

#include <string>
#include <vector>

#include "oahost/report/BallotResult.h"
#include "text/DateTime.h"

namespace oahost::report {

// Started on or before today and closing today or later, dates only, as the module's list
// decides validity; a date that cannot be read counts as long past.
bool openOn(const BallotFacts& ballot, text::OleDate today);

struct MyBallots {
  std::vector<BallotFacts> needsMyVote;  // open today, not voted on
  std::vector<BallotFacts> voted;        // voted on, open or not
};
MyBallots myBallots(const std::vector<BallotFacts>& visible, const std::string& employee, text::OleDate today);

// "2026-12-25 09:30": a stored time to the minute; a text that is not a time is shown as it is.
std::string toMinute(const std::string& stored);

}  // namespace oahost::report
