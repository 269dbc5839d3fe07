// The Windows host's main window: the latest-vote table that the module fills through the
// host's scheme service, a status bar, and the menus that open the module's windows.
#pragma once

#include <windows.h>

#include <cstdint>
#include <string>

#include "host/Boundary.h"

namespace oahost::app {

class ModuleLibrary;

class HostWindow {
 public:
  HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
             const std::string& moduleProblem, std::string databaseText);
  ~HostWindow();
  HostWindow(const HostWindow&) = delete;
  HostWindow& operator=(const HostWindow&) = delete;

  // Creates and shows the window; false when the system refuses.
  bool create(int show);
  HWND handle() const { return window_; }
  HACCEL accelerators() const { return accelerators_; }
  // Asks the module for the latest votes again and shows them.
  void refreshLatestVotes();
  void openVoteManagement();
  void openLatestVote();
  void openVote(std::int32_t id);
  // The ballot of the table's selected row, 0 when none is selected.
  std::int32_t selectedBallot() const;
  VoteHandle tableHandle() const { return reinterpret_cast<VoteHandle>(list_); }

 private:
  static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
  LRESULT handle(UINT message, WPARAM wParam, LPARAM lParam);
  void createControls();
  void layOut();
  void showStatus(int width);
  void command(int id);
  void showLatestVoteRows();
  bool databaseAnswersForModule();
  void showAbout();
  void setTitle();

  VoteHandle mysql_;
  std::string employee_, employeeName_, moduleProblem_, databaseText_;
  ModuleLibrary& module_;
  HWND window_ = nullptr, caption_ = nullptr, list_ = nullptr, status_ = nullptr;
  HFONT font_ = nullptr;
  HACCEL accelerators_ = nullptr;
};

}  // namespace oahost::app
