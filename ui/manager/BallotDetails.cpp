/*
 * Fills the right pane from the ballot and option records of the selected list entry, and keeps
 * the ticks of the options grid in line with the ballot's voting type. The ballot record is read
 * first and decides whether anything is shown; the options follow in a second query under the same
 * id. The id shown is kept in the call context, where 0 stands for no ballot.
 */
#include "ui/manager/BallotDetails.h"

#include <string>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/OptionRows.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

// A stored time is the date, a blank and the time; the label shows the date. A time without a
// blank leaves the label as it was.
void showDate(toolkit::Label& label, const std::string& storedTime) {
  // "2024-05-10 08:30:00" gives two parts and the caption "2024-05-10".
  const std::vector<std::string> parts = text::split(storedTime, " ", 2);
  if (parts.size() == 2) label.setCaption(parts[0]);
}

// The content is followed by "#" and the edit log; the box shows both without the "#".
void showContent(toolkit::EditBox& box, const std::string& stored) {
  // "Text#log" is shown as "Textlog"; content without "#" is a single part and is shown as it is.
  const std::vector<std::string> parts = text::split(stored, "#", 2);
  box.setText(parts.size() == 2 ? parts[0] + parts[1] : parts[0]);
}

// Nothing of the ballot shown before stays: a vote must not go to a ballot the person did not
// select while the list highlights another.
void emptyPane(BallotPane& pane) {
  for (toolkit::TransparentLabel* label : {&pane.投票方式透明标签, &pane.可否重复投票透明标签, &pane.是否记名透明标签,
                                           &pane.起始时间透明标签, &pane.结束时间透明标签, &pane.投票发起人透明标签})
    label->setCaption(std::string());
  pane.投票内容编辑框.setText(std::string());
  // Row 0 is the header, so a count of 1 leaves no option to tick.
  pane.选项高级表格.setRowCount(1);
  callContext().currentBallotId = 0;
}

}  // namespace

void showBallotDetails(BallotPane& pane) {
  reportLocation(kLocationDetails);
  const CallContext& context = callContext();
  const std::int32_t id = pane.selectedBallotId();
  store::RecordSet ballot(host::外部接口_多项查询(context.mysql, store::ballotById(id)));
  reportLocation(kLocationDetails);
  if (!ballot.usable()) {
    emptyPane(pane);
    return;
  }
  // Set only once the record has proved usable, so the context never names a ballot that failed to
  // load here.
  callContext().currentBallotId = id;

  // The columns are copied into strings first, because the record set is released before the pane
  // is filled and the next queries run.
  const std::string type = ballot.text(store::column::投票类型);
  const std::string content = ballot.text(store::column::投票内容);
  const std::string initiator = ballot.text(store::column::投票发起人);
  const std::string repeat = ballot.text(store::column::可否重复投票);
  const std::string named = ballot.text(store::column::是否记名);
  const std::string opening = ballot.text(store::column::起始时间);
  const std::string closing = ballot.text(store::column::结束时间);
  ballot.release();

  pane.投票方式透明标签.setCaption(type);
  pane.可否重复投票透明标签.setCaption(repeat);
  pane.是否记名透明标签.setCaption(named);
  showDate(pane.起始时间透明标签, opening);
  showDate(pane.结束时间透明标签, closing);
  showContent(pane.投票内容编辑框, content);
  // A ballot without an initiator skips the host's user lookup and clears the label.
  pane.投票发起人透明标签.setCaption(initiator.empty() ? std::string()
                                                       : host::外部接口_取登陆用户(context.mysql, initiator));

  toolkit::Grid& grid = pane.选项高级表格;
  // Cut back to the header before the query, so a failed option query leaves no options of the
  // previous ballot behind.
  grid.setRowCount(1);
  store::RecordSet options(host::外部接口_多项查询(context.mysql, store::optionsOfBallot(id)));
  reportLocation(kLocationDetails);
  if (!options.usable()) return;
  const std::vector<store::OptionRow> rows = store::optionRowsInNumberOrder(options);
  options.release();
  // One row more than there are options: three options need four rows, and grid row 1 takes
  // rows[0].
  grid.setRowCount(static_cast<int>(rows.size()) + 1);
  for (int row = 1; row <= static_cast<int>(rows.size()); ++row) {
    grid.setCellText(row, kVoteNumberColumn, rows[row - 1].numberText);
    grid.setCellText(row, kVoteOptionColumn, rows[row - 1].text);
    grid.setChecked(row, kTickColumn, false);
  }
}

void untickOtherOptions(BallotPane& pane) {
  reportLocation(kLocationUntick);
  const std::string type =
      host::外部接口_单项查询(callContext().mysql, store::ballotById(pane.selectedBallotId()), store::column::投票类型);
  reportLocation(kLocationUntick);
  // When the lookup fails the type is unknown, so the ticks stay as they are, just as on a ballot
  // that is not single-choice.
  if (type == host::kWrong || type != kSingle) return;
  toolkit::Grid& grid = pane.选项高级表格;
  // Starts below the header. With four rows and row 2 current, rows 1 and 3 lose their ticks; row
  // 2 keeps whatever state the user gave it.
  for (int row = 1; row < grid.rowCount(); ++row)
    if (row != grid.currentRow()) grid.setChecked(row, kTickColumn, false);
}

void lockToTickColumn(toolkit::Grid& grid) {
  reportLocation(kLocationTickLock);
  // The switch applies to the whole grid, so it has to be set again whenever the current cell
  // moves.
  grid.setEditable(grid.currentColumn() == kTickColumn);
}

}  // namespace vote::manager
