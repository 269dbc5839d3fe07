// The selected ballot's details in the right pane, and the two handlers that keep the ticks
// of the options grid consistent.
#pragma once

#include "ui/manager/BallotPane.h"

namespace vote::manager {

// Shows the ballot of the selected entry and records it as the current ballot id.
void showBallotDetails(BallotPane& pane);
// After the user changed a cell: on a single-choice ballot only the current row keeps its tick.
void untickOtherOptions(BallotPane& pane);
// After the current cell moved: input is allowed in the tick column only.
void lockToTickColumn(toolkit::Grid& grid);

}  // namespace vote::manager
