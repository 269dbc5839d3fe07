// The host's main window, its home page: the latest-vote table that the module fills through
// the host's scheme service, the ballots that need the employee's vote and those voted on, the
// inbox of notifications, and the menus that open the module, the results, the settings,
// switching the employee, help and about.
#pragma once

#include <QMainWindow>

#include <string>

#include "host/Boundary.h"

class QLabel;
class QTableWidget;
class QTabWidget;

namespace oahost::app {

class ModuleLibrary;

class HostWindow : public QMainWindow {
 public:
  HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
             const std::string& moduleProblem, const std::string& databaseText);

  const std::string& employee() const { return employee_; }
  // Logs another employee in; the home page then shows that employee's ballots.
  void switchTo(std::string employee, std::string employeeName);
  // Reads everything on the home page again.
  void refresh();
  void openVote(std::int32_t id);
  void openResults(std::int32_t id);
  void openNotification(int row);

 private:
  bool databaseAnswersForModule();
  void openVoteManagement();
  void openLatestVote();
  void refreshLatestVotes();
  void showLatestVoteRows();
  void refreshMyBallots();
  void refreshInbox();
  void changeEmployee();
  void openSettings();
  void showAbout();
  void showHelp();
  void setTitle();
  std::int32_t selectedBallot() const;
  VoteHandle tableHandle() const;

  VoteHandle mysql_;
  std::string employee_, employeeName_, databaseText_;
  ModuleLibrary& module_;
  QTabWidget* pages_ = nullptr;
  QTableWidget* latestVotes_ = nullptr;
  QTableWidget* needsMyVote_ = nullptr;
  QTableWidget* voted_ = nullptr;
  QTableWidget* inbox_ = nullptr;
  QTableWidget* chosenTable_ = nullptr;
  QLabel* moduleState_ = nullptr;
  QLabel* greeting_ = nullptr;
};

}  // namespace oahost::app
