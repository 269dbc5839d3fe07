// Saving an edited ballot: the checks, the rewritten ballot row with one more edit-log entry,
// and the options updated, inserted and deleted by their row ids.
#pragma once

#include "ui/editor/EditorForm.h"

namespace vote::editor {

// Stops at the first failed check or write with its host message; what was written before
// stays. After a success the inserted rows carry their new ids and no removed id is left.
void saveBallot(EditorForm& form);

}  // namespace vote::editor
