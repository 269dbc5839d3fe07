// The view command of the manager window: checks the view right, reads whether the ballot is
// named and opens VoteTallyWindow beside the manager without waiting for it.
#pragma once

#include <cstdint>

#include "toolkit/Window.h"

namespace vote::tally {

// ballotId: the value of the ballot list's selected entry, 0 when none is selected.
void runViewCommand(toolkit::Window& manager, std::int32_t ballotId);

}  // namespace vote::tally
