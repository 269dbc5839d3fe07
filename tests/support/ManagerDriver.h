// Works the module's windows as a person does, by the names of their controls and through the
// toolkit alone: the tests, the load program and the benchmark drive the windows one way,
// whichever backend the toolkit is built on.
#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "toolkit/Controls.h"

namespace vote::testing {

// The windows and controls reached by name.
inline constexpr const char* kManagerWindow = "VoteManagerWindow";
inline constexpr const char* kEditorWindow = "VoteEditorWindow";
inline constexpr const char* kTallyWindow = "VoteTallyWindow";
inline constexpr const char* kBallotList = "超级列表框_标题";
inline constexpr const char* kOptionsGrid = "选项高级表格";
inline constexpr const char* kToolBar = "工具条_选项";
inline constexpr const char* kTallyGrid = "查看投票高级表格";
inline constexpr const char* kTitleBox = "投票标题编辑框";
inline constexpr const char* kContentBox = "投票内容编辑框";
inline constexpr const char* kAddEmployeesButton = "超级按钮_添加职工";
inline constexpr const char* kAddDepartmentsButton = "超级按钮_添加部门";
inline constexpr const char* kPublishButton = "发表超级按钮";
inline constexpr const char* kSaveButton = "编辑超级按钮";

// The manager's tool-bar buttons by index, the separators counted.
enum ToolBarButton : int {
  kInitiate = 0,
  kVote = 1,
  kEdit = 2,
  kView = 4,
  kDelete = 5,
  kPrint = 7,
  kHelp = 8,
  kAbout = 9,
  kExit = 10,
};

using Cells = std::vector<std::vector<std::string>>;

// The manager window while it is shown: its ballot list, details grid and tool bar.
class ManagerDriver {
 public:
  explicit ManagerDriver(toolkit::Window& manager) : window_(manager) {}

  toolkit::Window& window() const { return window_; }
  toolkit::ListView& list() const;
  toolkit::Grid& grid() const;
  toolkit::ToolBar& toolBar() const;

  // The list entry of the ballot, -1 when it is not listed. Where each ballot stood is kept
  // and looked up again once the list has changed, so that a long list is read once.
  int entryOf(std::int32_t ballotId);
  // The first entry with this title, -1 when there is none.
  int entryTitled(const std::string& title) const;
  // Selects the ballot's entry as a click does (nothing happens when it is selected already);
  // false when it is not listed.
  bool selectBallot(std::int32_t ballotId);
  // The titles of the entries, in list order.
  std::vector<std::string> titles() const;

  // Presses a tool-bar button as a click does.
  void press(int button) const;
  // The button with this caption, -1 when there is none.
  int buttonWithCaption(const std::string& caption) const;
  // Ticks or clears an option row of the details as the user's click does.
  void tick(int row, bool on = true) const;

 private:
  toolkit::Window& window_;
  std::unordered_map<std::int32_t, int> entries_;  // ballot id -> entry, as last read
};

// The editor window while it is shown: its boxes, option grid and buttons.
class EditorDriver {
 public:
  explicit EditorDriver(toolkit::Window& editor) : window_(editor) {}

  toolkit::Window& window() const { return window_; }
  toolkit::EditBox& box(const std::string& name) const { return *window_.findAs<toolkit::EditBox>(name); }
  toolkit::RadioButton& radio(const std::string& name) const { return *window_.findAs<toolkit::RadioButton>(name); }
  toolkit::DateBox& date(const std::string& name) const { return *window_.findAs<toolkit::DateBox>(name); }
  toolkit::Grid& options() const { return *window_.findAs<toolkit::Grid>(kOptionsGrid); }

  void setTitle(const std::string& title) const { box(kTitleBox).setText(title); }
  // The texts of option rows 1, 2, … (the rows must exist).
  void setOptionTexts(const std::vector<std::string>& texts) const;
  // Clicks the image button of this name; false when the editor has none.
  bool click(const std::string& button) const;
  // The employees or departments the person picks in the host's chooser (its answer, UTF-8),
  // then the button that opens it.
  void chooseEmployees(const std::string& answer) const;
  void chooseDepartments(const std::string& answer) const;

 private:
  toolkit::Window& window_;
};

// The first open window of this name, nullptr when none is open.
toolkit::Window* openWindow(const std::string& name);
// Every cell of the grid, row by row, the header row included.
Cells gridCells(const toolkit::Grid& grid);
// The cells of the open tally window's grid; none when no tally window is open.
Cells tallyCells();
// Destroys every open window and delivers what their closing left in the queue.
void closeAllWindows();

}  // namespace vote::testing
