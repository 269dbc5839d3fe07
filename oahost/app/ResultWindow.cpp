/*
 * Shows the results of the ballots visible to one employee and offers CSV export and a reminder to
 * non-voters. Selecting a list row leads to showBallot, which reloads that ballot, works out what
 * the employee may see and fills the heading, table, chart, turnout line and button states. It
 * also leaves the shown id, the restricted result and the voters' names in members, from which
 * export later works without asking the database again. Text is UTF-8 inside the window and is
 * converted to GB18030 only for the external rights call.
 */
#include "oahost/app/ResultWindow.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSplitter>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "host/Imports.h"
#include "oahost/app/BarChart.h"
#include "oahost/app/HostMessages.h"
#include "oahost/core/Service.h"
#include "oahost/report/HomeLists.h"
#include "oahost/report/ReportStore.h"
#include "oahost/report/ResultCsv.h"
#include "text/DateTime.h"
#include "text/Text.h"

namespace oahost::app {

namespace {

QString qt(const std::string& utf8Text) { return QString::fromStdString(utf8Text); }

// The two converted strings are named locals so that the pointers handed to the external function
// stay valid during the call. Its answer comes back in GB18030 and is converted to UTF-8 before it
// is stored.
std::string rightsOf(VoteHandle mysql, const std::string& employee) {
  const std::string who = text::toGb18030(employee), menu = text::toGb18030(report::kMenuNumber);
  return text::fromGb18030(外部接口_取权限(mysql, who.c_str(), menu.c_str()));
}

}  // namespace

// The rights are looked up with the member employee_, since the parameter has already been moved
// from. This relies on employee_ being declared before rights_ in the class, because members are
// initialised in declaration order.
ResultWindow::ResultWindow(VoteHandle mysql, std::string employee, std::int32_t ballotId, QWidget* parent)
    : QDialog(parent), mysql_(mysql), employee_(std::move(employee)), rights_(rightsOf(mysql, employee_)) {
  setObjectName("ResultWindow");
  setWindowTitle("投票结果");
  // The widgets are held by raw pointers and never deleted here: each gets a Qt parent, directly
  // or through a layout, and goes with the dialog.
  auto* splitter = new QSplitter(this);
  ballots_ = new QListWidget(splitter);
  ballots_->setObjectName("结果投票列表");
  ballots_->setTextElideMode(Qt::ElideRight);
  // Long titles are elided, with the whole title as the tool tip.
  ballots_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  auto* right = new QWidget(splitter);
  auto* column = new QVBoxLayout(right);
  heading_ = new QLabel(right);
  heading_->setObjectName("结果标题");
  heading_->setWordWrap(true);
  heading_->setTextFormat(Qt::PlainText);
  column->addWidget(heading_);
  table_ = new QTableWidget(right);
  table_->setObjectName("结果表");
  table_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table_->verticalHeader()->hide();
  table_->horizontalHeader()->setStretchLastSection(true);
  column->addWidget(table_, 2);
  chart_ = new BarChart(right);
  column->addWidget(chart_, 2);
  turnout_ = new QLabel(right);
  turnout_->setObjectName("参与率");
  column->addWidget(turnout_);
  splitter->addWidget(ballots_);
  splitter->addWidget(right);
  splitter->setStretchFactor(1, 3);
  splitter->setSizes({220, 600});

  auto* buttons = new QDialogButtonBox(this);
  export_ = buttons->addButton("导出 CSV…", QDialogButtonBox::ActionRole);
  export_->setObjectName("导出按钮");
  remind_ = buttons->addButton("提醒未投票人员", QDialogButtonBox::ActionRole);
  remind_->setObjectName("提醒按钮");
  buttons->addButton("关闭", QDialogButtonBox::RejectRole);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(splitter, 1);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(export_, &QPushButton::clicked, this, &ResultWindow::onExport);
  connect(remind_, &QPushButton::clicked, this, &ResultWindow::onRemind);
  // The current item is null when the list is cleared or has no selection, so that case is passed
  // over.
  connect(ballots_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    if (item != nullptr) showBallot(item->data(Qt::UserRole).toInt());
  });
  resize(900, 560);
  // This must come last: selecting a row runs showBallot at once, which uses the table, chart,
  // labels and both buttons, and needs the connection above to be in place.
  fillBallots(ballotId);
}

// Lists the visible ballots and selects the requested one, or the first when it is not among them.
// A failed query is treated like an empty list.
void ResultWindow::fillBallots(std::int32_t select) {
  MYSQL* connection = mysqlOf(mysql_);
  std::optional<std::vector<report::BallotFacts>> visible = report::visibleBallots(connection, employee_);
  // Whether a ballot is open is judged by the database server's time, so a wrong clock on this
  // computer does not mark it as closed.
  const text::OleDate now = text::toDateTime(report::serverNow(connection));
  ballots_->clear();
  for (const report::BallotFacts& ballot : visible.value_or(std::vector<report::BallotFacts>{})) {
    const bool open = report::openOn(ballot, now);
    auto* item = new QListWidgetItem(qt(ballot.title) + (open ? "" : "（已截止）"), ballots_);
    item->setToolTip(qt(ballot.title));
    // The id has to be stored before the item becomes current, because the selection handler reads
    // it straight away.
    item->setData(Qt::UserRole, ballot.id);
    if (ballot.id == select) ballots_->setCurrentItem(item);
  }
  if (ballots_->currentRow() < 0 && ballots_->count() > 0) ballots_->setCurrentRow(0);
  // With no rows no selection signal arrives, so the empty state is drawn by a direct call; id 0
  // picks the message that there is nothing to view.
  if (ballots_->count() == 0) showBallot(0);
}

// Everything from the previous ballot is cleared first, so that each early return below leaves no
// old figures on screen, nothing to export and both buttons disabled.
void ResultWindow::showBallot(std::int32_t id) {
  MYSQL* connection = mysqlOf(mysql_);
  shown_ = 0;
  result_ = {};
  names_.clear();
  table_->clear();
  table_->setRowCount(0);
  table_->setColumnCount(0);
  chart_->setBars({});
  turnout_->clear();
  export_->setEnabled(false);
  remind_->setEnabled(false);
  // Visibility is checked again for this id, since the method is public and the list may be older
  // than the database's present state.
  std::optional<report::BallotFacts> ballot = report::visibleBallot(connection, employee_, id);
  if (!ballot) {
    heading_->setText(id == 0 ? "没有可以查看的投票。" : "这项投票不在您的投票列表中。");
    return;
  }
  shown_ = id;
  const report::ResultAccess access = report::accessFor(employee_, rights_, *ballot);
  heading_->setText(qt(ballot->title + "\n" + ballot->type + "，" + ballot->named + "；" +
                       report::toMinute(ballot->opening) + " 至 " + report::toMinute(ballot->closing)));
  // Without the right to see counts, the heading still describes the ballot, but result_ stays
  // empty, and exportTo refuses an empty result even though shown_ is set.
  if (!access.counts) {
    heading_->setText(heading_->text() + "\n\n只有投票的发起人和有查看投票权限的人员可以查看结果。");
    return;
  }
  // The restriction is applied before the result is stored, so the names, table, chart and export
  // all draw on the reduced data and not on the full count.
  result_ = report::restricted(report::computeResult(*ballot, report::membersOf(connection, *ballot)), access);
  std::vector<std::string> voters;
  for (const report::OptionResult& option : result_.options)
    voters.insert(voters.end(), option.voterNumbers.begin(), option.voterNumbers.end());
  names_ = report::namesOf(connection, voters);
  // A voter whose name was not found appears by number instead of being dropped.
  const report::Table rows = report::resultTable(result_, [this](const std::string& number) {
    auto found = names_.find(number);
    return found == names_.end() ? number : found->second;
  });
  // Row 0 of the report table holds the headers, so option r is in row r + 1: with three options,
  // rows 1 to 3 fill widget rows 0 to 2. Rows after those are not shown in the widget.
  const std::size_t optionRows = result_.options.size();
  table_->setColumnCount(static_cast<int>(rows[0].size()));
  QStringList headers;
  for (const std::string& cell : rows[0]) headers << qt(cell);
  table_->setHorizontalHeaderLabels(headers);
  table_->setRowCount(static_cast<int>(optionRows));
  std::vector<BarChart::Bar> bars;
  for (std::size_t r = 0; r < optionRows; ++r) {
    for (std::size_t c = 0; c < rows[r + 1].size(); ++c) {
      auto* item = new QTableWidgetItem(qt(rows[r + 1][c]));
      item->setToolTip(qt(rows[r + 1][c]));
      table_->setItem(static_cast<int>(r), static_cast<int>(c), item);
    }
    const report::OptionResult& option = result_.options[r];
    bars.push_back({qt(option.number + ". " + option.text), option.votes, option.share});
  }
  table_->resizeColumnsToContents();
  chart_->setBars(std::move(bars));
  turnout_->setText(QString("已投票 %1 人；应投票 %2 人，其中已投票 %3 人，参与率 %4%5")
                        .arg(result_.voters)
                        .arg(result_.addressed)
                        .arg(result_.addressedVoted)
                        .arg(qt(report::percent(result_.turnout)))
                        .arg(result_.multiple ? "。多选投票各选项的比例之和可以超过 100%。" : "。"));
  export_->setEnabled(true);
  const text::OleDate now = text::toDateTime(report::serverNow(connection));
  // Only the initiator can send reminders, and only while the ballot is open; holding the right to
  // view counts is not enough.
  remind_->setEnabled(ballot->initiator == employee_ && report::openOn(*ballot, now));
}

// Rebuilds the rows from the stored result and names, so the file matches what the window shows
// even if votes have arrived since. Unlike the widget, it writes every row of the report table.
bool ResultWindow::exportTo(const QString& path, std::string& error) const {
  if (shown_ == 0 || result_.options.empty()) {
    error = "没有可以导出的结果。";
    return false;
  }
  const std::string csv = report::toCsv(report::resultTable(result_, [this](const std::string& number) {
    auto found = names_.find(number);
    return found == names_.end() ? number : found->second;
  }));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
      file.write(csv.data(), static_cast<qint64>(csv.size())) != static_cast<qint64>(csv.size())) {
    error = "无法写入 " + path.toStdString() + "：" + file.errorString().toStdString();
    return false;
  }
  return true;
}

void ResultWindow::onExport() {
  QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
  if (!QDir(folder).exists()) folder = QDir::homePath();
  const QString path = QFileDialog::getSaveFileName(
      this, "导出投票结果", folder + "/投票结果_" + QString::number(shown_) + ".csv", "CSV 文件 (*.csv)");
  // An empty path means the dialog was cancelled, which is not reported as an error.
  if (path.isEmpty()) return;
  std::string error;
  if (exportTo(path, error))
    inform("导出投票结果", "投票结果已导出到\n" + path.toStdString());
  else
    warn("导出投票结果", error);
}

// Acts on the ballot now shown, without asking first; onRemind adds the question for the button.
// No value means failure and gives -1, whereas 0 is a success in which everyone addressed had
// already voted.
int ResultWindow::remindNonVoters() {
  std::string reason;
  std::optional<int> reminded = report::remindNonVoters(mysql_, employee_, shown_, reason);
  if (!reminded) {
    warn("提醒未投票人员", reason);
    return -1;
  }
  inform("提醒未投票人员", *reminded == 0 ? std::string("所有应投票的人员都已投票，没有需要提醒的人。")
                                          : "已提醒 " + std::to_string(*reminded) + " 位尚未投票的人员。");
  return *reminded;
}

void ResultWindow::onRemind() {
  if (!confirm("提醒未投票人员", "给每一位尚未投票的应投票人员发送一条提醒？")) return;
  remindNonVoters();
}

}  // namespace oahost::app
