#include "ui/editor/SaveCommand.h"

#include <string>

#include "host/Host.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/editor/BallotTexts.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/OptionsGrid.h"

namespace vote::editor {

namespace {

// The id the database gave the option just inserted; 0 when it cannot be read.
std::int32_t insertedOptionId() {
  const std::string id = host::外部接口_单项查询(callContext().mysql, store::lastInsertedId(), "id");
  return id == host::kWrong ? 0 : text::toInteger(id);
}

// Every option row by its id: 0 inserts (and takes the new id), any other id updates.
bool writeOptions(toolkit::Grid& grid, EditorState& state, std::int32_t ballotId) {
  for (std::size_t k = 0; k < state.optionIds.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    const std::string option = grid.cellText(row, kOptionColumn);
    const std::int32_t number = text::toInteger(grid.cellText(row, kNumberColumn));
    const std::int32_t id = state.optionIds[k];
    const std::string sql =
        id == 0 ? store::newOptionWhenSaving(option, ballotId, number) : store::editedOption(option, number, id);
    if (!executeOrShow(sql, kMessageOptionSaveFailed)) return false;
    // A second save must update this row, not insert it again.
    if (id == 0) state.optionIds[k] = insertedOptionId();
  }
  for (std::int32_t id : state.removedOptionIds) {
    if (id == 0) continue;
    if (!executeOrShow(store::removedOption(id), kMessageOptionSaveFailed)) return false;
  }
  state.removedOptionIds.clear();
  return true;
}

}  // namespace

void saveBallot(EditorForm& form) {
  reportLocation(kLocationSave);
  const CallContext& context = callContext();
  EditorState& state = callContext().editor;
  toolkit::Grid& grid = form.选项高级表格;
  if (!datesAndTitleAccepted(form)) return;
  if (optionRowCount(grid) == 0) {
    host::外部接口_信息框(context.mysql, kMessageNoOptions);
    return;
  }
  const std::string type = form.choiceType();
  const std::string named = form.namedFlag();
  const std::string repeat = form.repeatFlag();
  removeBlankOptions(grid, state, true);
  if (optionRowCount(grid) == 0) {
    host::外部接口_信息框(context.mysql, kMessageNoOptions);
    return;
  }
  RenumberOptions(grid);
  reportLocation(kLocationSave);

  const std::string stored =
      host::外部接口_单项查询(context.mysql, store::ballotById(form.editedBallotId()), "投票内容");
  if (stored == host::kWrong) return;
  const std::string content =
      savedContent(form.投票内容编辑框.text(), stored, host::外部接口_取登陆用户(context.mysql, context.employee),
                   logTimeText(text::localNow()));
  const store::EditedBallot ballot{form.editedBallotId(), form.投票标题编辑框.text(), content,
                                   type,                  named,
                                   state.deptListText,    state.staffListText,
                                   repeat,                form.startTimeText(),
                                   form.endTimeText()};
  if (!executeOrShow(store::editedBallot(ballot), kMessageWriteFailed)) return;
  if (!writeOptions(grid, state, form.editedBallotId())) return;
  host::外部接口_信息框(context.mysql, kMessageSaved);
}

}  // namespace vote::editor
