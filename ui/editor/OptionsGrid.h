// The options grid of the editor: rows are inserted below the cursor and deleted at it, the
// numbers always run 1, 2, 3 … from the top, and in edit mode each row keeps the id of its
// stored option (0 for a row added in the window).
#pragma once

#include <string>
#include <vector>

#include "toolkit/Grid.h"
#include "ui/CallContext.h"

namespace vote::editor {

// Column 0 of option row k receives k; nothing else changes.
void RenumberOptions(toolkit::Grid& grid);
// Inserts an empty row below the cursor row (below the header when the cursor is on it or
// there is none) and renumbers; with trackIds the new row's id is 0.
void addOptionRow(toolkit::Grid& grid, EditorState& state, bool trackIds);
// Deletes the option row at the cursor and renumbers; with trackIds its id moves to the
// removed ids. Nothing happens on the header row.
void deleteOptionRow(toolkit::Grid& grid, EditorState& state, bool trackIds);
// Deletes every blank option row; with trackIds each deleted row's id moves to the removed ids.
void removeBlankOptions(toolkit::Grid& grid, EditorState& state, bool trackIds);

// The option texts of rows 1 … n.
std::vector<std::string> optionTexts(const toolkit::Grid& grid);
// The number of option rows (the header not counted).
int optionRowCount(const toolkit::Grid& grid);

}  // namespace vote::editor
