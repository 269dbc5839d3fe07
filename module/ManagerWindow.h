// Opening VoteManagerWindow for an export whose gate has passed: the window itself where the
// toolkit has windows, a message box where the windows are not built yet.
#pragma once

namespace vote {

// Runs the window modally and returns when it has closed.
void openManagerWindow();

}  // namespace vote
