/*
 * Opens the host's chooser, turns its answer into the recipient items of the editor state and
 * shows the names. A department answer holds row ids, from which the stored codes are looked up;
 * an employee answer holds employee numbers, from which names and ids are looked up. The ids feed
 * the chooser when it is opened again, while the codes and numbers are what the ballot stores.
 * Loading a stored ballot uses the same employee lookup and name display.
 */
#include "ui/editor/RecipientChoosers.h"

#include <string>
#include <vector>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/RecipientLists.h"

namespace vote::editor {

namespace {

// The host's chooser in the given mode, opened with the current selection; its answer.
std::string runChooser(std::string_view location, const std::string& selection, std::string_view mode,
                       bool departments) {
  reportLocation(location);
  const CallContext& context = callContext();
  return host::外部接口_添加人员(context.mysql, selection, context.employee, mode, departments);
}

}  // namespace

void ShowRecipientNames(toolkit::EditBox& box, RecipientNames kind) {
  reportLocation(kLocationShowNames);
  EditorState& state = callContext().editor;
  if (kind == RecipientNames::Departments) {
    box.setText({});
    std::vector<std::string> names;
    for (const std::string& id : state.deptIds) {
      const std::string name =
          host::外部接口_单项查询(callContext().mysql, store::departmentNameFromRowId(id), store::column::类别名称);
      if (name == host::kWrong) return;
      names.push_back(name);
    }
    // The names gather in a local list first, so the state's shown names keep their former value
    // when a lookup fails.
    state.shownNames = names;
    box.setText(shownNames(names));
  } else if (kind == RecipientNames::Employees) {
    box.setText({});
    state.shownNames = text::split(state.staffNames, kListSeparator);
    box.setText(shownNames(state.shownNames));
  }
}

// This only appends, so the caller must reset both texts first or names and ids would pile up from
// one choice to the next.
bool lookUpEmployees(EditorState& state) {
  for (const std::string& number : state.staffNumbers) {
    // The stored list is enclosed in commas, so splitting it can give blank entries.
    if (number.empty()) continue;
    store::RecordSet employee(host::外部接口_多项查询(callContext().mysql, store::employeeByNumber(number)));
    if (!employee.usable()) return false;
    state.staffNames += employee.text(store::column::姓名) + std::string(kListSeparator);
    state.staffIdsText += employee.text(store::column::id) + std::string(kListSeparator);
    employee.release();
  }
  return true;
}

void chooseDepartments(EditorForm& form) {
  const CallContext& context = callContext();
  EditorState& state = callContext().editor;
  const std::string answer = runChooser(kLocationChooseDepartments, state.deptChooserText, kChooseDepartments, true);
  const std::vector<std::string> ids = departmentIdsFromAnswer(answer);
  // Codes A1 and B2 become ",A1,B2,": one comma in front, then one after each code.
  std::string codes(kListSeparator);
  for (const std::string& id : ids) {
    const std::string code =
        host::外部接口_单项查询(context.mysql, store::departmentCodeFromRowId(id), store::column::类别编号);
    if (code == host::kWrong) return;
    // An id without a department row adds no empty entry, which would match every employee
    // without a department.
    if (code.empty()) continue;
    codes += code;
    codes += kListSeparator;
  }
  // These three items describe the same departments, so they change together, after the last
  // lookup that can end the choice.
  state.deptChooserText = answer;
  state.deptIds = ids;
  state.deptListText = codes;
  ShowRecipientNames(form.编辑框_接收部门, RecipientNames::Departments);
}

void chooseEmployees(EditorForm& form) {
  EditorState& state = callContext().editor;
  // The chooser is given ids but answers with numbers, which is why the ids are looked up anew
  // below.
  const std::string answer = runChooser(kLocationChooseEmployees, state.staffIdsText, kChooseEmployees, false);
  state.staffListText = staffListFromAnswer(answer);
  state.staffNumbers = text::split(state.staffListText, kListSeparator);
  state.staffNames = std::string(kListSeparator);
  state.staffIdsText.clear();
  if (!lookUpEmployees(state)) return;
  ShowRecipientNames(form.编辑框_接收职工, RecipientNames::Employees);
}

}  // namespace vote::editor
