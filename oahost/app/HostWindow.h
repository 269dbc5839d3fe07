// The host's main window: the "投票管理" menu that opens the module, and the latest-vote table
// that the module fills through the host's scheme service.
#pragma once

#include <QMainWindow>

#include <string>

#include "host/Boundary.h"

class QLabel;
class QTableWidget;

namespace oahost::app {

class ModuleLibrary;

class HostWindow : public QMainWindow {
 public:
  HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
             const std::string& moduleProblem, const std::string& databaseText);

 private:
  void openVoteManagement();
  void openLatestVote();
  void openVote(std::int32_t id);
  void refreshLatestVotes();
  void showLatestVoteRows();
  VoteHandle tableHandle() const;

  VoteHandle mysql_;
  std::string employee_;
  ModuleLibrary& module_;
  QTableWidget* latestVotes_ = nullptr;
  QLabel* moduleState_ = nullptr;
};

}  // namespace oahost::app
