#include "ui/editor/RecipientLists.h"

#include <unordered_set>

#include "host/Host.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/Text.h"
#include "ui/editor/EditorConstants.h"

namespace vote::editor {

void ClearRecipients(EditorState& state) {
  state.deptChooserText.clear();
  state.deptIds.clear();
  state.deptListText.clear();
  state.staffListText.clear();
  state.staffNumbers.clear();
  state.staffNames.clear();
  state.staffIdsText.clear();
}

std::vector<std::string> departmentIdsFromAnswer(std::string_view answer) {
  if (answer.empty()) return {};
  return text::split(answer, kListSeparator);
}

std::string staffListFromAnswer(std::string_view answer) {
  // Built by appending: GCC 12's -Wrestrict misreads an insert at the front under -O2.
  std::string list;
  if (answer.empty() || answer.front() != ',') list += kListSeparator;
  list += answer;
  if (list.back() != ',') list += kListSeparator;
  return list;
}

std::string shownNames(const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    shown += name;
    shown += kShownNameEnd;
  }
  return shown;
}

std::string notifyRecipients(const std::vector<std::string>& departmentMembers, std::string_view staffListText) {
  std::string list(kListSeparator);
  // The entries between the list's commas: a whole department's members are looked up here
  // instead of searched for in the growing text.
  std::unordered_set<std::string> entries;
  const auto addOnce = [&list, &entries](const std::string& number) {
    if (number.empty()) return;
    const bool plain = number.find(',') == std::string::npos;
    // A number holding a comma spans several entries: only the text can tell.
    if (plain ? entries.count(number) > 0 : text::contains(list, "," + number + ",")) return;
    list += number;
    list += kListSeparator;
    if (plain) {
      entries.insert(number);
    } else {
      for (std::string& entry : text::split(number, kListSeparator)) entries.insert(std::move(entry));
    }
  };
  for (const std::string& member : departmentMembers) addOnce(member);
  for (const std::string& number : text::split(staffListText, kListSeparator)) addOnce(number);
  // Without its leading and trailing comma; a list of nobody is the empty text.
  return list.size() < 2 ? std::string() : list.substr(1, list.size() - 2);
}

std::string CollectNotifyRecipients(const EditorState& state) {
  const VoteHandle mysql = callContext().mysql;
  std::vector<std::string> members;
  for (const std::string& code : text::split(state.deptListText, kListSeparator)) {
    if (code.empty()) continue;
    store::RecordSet employees(host::外部接口_多项查询(mysql, store::employeesOfDepartment(code)));
    if (!employees.usable()) continue;
    const std::int32_t rows = employees.rowCount();
    for (std::int32_t row = 0; row < rows; ++row, employees.next()) members.push_back(employees.text("员工编号"));
    employees.release();
  }
  return notifyRecipients(members, state.staffListText);
}

}  // namespace vote::editor
