/*
 * Lets a person pick an employee and checks the typed password through login::tryLogIn. The
 * constructor builds the widgets, fills the list and makes the first selection; typing in the
 * search box rebuilds the list, and accepting the dialog runs logIn(). A good log-in keeps the
 * number and name, remembers the number for next time and closes the dialog, while a refusal shows
 * its text and may start a countdown that blocks further attempts.
 */
#include "oahost/app/LoginDialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTimer>
#include <QVBoxLayout>

#include "oahost/login/Login.h"
#include "oahost/report/ReportStore.h"

namespace oahost::app {

namespace {

constexpr const char* kRememberedKey = "login/last";

// A file of its own (~/.config/oa-host/login.ini): rewriting the settings file, which may hold
// a server's password, would give it the default permissions again.
QSettings loginSettings() { return QSettings(QSettings::IniFormat, QSettings::UserScope, "oa-host", "login"); }

}  // namespace

std::string LoginDialog::rememberedEmployee() { return loginSettings().value(kRememberedKey).toString().toStdString(); }

LoginDialog::LoginDialog(MYSQL* connection, const std::string& preferred, QWidget* parent)
    : QDialog(parent), connection_(connection) {
  setObjectName("LoginDialog");
  setWindowTitle("登录 — 办公自动化系统");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(new QLabel("请选择您的姓名并输入密码。", this));
  search_ = new QLineEdit(this);
  search_->setObjectName("搜索");
  search_->setPlaceholderText("按员工编号或姓名搜索");
  search_->setClearButtonEnabled(true);
  layout->addWidget(search_);
  employees_ = new QListWidget(this);
  employees_->setObjectName("员工列表");
  employees_->setMinimumHeight(220);
  layout->addWidget(employees_);
  auto* form = new QFormLayout;
  password_ = new QLineEdit(this);
  password_->setObjectName("密码");
  password_->setEchoMode(QLineEdit::Password);
  form->addRow("密码：", password_);
  layout->addLayout(form);
  message_ = new QLabel(this);
  message_->setObjectName("登录提示");
  message_->setStyleSheet("color: #b00020");
  message_->setWordWrap(true);
  layout->addWidget(message_);
  auto* buttons = new QDialogButtonBox(this);
  logIn_ = buttons->addButton("登录", QDialogButtonBox::AcceptRole);
  logIn_->setObjectName("登录按钮");
  logIn_->setDefault(true);
  buttons->addButton("取消", QDialogButtonBox::RejectRole);
  layout->addWidget(buttons);
  wait_ = new QTimer(this);
  wait_->setInterval(1000);

  connect(search_, &QLineEdit::textChanged, this, &LoginDialog::fillList);
  // The accept role leads to logIn() and not straight to accept(), so the dialog stays open after
  // a refusal.
  connect(buttons, &QDialogButtonBox::accepted, this, &LoginDialog::logIn);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(employees_, &QListWidget::itemDoubleClicked, this, [this] { password_->setFocus(); });
  // Each tick hands holdFor() one second less: a wait of 3 goes to 2, 1 and 0, where the timer
  // stops.
  connect(wait_, &QTimer::timeout, this, [this] { holdFor(waitLeft_ - 1); });

  // No text change has been signalled yet, so the first fill is made by hand; the loop below needs
  // its items.
  fillList("");
  // When the wanted number is not in the list, the first row that fillList() selected stays
  // current.
  const QString wanted = QString::fromStdString(preferred.empty() ? rememberedEmployee() : preferred);
  for (int row = 0; row < employees_->count(); ++row)
    if (employees_->item(row)->data(Qt::UserRole).toString() == wanted) employees_->setCurrentRow(row);
  if (employees_->currentRow() < 0 && employees_->count() > 0) employees_->setCurrentRow(0);
  password_->setFocus();
  resize(380, 460);
}

void LoginDialog::fillList(const QString& search) {
  // Taken before clear(), which deletes the items, so that the selection can survive a new search.
  const QString current = employees_->currentItem() ? employees_->currentItem()->data(Qt::UserRole).toString() : "";
  employees_->clear();
  std::optional<std::vector<report::EmployeeChoice>> all = report::employees(connection_);
  if (!all) return;
  const QString wanted = search.trimmed();
  for (const report::EmployeeChoice& choice : *all) {
    const QString number = QString::fromStdString(choice.number), name = QString::fromStdString(choice.name);
    // A match anywhere in the number or the name is enough: "12" keeps employee 0123. An empty
    // search keeps everyone.
    if (!wanted.isEmpty() && !number.contains(wanted, Qt::CaseInsensitive) &&
        !name.contains(wanted, Qt::CaseInsensitive))
      continue;
    const QString department = QString::fromStdString(choice.department);
    auto* item = new QListWidgetItem(number + "  " + name + (department.isEmpty() ? "" : "（" + department + "）"));
    // The number and name travel as item data, so selection and log-in need not take the visible
    // text apart.
    item->setData(Qt::UserRole, number);
    item->setData(Qt::UserRole + 1, name);
    employees_->addItem(item);
    if (number == current) employees_->setCurrentItem(item);
  }
  // The earlier selection may have been filtered out; the first match then takes its place.
  if (employees_->currentRow() < 0 && employees_->count() > 0) employees_->setCurrentRow(0);
}

void LoginDialog::logIn() {
  if (waitLeft_ > 0) return;
  QListWidgetItem* chosen = employees_->currentItem();
  const std::string number = chosen ? chosen->data(Qt::UserRole).toString().toStdString() : "";
  const login::Attempt attempt = login::tryLogIn(connection_, number, password_->text().toStdString());
  // Emptied after every attempt, good or refused, so the password does not linger in the field.
  password_->clear();
  if (attempt.outcome == login::Outcome::kAccepted) {
    employee_ = number;
    employeeName_ = chosen->data(Qt::UserRole + 1).toString().toStdString();
    loginSettings().setValue(kRememberedKey, QString::fromStdString(employee_));
    accept();
    return;
  }
  message_->setText(QString::fromStdString(login::refusalText(attempt)));
  if (attempt.waitSeconds > 0) holdFor(attempt.waitSeconds);
}

// Starts, continues or ends the wait. The button is enabled only at 0, and negative values count
// as 0. A running timer is not started again, because that would restart its interval.
void LoginDialog::holdFor(int seconds) {
  waitLeft_ = seconds > 0 ? seconds : 0;
  logIn_->setEnabled(waitLeft_ == 0);
  if (waitLeft_ == 0) {
    wait_->stop();
    logIn_->setText("登录");
    return;
  }
  logIn_->setText(QString("请等待 %1 秒").arg(waitLeft_));
  if (!wait_->isActive()) wait_->start();
}

}  // namespace oahost::app
