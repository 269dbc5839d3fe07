// Choosing the addressed departments and employees through the host's chooser, and showing
// their names in the two read-only recipient boxes.
#pragma once

#include "toolkit/EditBox.h"
#include "ui/CallContext.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/EditorForm.h"

namespace vote::editor {

// Fills the box with the names of the state's department ids or with the state's employee
// names. A failed department-name lookup leaves the box empty.
void ShowRecipientNames(toolkit::EditBox& box, RecipientNames kind);

// Appends the name and the personnel_file id of every employee of state.staffNumbers to
// staffNames and staffIdsText; false at the first employee whose query fails.
bool lookUpEmployees(EditorState& state);

// The department chooser: its answer replaces the chosen departments and their stored codes.
// A failed code lookup ends the choice and keeps the former one.
void chooseDepartments(EditorForm& form);
// The employee chooser: its answer replaces the stored employee list. A failed employee lookup
// ends the choice with the box as it was.
void chooseEmployees(EditorForm& form);

}  // namespace vote::editor
