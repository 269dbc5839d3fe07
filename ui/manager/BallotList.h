// The ballots that concern an employee: the manager's list and the host's latest-vote table.
#pragma once

#include <string>

#include "host/Boundary.h"

namespace vote {

// Hands the host the latest-vote query for the employee; uses its arguments alone.
void refreshLatestVoteTable(VoteHandle mysql, const std::string& employee, VoteHandle table);

}  // namespace vote
