// The vote command: records the ticked options of the shown ballot for the employee.
#pragma once

#include "ui/manager/BallotPane.h"

namespace vote::manager {

void castVote(BallotPane& pane);

}  // namespace vote::manager
