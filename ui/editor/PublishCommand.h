// Publishing a new ballot from the editor: the checks, the ballot row, its options and its
// voter row, the notification of the addressed employees.
#pragma once

#include "ui/editor/EditorForm.h"

namespace vote::editor {

// Stops at the first failed check or write with its host message; what was written before
// stays. After a success the recipients are cleared, boxes included.
void publishBallot(EditorForm& form);

}  // namespace vote::editor
