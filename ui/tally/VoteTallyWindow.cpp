/*
 * Builds a read-only grid with one row per option of a ballot. openBeside creates and places the
 * window; its created handler then sets up the columns and the header before adding rows beneath
 * them. Each option's voter list gives the vote count and, if the call context marks the ballot as
 * named, the names too.
 */
#include "ui/tally/VoteTallyWindow.h"

#include <string>
#include <vector>

#include "host/Host.h"
#include "host/Skin.h"
#include "store/OptionRows.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"
#include "ui/Constants.h"
#include "ui/tally/TallyConstants.h"

namespace vote {

using namespace tally;

namespace {

// The employee numbers of a voter list, one per vote; the empty list is nobody.
std::vector<std::string> votesOf(const std::string& voterList) {
  // Guarantees a count of 0 for an option without voters, whatever split makes of empty text.
  if (voterList.empty()) return {};
  return text::split(voterList, kVoterSeparator);
}

// Makes one host lookup per vote and keeps the list's order, so a number listed twice is named
// twice.
std::string namesOf(const std::vector<std::string>& voters) {
  const CallContext& context = callContext();
  std::string names;
  for (std::size_t i = 0; i < voters.size(); ++i) {
    if (i > 0) names += kNameSeparator;
    names += host::外部接口_取登陆用户(context.mysql, voters[i]);
  }
  return names;
}

}  // namespace

VoteTallyWindow::VoteTallyWindow(std::int32_t ballotId)
    : ballotId_(ballotId),
      window_("VoteTallyWindow", {0, 0, kDesignWidth, kDesignHeight}, std::string(kCaption)),
      查看投票高级表格(window_.create<toolkit::Grid>("查看投票高级表格", {8, 8, 498, 341})) {
  // Capturing this is sound because the class cannot be copied or moved, so its address stays
  // fixed.
  window_.onCreated = [this] { on_VoteTallyWindow_created(); };
}

void VoteTallyWindow::openBeside(std::int32_t ballotId, const toolkit::Rect& near) {
  auto tally = std::make_shared<VoteTallyWindow>(ballotId);
  tally->window().move(near.left + kOffsetBeside, near.top + kOffsetBeside, kDesignWidth, kDesignHeight);
  tally->window().showModeless(tally);
}

void VoteTallyWindow::on_VoteTallyWindow_created() {
  CloseGuardOn(window_.handle());
  reportLocation(kLocationSetUp);
  window_.setBackgroundColour(host::外部接口_界面色_取背景颜色());
  reportLocation(kLocationSetUp);
  setUpColumns();
  fillOptionRows();
}

void VoteTallyWindow::setUpColumns() {
  toolkit::Grid& grid = 查看投票高级表格;
  grid.setColumnCount(kColumnCount);
  for (int column = 0; column < static_cast<int>(kFixedColumnWidths.size()); ++column)
    grid.setColumnWidth(column, kFixedColumnWidths[column]);
  // At the design width this gives 520 - 328 = 192; the fixed columns take 300, which leaves 28
  // unused.
  grid.setColumnWidth(kNamesColumn, window_.rect().width - kNamesColumnMargin);
  grid.setRowCount(1);
  for (int column = 0; column < kColumnCount; ++column) grid.setCellText(0, column, std::string(kHeaders[column]));
}

void VoteTallyWindow::fillOptionRows() {
  const CallContext& context = callContext();
  store::RecordSet options(host::外部接口_多项查询(context.mysql, store::optionsOfBallot(ballotId_)));
  // Without a record set the grid keeps its header row and the guard stays on until the view
  // command switches it off.
  if (!options.usable()) return;
  reportLocation(kLocationSetUp);
  toolkit::Grid& grid = 查看投票高级表格;
  const bool named = context.tallyNamedFlag == kNamed;
  for (const store::OptionRow& option : store::optionRowsInNumberOrder(options)) {
    // The row count is the index just past the last row: 1 with only the header, then 2, so
    // options keep their sorted order.
    const int row = grid.rowCount();
    grid.insertRow(row);
    grid.setCellText(row, kNumberColumn, option.numberText);
    grid.setCellText(row, kOptionColumn, option.text);
    const std::vector<std::string> votes = votesOf(option.voters);
    grid.setCellText(row, kCountColumn, std::to_string(votes.size()));
    // For an anonymous ballot the count still appears, but no name is looked up and the cell is
    // left unset.
    if (named) grid.setCellText(row, kNamesColumn, namesOf(votes));
  }
  // The window only displays: no cell takes input.
  grid.setRangeReadOnly(0, 0, grid.rowCount(), grid.columnCount(), true);
  options.release();
  CloseGuardOff(window_.handle());
}

}  // namespace vote
