// The vote command: records the ticked options of the shown ballot for the employee.
#pragma once

#include <string>
#include <string_view>

#include "ui/manager/BallotPane.h"

namespace vote::manager {

void castVote(BallotPane& pane);

// A voter list with one more vote: the number alone for an empty list, else list "," number.
std::string withVoter(std::string_view voterList, std::string_view employee);
// Whether the employee's number is a whole entry of the voter list.
bool hasVoted(std::string_view voterList, std::string_view employee);

}  // namespace vote::manager
