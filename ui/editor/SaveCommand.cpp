#include "ui/editor/SaveCommand.h"

#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/OptionRows.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "ui/CallContext.h"
#include "ui/editor/BallotTexts.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/OptionsGrid.h"

namespace vote::editor {

namespace {

// What the save needs of the stored ballot row; nullopt when the query failed (the host has
// reported it), an empty row when the ballot is gone.
struct StoredBallot {
  bool exists = false;
  std::string content;
  std::string named;
};

std::optional<StoredBallot> storedBallot(std::int32_t ballotId) {
  store::RecordSet ballot(host::外部接口_多项查询(callContext().mysql, store::ballotById(ballotId)));
  if (!ballot.usable()) return std::nullopt;
  StoredBallot stored;
  stored.exists = ballot.rowCount() > 0;
  stored.content = ballot.text(store::column::投票内容);
  stored.named = ballot.text(store::column::是否记名);
  return stored;
}

std::optional<std::vector<store::OptionRow>> storedOptions(std::int32_t ballotId) {
  store::RecordSet options(host::外部接口_多项查询(callContext().mysql, store::optionsOfBallot(ballotId)));
  if (!options.usable()) return std::nullopt;
  return store::optionRowsInNumberOrder(options);
}

bool hasUnknownIds(const EditorState& state) {
  for (const auto* ids : {&state.optionIds, &state.removedOptionIds})
    for (std::int32_t id : *ids)
      if (isUnknownOptionId(id)) return true;
  return false;
}

// Each unknown entry takes the id of the stored row with its number that the editor does not
// hold yet, the newest first. An entry no row answers for becomes 0: its row is inserted anew,
// or, when it was removed, there is nothing to delete.
void resolveUnknownIds(EditorState& state, const std::vector<store::OptionRow>& rows) {
  std::set<std::int32_t> held;
  for (const auto* ids : {&state.optionIds, &state.removedOptionIds})
    for (std::int32_t id : *ids)
      if (id > 0) held.insert(id);
  const auto claim = [&](std::int32_t number) {
    for (auto row = rows.rbegin(); row != rows.rend(); ++row)
      if (row->number == number && held.insert(row->id).second) return row->id;
    return std::int32_t{0};
  };
  for (auto* ids : {&state.optionIds, &state.removedOptionIds})
    for (std::int32_t& id : *ids)
      if (isUnknownOptionId(id)) id = claim(unknownOptionNumber(id));
}

// Whether anyone voted on the ballot, in one of its options or in its voter row; nullopt when
// the voter row cannot be read.
std::optional<bool> hasVotes(std::int32_t ballotId, const std::vector<store::OptionRow>& options) {
  for (const store::OptionRow& option : options)
    if (!option.voters.empty()) return true;
  const std::string voters =
      host::外部接口_单项查询(callContext().mysql, store::ballotVoters(ballotId), store::column::投票人);
  if (voters == host::kWrong) return std::nullopt;
  return !voters.empty();
}

// Every option row by its id: 0 inserts, any other id updates; then the removed rows go. An
// inserted row's id is unknown until it is read back.
bool writeOptions(toolkit::Grid& grid, EditorState& state, std::int32_t ballotId) {
  for (std::size_t k = 0; k < state.optionIds.size(); ++k) {
    const int row = static_cast<int>(k) + 1;
    const std::string option = grid.cellText(row, kOptionColumn);
    const std::int32_t number = text::toInteger(grid.cellText(row, kNumberColumn));
    const std::int32_t id = state.optionIds[k];
    const std::string sql =
        id == 0 ? store::newOptionWhenSaving(option, ballotId, number) : store::editedOption(option, number, id);
    if (!executeOrShow(sql, kMessageOptionSaveFailed)) return false;
    // Written: a second save must update this row, not insert it again.
    if (id == 0) state.optionIds[k] = unknownOptionId(number);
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

  const std::int32_t ballotId = form.editedBallotId();
  const std::optional<StoredBallot> stored = storedBallot(ballotId);
  if (!stored) return;
  // Deleted meanwhile: an update of the missing row would succeed and its options be orphans.
  if (!stored->exists) {
    host::外部接口_信息框(context.mysql, kMessageWriteFailed);
    return;
  }
  // Votes carry employee numbers, so an anonymous ballot with votes made named would show
  // who voted. Only a stored "记名" counts as named, as the tally reads it.
  const bool naming = stored->named != kNamed && named == kNamed;
  if (naming || hasUnknownIds(state)) {
    const std::optional<std::vector<store::OptionRow>> options = storedOptions(ballotId);
    if (!options) return;
    if (naming) {
      const std::optional<bool> voted = hasVotes(ballotId, *options);
      if (!voted) return;
      if (*voted) {
        host::外部接口_信息框(context.mysql, kMessageAnonymousVoted);
        return;
      }
    }
    resolveUnknownIds(state, *options);
  }

  const std::string content =
      savedContent(form.投票内容编辑框.text(), stored->content,
                   host::外部接口_取登陆用户(context.mysql, context.employee), logTimeText(text::localNow()));
  const store::EditedBallot ballot{
      ballotId, form.投票标题编辑框.text(), content,           type, named, state.deptListText, state.staffListText,
      repeat,   form.startTimeText(),       form.endTimeText()};
  if (!executeOrShow(store::editedBallot(ballot), kMessageWriteFailed)) return;
  if (!writeOptions(grid, state, ballotId)) return;
  // One read gives the inserted rows their ids; when it fails they stay unknown and the next
  // save reads them before it writes.
  if (hasUnknownIds(state))
    if (const std::optional<std::vector<store::OptionRow>> options = storedOptions(ballotId))
      resolveUnknownIds(state, *options);
  host::外部接口_信息框(context.mysql, kMessageSaved);
}

}  // namespace vote::editor
