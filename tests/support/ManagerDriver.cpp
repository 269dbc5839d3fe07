/*
 * Finds controls by name in the window it was given and works them through toolkit calls. Controls
 * are looked up afresh at each use, while the manager's ballot positions are cached and checked
 * before they are trusted. The free functions work on whatever windows are open, and copy grid
 * cells out as plain texts.
 */
#include "tests/support/ManagerDriver.h"

#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"

namespace vote::testing {

// The result of findAs is dereferenced unchecked, here and in the next two, so the window must
// hold the control.
toolkit::ListView& ManagerDriver::list() const { return *window_.findAs<toolkit::ListView>(kBallotList); }

toolkit::Grid& ManagerDriver::grid() const { return *window_.findAs<toolkit::Grid>(kOptionsGrid); }

toolkit::ToolBar& ManagerDriver::toolBar() const { return *window_.findAs<toolkit::ToolBar>(kToolBar); }

int ManagerDriver::entryOf(std::int32_t ballotId) {
  const toolkit::ListView& entries = list();
  auto known = entries_.find(ballotId);
  // A remembered position counts only if it is still inside the list and still holds this ballot;
  // an inserted or removed entry above it fails the test and leads to a full reread.
  if (known != entries_.end() && known->second < entries.entryCount() && entries.entryValue(known->second) == ballotId)
    return known->second;
  entries_.clear();
  // Read from the end so that the first of several equal ids wins: with values 7, 5, 7 the id 7 is
  // set to 2, then overwritten with 0.
  for (int i = entries.entryCount() - 1; i >= 0; --i) entries_[entries.entryValue(i)] = i;
  known = entries_.find(ballotId);
  return known == entries_.end() ? -1 : known->second;
}

int ManagerDriver::entryTitled(const std::string& title) const {
  const toolkit::ListView& entries = list();
  for (int i = 0; i < entries.entryCount(); ++i)
    if (entries.entryText(i, 0) == title) return i;
  return -1;
}

bool ManagerDriver::selectBallot(std::int32_t ballotId) {
  const int entry = entryOf(ballotId);
  if (entry < 0) return false;
  toolkit::ListView& entries = list();
  // An entry already selected is left alone, so no second selection is made on it.
  if (entries.selectedIndex() != entry) entries.select(entry);
  return true;
}

std::vector<std::string> ManagerDriver::titles() const {
  const toolkit::ListView& entries = list();
  std::vector<std::string> out;
  for (int i = 0; i < entries.entryCount(); ++i) out.push_back(entries.entryText(i, 0));
  return out;
}

void ManagerDriver::press(int button) const { toolBar().click(button); }

int ManagerDriver::buttonWithCaption(const std::string& caption) const {
  const toolkit::ToolBar& bar = toolBar();
  for (int i = 0; i < bar.buttonCount(); ++i)
    if (bar.buttonCaption(i) == caption) return i;
  return -1;
}

// The ticks stand in column 0 of the details grid.
void ManagerDriver::tick(int row, bool on) const { grid().userSetChecked(row, 0, on); }

void EditorDriver::setOptionTexts(const std::vector<std::string>& texts) const {
  toolkit::Grid& grid = options();
  // Row 0 is the header, so texts[0] goes to row 1; column 1 holds the option's text.
  for (std::size_t i = 0; i < texts.size(); ++i) grid.setCellText(static_cast<int>(i) + 1, 1, texts[i]);
}

bool EditorDriver::click(const std::string& button) const {
  auto* target = window_.findAs<toolkit::ImageButton>(button);
  if (target == nullptr) return false;
  target->click();
  return true;
}

void EditorDriver::chooseEmployees(const std::string& answer) const {
  // The answer must be in place before the click, because the click is what opens the chooser.
  oahost::testing::scriptChooserAnswer(answer);
  click(kAddEmployeesButton);
}

void EditorDriver::chooseDepartments(const std::string& answer) const {
  oahost::testing::scriptChooserAnswer(answer);
  click(kAddDepartmentsButton);
}

toolkit::Window* openWindow(const std::string& name) {
  for (toolkit::Window* window : toolkit::Window::openWindows())
    if (window->name() == name) return window;
  return nullptr;
}

Cells gridCells(const toolkit::Grid& grid) {
  Cells rows;
  // Starts at row 0, so data rows keep their grid numbers in the result.
  for (int r = 0; r < grid.rowCount(); ++r) {
    rows.emplace_back();
    for (int c = 0; c < grid.columnCount(); ++c) rows.back().push_back(grid.cellText(r, c));
  }
  return rows;
}

Cells tallyCells() {
  toolkit::Window* tally = openWindow(kTallyWindow);
  if (tally == nullptr) return {};
  const auto* grid = tally->findAs<toolkit::Grid>(kTallyGrid);
  // A tally window without its grid gives the same empty result as no window at all.
  return grid == nullptr ? Cells{} : gridCells(*grid);
}

void closeAllWindows() {
  for (toolkit::Window* window : toolkit::Window::openWindows()) window->destroy();
  // Runs after every window has been told to go, so one pass serves them all.
  toolkit::processEvents();
}

}  // namespace vote::testing
