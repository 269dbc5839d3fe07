// The tool bar commands of the manager window that have no window of their own: initiating
// and editing a ballot through the modal editor, deleting the selected ballot, help and about.
#pragma once

#include "toolkit/Window.h"
#include "ui/manager/BallotPane.h"

namespace vote::manager {

// Opens the editor for a new ballot, then reloads the list and selects the same row again.
void initiateBallot(toolkit::Window& manager, BallotPane& pane);
// The same for the selected ballot; nothing when no ballot is selected.
void editBallot(toolkit::Window& manager, BallotPane& pane);
// Deletes the selected ballot with its options and voter row once the user confirms.
void deleteBallot(BallotPane& pane);
void showHelp(toolkit::Window& manager);
void showAbout(toolkit::Window& manager);

// Refills the list and selects the entry at index again (none when it is past the end); the
// details are then shown once, for the entry selected, and not for the entries in between.
void reloadBallotList(toolkit::ListView& list, int index);

}  // namespace vote::manager
