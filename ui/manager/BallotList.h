// The ballots that concern an employee: the manager's list and the host's latest-vote table.
#pragma once

#include <string>

#include "host/Boundary.h"
#include "text/DateTime.h"

namespace toolkit {
class ListView;
}

namespace vote::manager {

// Fills the list from an empty start with the ballots addressed to the employee of the call
// context, to the employee's department or initiated by the employee, each marked "有效" or
// "无效"; in "刷新" mode it then selects the latest ballot, or the first entry.
void loadBallotList(toolkit::ListView& list);

// The department code of an employee; a failed lookup answers "{wrong}", which matches no
// department list.
std::string departmentOf(VoteHandle mysql, const std::string& employee);

// Hands the host the latest-vote query for the employee; uses its arguments alone.
void refreshLatestVoteTable(VoteHandle mysql, const std::string& employee, VoteHandle table);

// Whether a ballot closing at closingTime is still open at serverTime: dates only, so it
// stays open through its whole closing day; a server time that could not be read (kNoDate)
// counts as closed. The ballot list and the vote both decide by it.
bool ballotIsOpen(text::OleDate serverTime, text::OleDate closingTime);

}  // namespace vote::manager
