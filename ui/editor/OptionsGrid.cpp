/*
 * Keeps the grid's option rows and the ids in the editor state in step. Row 0 is the header, so
 * option row k belongs to index k - 1 of the ids, and a tracked insert or deletion must change
 * both sides. Ids of deleted rows gather in the removed ids, from which saving deletes the stored
 * options. removeBlankOptions leaves gaps in the numbers, so its callers renumber afterwards.
 */
#include "ui/editor/OptionsGrid.h"

#include <algorithm>
#include <string>

#include "ui/editor/BallotTexts.h"
#include "ui/editor/EditorConstants.h"

namespace vote::editor {

namespace {

// Moves the id of option row `row` from the row ids to the removed ids.
void moveIdToRemoved(EditorState& state, int row) {
  const auto index = static_cast<std::size_t>(row - 1);
  // Row 0 is caught here too: its index -1 wraps to a huge unsigned value.
  if (index >= state.optionIds.size()) return;
  state.removedOptionIds.push_back(state.optionIds[index]);
  state.optionIds.erase(state.optionIds.begin() + static_cast<std::ptrdiff_t>(index));
}

}  // namespace

int optionRowCount(const toolkit::Grid& grid) { return grid.rowCount() - 1; }

void RenumberOptions(toolkit::Grid& grid) {
  reportLocation(kLocationRenumber);
  for (int row = 1; row <= optionRowCount(grid); ++row) grid.setCellText(row, kNumberColumn, std::to_string(row));
}

void addOptionRow(toolkit::Grid& grid, EditorState& state, bool trackIds) {
  reportLocation(kLocationAddOption);
  const int cursor = grid.currentRow() < 0 ? 0 : grid.currentRow();
  const int row = cursor + 1;
  grid.insertRow(row);
  RenumberOptions(grid);
  // The new row may lie below the visible rows: bring it into sight for typing.
  grid.scrollToRow(row);
  if (!trackIds) return;
  // Clamped to the end of the ids: row 5 with only two ids goes to index 2.
  const auto index = std::min(static_cast<std::size_t>(row - 1), state.optionIds.size());
  state.optionIds.insert(state.optionIds.begin() + static_cast<std::ptrdiff_t>(index), 0);
}

void deleteOptionRow(toolkit::Grid& grid, EditorState& state, bool trackIds) {
  reportLocation(kLocationDeleteOption);
  const int row = grid.currentRow();
  if (row < 1 || row > optionRowCount(grid)) return;
  grid.deleteRow(row);
  RenumberOptions(grid);
  if (trackIds) moveIdToRemoved(state, row);
}

void removeBlankOptions(toolkit::Grid& grid, EditorState& state, bool trackIds) {
  // Rows below a deleted one move up, so each number must fit the grid at its turn: with 2 and 4
  // blank, deleting 4 first leaves 2 valid.
  for (int row : blankOptionDeletions(optionTexts(grid))) {
    if (trackIds) moveIdToRemoved(state, row);
    grid.deleteRow(row);
  }
}

std::vector<std::string> optionTexts(const toolkit::Grid& grid) {
  std::vector<std::string> texts;
  for (int row = 1; row <= optionRowCount(grid); ++row) texts.push_back(grid.cellText(row, kOptionColumn));
  return texts;
}

}  // namespace vote::editor
