#include "ui/editor/PublishCommand.h"

#include <string>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/editor/BallotTexts.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/OptionsGrid.h"
#include "ui/editor/RecipientLists.h"

namespace vote::editor {

namespace {

// The options of the grid, each with its number; false after the failed insert's message.
bool insertOptions(toolkit::Grid& grid, std::int32_t ballotId) {
  for (int row = 1; row <= optionRowCount(grid); ++row) {
    const std::string option = grid.cellText(row, kOptionColumn);
    if (option.empty()) continue;
    const std::int32_t number = text::toInteger(grid.cellText(row, kNumberColumn));
    if (!executeOrShow(store::newOptionAtPublishing(option, ballotId, number), kMessageInsertFailed)) return false;
  }
  return true;
}

}  // namespace

void publishBallot(EditorForm& form) {
  reportLocation(kLocationPublish);
  const CallContext& context = callContext();
  EditorState& state = callContext().editor;
  if (!datesAndTitleAccepted(form)) return;
  if (form.编辑框_接收部门.text().empty() && form.编辑框_接收职工.text().empty()) {
    host::外部接口_信息框(context.mysql, kMessageNoRecipients);
    return;
  }
  // The new ballot is found again by its initiator and this time, to the millisecond.
  const std::string publishingTime = host::外部接口_取格式时间(text::localNow(), kTimeFormat);
  toolkit::Grid& grid = form.选项高级表格;
  removeBlankOptions(grid, state, false);
  RenumberOptions(grid);
  reportLocation(kLocationPublish);
  if (optionRowCount(grid) == 0) {
    host::外部接口_信息框(context.mysql, kMessageNoOptions);
    return;
  }

  const store::NewBallot ballot{form.投票标题编辑框.text(), publishedContent(form.投票内容编辑框.text()),
                                context.employee,           publishingTime,
                                form.choiceType(),          form.namedFlag(),
                                state.deptListText,         state.staffListText,
                                form.repeatFlag(),          form.startTimeText(),
                                form.endTimeText()};
  if (!executeOrShow(store::newBallot(ballot), kMessageInsertFailed)) return;
  const std::string idText = host::外部接口_单项查询(
      context.mysql, store::idOfBallotJustInserted(context.employee, publishingTime), store::column::id);
  // No row found is as much a failure as a failed query: nothing may be stored under id 0.
  if (idText == host::kWrong || text::trim(idText).empty()) return;
  const std::int32_t ballotId = text::toInteger(idText);

  if (!insertOptions(grid, ballotId)) return;
  if (!executeOrShow(store::voterRow(ballotId), kMessageWriteFailed)) return;
  host::外部接口_通知(context.mysql, context.employee, CollectNotifyRecipients(state), form.投票标题编辑框.text(),
                      form.投票内容编辑框.text(), kModuleNumber, context.menu, ballotId);
  host::外部接口_信息框(context.mysql, kMessagePublished);
  ClearRecipients(state);
  // The boxes go with the items, so a second publish stops at the recipient check.
  form.编辑框_接收部门.setText({});
  form.编辑框_接收职工.setText({});
}

}  // namespace vote::editor
