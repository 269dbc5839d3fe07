// Saving an edited ballot: the checks, the rewritten ballot row with one more edit-log entry,
// and the options updated, inserted and deleted by their row ids.
#pragma once

#include "ui/editor/EditorForm.h"

namespace vote::editor {

// Stops at the first failed check or write with its host message; what was written before
// stays. A ballot deleted meanwhile, or an anonymous ballot with votes made named, is refused
// before anything is written. After a success no removed id is left, and the inserted rows
// carry the ids read back for them (or stay unknown until the next save reads them).
void saveBallot(EditorForm& form);

}  // namespace vote::editor
