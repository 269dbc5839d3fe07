#include "ui/manager/BallotList.h"

namespace vote {

void refreshLatestVoteTable(VoteHandle, const std::string&, VoteHandle) {}

}  // namespace vote
