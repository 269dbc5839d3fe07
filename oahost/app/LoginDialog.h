// The log-in: the employees of personnel_file to pick from (searched by number or name, the
// last one logged in selected), a password, and the refusal and wait of oahost::login.
#pragma once

#include <mysql.h>

#include <QDialog>

#include <string>

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTimer;

namespace oahost::app {

class LoginDialog : public QDialog {
 public:
  // preferred: the employee to select first ("" for the one remembered).
  LoginDialog(MYSQL* connection, const std::string& preferred, QWidget* parent = nullptr);

  const std::string& employee() const { return employee_; }
  const std::string& employeeName() const { return employeeName_; }

  // The employee remembered from the last good log-in on this account.
  static std::string rememberedEmployee();

 private:
  void fillList(const QString& search);
  void logIn();
  void holdFor(int seconds);

  MYSQL* connection_;
  std::string employee_, employeeName_;
  QLineEdit* search_ = nullptr;
  QListWidget* employees_ = nullptr;
  QLineEdit* password_ = nullptr;
  QLabel* message_ = nullptr;
  QPushButton* logIn_ = nullptr;
  QTimer* wait_ = nullptr;
  int waitLeft_ = 0;
};

}  // namespace oahost::app
