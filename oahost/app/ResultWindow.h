// The results of the ballots the module lists for the employee: votes per option with shares,
// a bar chart and the turnout for the initiator or a holder of the tally right, the voters of a
// named ballot for a holder of the tally right, export as CSV, and for the initiator a reminder
// to the addressees who have not voted.
#pragma once

#include <QDialog>

#include <cstdint>
#include <map>
#include <string>

#include "host/Boundary.h"
#include "oahost/report/BallotResult.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTableWidget;

namespace oahost::app {

class BarChart;

class ResultWindow : public QDialog {
 public:
  ResultWindow(VoteHandle mysql, std::string employee, std::int32_t ballotId, QWidget* parent = nullptr);

  // Shows the ballot's result, when the module lists it for the employee.
  void showBallot(std::int32_t id);
  // Writes the shown result as CSV; false with error set when it cannot.
  bool exportTo(const QString& path, std::string& error) const;
  // The number reminded, or -1 with the reason shown.
  int remindNonVoters();
  std::int32_t shownBallot() const { return shown_; }

 private:
  void fillBallots(std::int32_t select);
  void onExport();
  void onRemind();

  VoteHandle mysql_;
  std::string employee_, rights_;
  std::int32_t shown_ = 0;
  report::BallotResult result_;
  std::map<std::string, std::string> names_;
  QListWidget* ballots_ = nullptr;
  QLabel* heading_ = nullptr;
  QTableWidget* table_ = nullptr;
  BarChart* chart_ = nullptr;
  QLabel* turnout_ = nullptr;
  QPushButton* export_ = nullptr;
  QPushButton* remind_ = nullptr;
};

}  // namespace oahost::app
