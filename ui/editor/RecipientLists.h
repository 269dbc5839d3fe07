// The recipient items of the editor state and the forms they are stored and shown in. The
// lists enclose every entry in commas so that the ballot list finds whole entries only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "ui/CallContext.h"

namespace vote::editor {

// Empties every recipient item of the state: texts and lists alike.
void ClearRecipients(EditorState& state);

// The department chooser's answer split into row ids; an empty answer is no department.
std::vector<std::string> departmentIdsFromAnswer(std::string_view answer);
// The employee chooser's answer as stored: a comma put in front and behind where missing.
std::string staffListFromAnswer(std::string_view answer);
// A recipient box's text: every non-empty name followed by "；".
std::string shownNames(const std::vector<std::string>& names);

// The employees to notify: the members of the addressed departments, then the addressed
// employees, each once, joined by "," with nothing before the first or after the last.
std::string notifyRecipients(const std::vector<std::string>& departmentMembers, std::string_view staffListText);
// notifyRecipients over the state's lists, the departments expanded through the host; a
// department whose query fails adds nobody.
std::string CollectNotifyRecipients(const EditorState& state);

}  // namespace vote::editor
