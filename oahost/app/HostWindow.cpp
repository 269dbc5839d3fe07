/*
 * Builds the host's home page and keeps its four tables in step with the database. Table rows
 * carry their ballot id as item data, and double clicks, buttons and menu entries turn that id
 * into openVote, openResults or openNotification. Opening goes through the loaded module or a
 * result window, after which refresh reads the lists again. The latest-vote table is filled in two
 * steps: the module is called with a handle for the table, then the rows are fetched under that
 * same handle. An id of 0 stands for no ballot throughout.
 */
#include "oahost/app/HostWindow.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QSplitter>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>
#include <string_view>

#include "oahost/app/HostDialogs.h"
#include "oahost/app/LatestVotes.h"
#include "oahost/app/LoginDialog.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/ResultWindow.h"
#include "oahost/app/SettingsDialog.h"
#include "oahost/core/Service.h"
#include "oahost/report/HomeLists.h"
#include "oahost/report/ReportStore.h"
#include "oahost/state/HostState.h"
#include "oahost/testing/Testing.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "toolkit/MessageBox.h"

namespace oahost::app {

namespace {

using report::kMenuNumber;

constexpr std::string_view kNoDatabaseText = "数据库没有响应，投票管理现在不能打开。请稍后再试。";

QString qt(const std::string& utf8Text) { return QString::fromStdString(utf8Text); }

// A table of whole rows, read only, whose title column takes the room left and elides.
QTableWidget* listTable(const char* name, const QStringList& headers, int titleColumn, QWidget* parent) {
  auto* table = new QTableWidget(0, static_cast<int>(headers.size()), parent);
  table->setObjectName(name);
  table->setHorizontalHeaderLabels(headers);
  table->setEditTriggers(QAbstractItemView::NoEditTriggers);
  table->setSelectionBehavior(QAbstractItemView::SelectRows);
  table->setSelectionMode(QAbstractItemView::SingleSelection);
  table->setTextElideMode(Qt::ElideRight);
  table->setWordWrap(false);
  table->verticalHeader()->hide();
  // The mode for all columns comes first; set after the title column's own mode, it would
  // overwrite the stretch.
  table->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  table->horizontalHeader()->setSectionResizeMode(titleColumn, QHeaderView::Stretch);
  return table;
}

// One row of texts; the row's first cell carries the ballot id, every cell its whole text as
// a tool tip.
void addRow(QTableWidget* table, const std::vector<std::string>& cells, std::int32_t ballotId, bool bold = false) {
  // Rows are appended, so callers that reload a table empty it first. At least one cell is needed,
  // since the ballot id hangs on the first.
  const int row = table->rowCount();
  table->insertRow(row);
  for (std::size_t c = 0; c < cells.size(); ++c) {
    auto* item = new QTableWidgetItem(qt(cells[c]));
    item->setToolTip(qt(cells[c]));
    if (bold) {
      QFont font = item->font();
      font.setBold(true);
      item->setFont(font);
    }
    table->setItem(row, static_cast<int>(c), item);
  }
  table->item(row, 0)->setData(Qt::UserRole, ballotId);
}

// Gives 0 for row -1, which is what currentRow returns when nothing is chosen, and for a row
// without a first cell; openVote ignores 0.
std::int32_t ballotOfRow(const QTableWidget* table, int row) {
  const QTableWidgetItem* item = row >= 0 ? table->item(row, 0) : nullptr;
  return item != nullptr ? item->data(Qt::UserRole).toInt() : 0;
}

// Falls back to the number itself, so an initiator without a known name still shows as something.
std::string nameOr(const std::map<std::string, std::string>& names, const std::string& number) {
  auto found = names.find(number);
  return found == names.end() ? number : found->second;
}

}  // namespace

// The module is held by reference and must outlive the window. The widgets are created before the
// closing refresh, because refresh writes to the tables, tab titles and greeting without checking
// them for null.
HostWindow::HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
                       const std::string& moduleProblem, const std::string& databaseText)
    : mysql_(mysql),
      employee_(std::move(employee)),
      employeeName_(std::move(employeeName)),
      databaseText_(databaseText),
      module_(module) {
  setObjectName("OaHostWindow");
  setTitle();

  QMenu* system = menuBar()->addMenu("系统(&S)");
  system->addAction("切换用户…", QKeySequence("Ctrl+L"), this, &HostWindow::changeEmployee);
  system->addAction("设置…", QKeySequence("Ctrl+,"), this, &HostWindow::openSettings);
  system->addSeparator();
  system->addAction("退出", QKeySequence::Quit, this, &QWidget::close);

  QMenu* votes = menuBar()->addMenu("投票管理");
  QAction* manage = votes->addAction("投票管理", QKeySequence("Ctrl+M"), this, &HostWindow::openVoteManagement);
  QAction* latest = votes->addAction("最新投票…", this, &HostWindow::openLatestVote);
  QAction* refreshLatest = votes->addAction("刷新最新投票", this, &HostWindow::refreshLatestVotes);
  // The state is taken once, here. The slots test loaded() again themselves, so a call from
  // elsewhere is also harmless without a module. Results and the home page refresh stay enabled
  // because they work without it.
  for (QAction* action : {manage, latest, refreshLatest}) action->setEnabled(module_.loaded());
  votes->addSeparator();
  votes->addAction("投票结果…", QKeySequence("Ctrl+R"), this, [this] { openResults(selectedBallot()); });
  votes->addAction("刷新首页", QKeySequence::Refresh, this, &HostWindow::refresh);

  QMenu* help = menuBar()->addMenu("帮助(&H)");
  help->addAction("使用说明", QKeySequence::HelpContents, this, &HostWindow::showHelp);
  help->addAction("关于 oa-host", this, &HostWindow::showAbout);

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  greeting_ = new QLabel(central);
  greeting_->setObjectName("问候");
  layout->addWidget(greeting_);
  auto* splitter = new QSplitter(central);
  auto* left = new QWidget(splitter);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->addWidget(new QLabel("最新投票（双击打开）", left));
  QStringList latestHeaders;
  for (const std::string& header : latestVoteHeaders()) latestHeaders << qt(header);
  latestVotes_ = listTable("最新投票", latestHeaders, 1, left);
  leftLayout->addWidget(latestVotes_);
  pages_ = new QTabWidget(splitter);
  pages_->setObjectName("首页分页");
  needsMyVote_ = listTable("待我投票", {"标题", "发起人", "结束时间"}, 0, pages_);
  voted_ = listTable("我已投票", {"标题", "发起人", "结束时间"}, 0, pages_);
  inbox_ = listTable("消息", {"", "标题", "发送人", "时间"}, 1, pages_);
  pages_->addTab(needsMyVote_, "待我投票");
  pages_->addTab(voted_, "我已投票");
  pages_->addTab(inbox_, "消息");
  // selectedBallot dereferences this pointer unchecked, so it needs a table before any row has
  // been chosen.
  chosenTable_ = latestVotes_;
  splitter->addWidget(left);
  splitter->addWidget(pages_);
  splitter->setSizes({520, 420});
  layout->addWidget(splitter, 1);
  auto* buttons = new QHBoxLayout;
  auto* openButton = new QPushButton("打开投票", central);
  auto* resultButton = new QPushButton("查看结果", central);
  auto* refreshButton = new QPushButton("刷新", central);
  openButton->setEnabled(module_.loaded());
  buttons->addStretch(1);
  for (QPushButton* button : {openButton, resultButton, refreshButton}) buttons->addWidget(button);
  layout->addLayout(buttons);
  setCentralWidget(central);

  connect(latestVotes_, &QTableWidget::cellDoubleClicked, this,
          [this](int row, int) { openVote(ballotOfRow(latestVotes_, row)); });
  for (QTableWidget* table : {needsMyVote_, voted_})
    connect(table, &QTableWidget::cellDoubleClicked, this,
            [this, table](int row, int) { openVote(ballotOfRow(table, row)); });
  connect(inbox_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) { openNotification(row); });
  // A message goes through openNotification so that it is also marked as read; opening its ballot
  // directly would leave it unread.
  connect(openButton, &QPushButton::clicked, this, [this] {
    if (chosenTable_ == inbox_)
      openNotification(inbox_->currentRow());
    else
      openVote(selectedBallot());
  });
  // The buttons act on the table the employee chose from last.
  for (QTableWidget* table : {latestVotes_, needsMyVote_, voted_, inbox_})
    connect(table, &QTableWidget::currentCellChanged, this, [this, table] { chosenTable_ = table; });
  connect(resultButton, &QPushButton::clicked, this, [this] { openResults(selectedBallot()); });
  connect(refreshButton, &QPushButton::clicked, this, &HostWindow::refresh);

  moduleState_ = new QLabel(module_.loaded() ? qt("模块 077 已加载") : qt("模块 077 未加载：" + moduleProblem));
  statusBar()->addWidget(moduleState_, 1);
  statusBar()->addPermanentWidget(new QLabel(qt(databaseText)));
  resize(1000, 600);
  refresh();
}

// A missing row and an empty title both lead to the default. The caption reads title, dash, name,
// then the employee number in brackets, so it has to be set again whenever the employee changes.
void HostWindow::setTitle() {
  std::string title = lookup(mysqlOf(mysql_), "SELECT `标题` FROM host_titles WHERE `菜单编号`=''").value_or("");
  if (title.empty()) title = "办公自动化系统";
  setWindowTitle(qt(title + " — " + employeeName_ + "（" + employee_ + "）"));
}

// The widget's address serves purely as an identifier. The module's refresh and latestVoteRows
// must receive the same value, or the rows read would not be those of this table.
VoteHandle HostWindow::tableHandle() const { return reinterpret_cast<VoteHandle>(latestVotes_); }

// Reads from the table chosen last, whichever that is. Inbox rows keep the id on their title cell;
// the result is 0 when no row is current or the message names no ballot.
std::int32_t HostWindow::selectedBallot() const {
  const int row = chosenTable_->currentRow();
  if (chosenTable_ == inbox_) return row >= 0 ? inbox_->item(row, 1)->data(Qt::UserRole).toInt() : 0;
  return ballotOfRow(chosenTable_, row);
}

// The connection and the module stay as they are; only the employee number passed to later queries
// and module calls changes. The members must be set before setTitle and refresh, which read them.
void HostWindow::switchTo(std::string employee, std::string employeeName) {
  employee_ = std::move(employee);
  employeeName_ = std::move(employeeName);
  setTitle();
  refresh();
}

// The three parts are independent: without a module the first does nothing, and the ballots and
// inbox are still read.
void HostWindow::refresh() {
  refreshLatestVotes();
  refreshMyBallots();
  refreshInbox();
}

// Asked before any module window: a connection that is lost and does not come back (the
// host's own reconnection and back-off decide) is said in the host's words, instead of the
// module showing the rights message that a failed rights call reads as.
bool HostWindow::databaseAnswersForModule() {
  // The query's value does not matter, only that a result came back. On failure the user has
  // already been told, so callers just return.
  if (readAll(mysqlOf(mysql_), "SELECT 1")) return true;
  toolkit::messageBox(std::string(kNoDatabaseText), "投票管理", 0x30);
  return false;
}

// The module is given GB18030 text while the host works in UTF-8. The converted strings are named
// locals because the pointers from c_str must stay valid for the whole call.
void HostWindow::openVoteManagement() {
  if (!module_.loaded() || !databaseAnswersForModule()) return;
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(kMenuNumber);
  module_.外部接口_投票管理(mysql_, employee.c_str(), menu.c_str());
  refresh();
}

void HostWindow::openLatestVote() {
  bool ok = false;
  // The input starts at 1 and ends at the largest 32-bit signed value, so the number fits
  // openVote's parameter and can't be the 0 that means no ballot. Cancelling leaves ok false.
  int id = QInputDialog::getInt(this, "最新投票", "投票编号：", 1, 1, 2147483647, 1, &ok);
  if (ok) openVote(id);
}

void HostWindow::openVote(std::int32_t id) {
  // The order of the tests matters: with no module or no ballot chosen, the database is not asked
  // and no message about it appears.
  if (!module_.loaded() || id == 0 || !databaseAnswersForModule()) return;
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(kMenuNumber);
  module_.外部接口_最新投票(mysql_, employee.c_str(), menu.c_str(), id);
  refresh();
}

// Needs no module. The window is modal and lives on the stack, so it is gone by the time the home
// page is read again. With nothing selected, id arrives as 0.
void HostWindow::openResults(std::int32_t id) {
  ResultWindow results(mysql_, employee_, id, this);
  results.exec();
  refresh();
}

// Works from the title cell, which refreshInbox gives two values: the ballot id under UserRole and
// the message id under UserRole + 1. A row of -1 or one past the end does nothing.
void HostWindow::openNotification(int row) {
  QTableWidgetItem* item = row >= 0 ? inbox_->item(row, 1) : nullptr;
  if (item == nullptr) return;
  // Marked before the refresh below, so that the reloaded row no longer shows as unread.
  report::markRead(mysqlOf(mysql_), item->data(Qt::UserRole + 1).toLongLong(), employee_);
  // Copied out now because a refresh empties the inbox and deletes the item.
  const std::int32_t ballot = item->data(Qt::UserRole).toInt();
  // openVote refreshes after the module call, so only the other branch has to do it here. A
  // message without a ballot, or a host without the module, still ends up marked and reloaded.
  if (ballot != 0 && module_.loaded())
    openVote(ballot);
  else
    refresh();
}

void HostWindow::refreshLatestVotes() {
  if (!module_.loaded()) return;
  std::string employee = text::toGb18030(employee_);
  // The module must run first: showLatestVoteRows reads what is held for this handle and does not
  // itself bring it up to date.
  module_.外部接口_刷新最新投票(mysql_, employee.c_str(), tableHandle());
  showLatestVoteRows();
}

void HostWindow::showLatestVoteRows() {
  latestVotes_->setRowCount(0);
  for (const LatestVoteRow& row : latestVoteRows(mysqlOf(mysql_), tableHandle()))
    addRow(latestVotes_, row.cells, row.id);
}

// The tables are emptied before the query, so a failed read leaves them blank, while the tab
// counts and the greeting keep their earlier text.
void HostWindow::refreshMyBallots() {
  MYSQL* connection = mysqlOf(mysql_);
  needsMyVote_->setRowCount(0);
  voted_->setRowCount(0);
  std::optional<std::vector<report::BallotFacts>> visible = report::visibleBallots(connection, employee_);
  if (!visible) return;
  // The moment that ballots are judged against is asked for over the connection, not taken from
  // this machine's clock, so a wrong local clock does not shift ballots between the lists.
  const report::MyBallots mine =
      report::myBallots(*visible, employee_, text::toDateTime(report::serverNow(connection)));
  // Names for all visible ballots are fetched in one call instead of one per row. An employee who
  // started three ballots is listed three times here; the map holds the name once.
  std::vector<std::string> initiators;
  for (const report::BallotFacts& ballot : *visible) initiators.push_back(ballot.initiator);
  const std::map<std::string, std::string> names = report::namesOf(connection, initiators);
  for (const report::BallotFacts& ballot : mine.needsMyVote)
    addRow(needsMyVote_, {ballot.title, nameOr(names, ballot.initiator), report::toMinute(ballot.closing)}, ballot.id);
  for (const report::BallotFacts& ballot : mine.voted)
    addRow(voted_, {ballot.title, nameOr(names, ballot.initiator), report::toMinute(ballot.closing)}, ballot.id);
  pages_->setTabText(0, QString("待我投票（%1）").arg(mine.needsMyVote.size()));
  pages_->setTabText(1, QString("我已投票（%1）").arg(mine.voted.size()));
  // The inner sentence has its own count filled in before it becomes %3: two waiting ballots give
  // "有 2 项投票等待您投票。", none gives the other sentence.
  greeting_->setText(QString("您好，%1（%2）。%3")
                         .arg(qt(employeeName_), qt(employee_))
                         .arg(mine.needsMyVote.empty()
                                  ? QString("目前没有等待您投票的投票。")
                                  : QString("有 %1 项投票等待您投票。").arg(mine.needsMyVote.size())));
}

// Empties the table first; if the read fails it stays empty and the tab keeps its old title. Five
// messages with two unread give the tab "消息（2 条未读）", and with none unread the count is dropped.
void HostWindow::refreshInbox() {
  inbox_->setRowCount(0);
  std::optional<std::vector<report::Notification>> all = report::inbox(mysqlOf(mysql_), employee_);
  if (!all) return;
  int unread = 0;
  for (const report::Notification& notification : *all) {
    unread += notification.read ? 0 : 1;
    // The last argument makes unread rows bold, matching the dot in the first column. A sender
    // without a name is shown by number.
    addRow(inbox_,
           {notification.read ? "" : "●", notification.title,
            notification.senderName.empty() ? notification.sender : notification.senderName, notification.time},
           notification.ballotId, !notification.read);
    // addRow has just appended this row, so it is the last one. The title cell gets the ids that
    // openNotification needs, and its tool tip is replaced by one that includes the message body.
    QTableWidgetItem* title = inbox_->item(inbox_->rowCount() - 1, 1);
    title->setData(Qt::UserRole, notification.ballotId);
    title->setData(Qt::UserRole + 1, static_cast<qlonglong>(notification.id));
    title->setToolTip(qt(notification.title + "\n" + notification.content));
  }
  pages_->setTabText(2, unread == 0 ? QString("消息") : QString("消息（%1 条未读）").arg(unread));
}

// A cancelled login changes nothing: the present employee stays until the dialog is accepted with
// another.
void HostWindow::changeEmployee() {
  LoginDialog login(mysqlOf(mysql_), employee_, this);
  if (login.exec() == QDialog::Accepted) switchTo(login.employee(), login.employeeName());
}

void HostWindow::openSettings() {
  SettingsDialog settings(mysqlOf(mysql_), this);
  settings.exec();
}

void HostWindow::showAbout() {
  std::string version;
  // The version function is tested separately, since a loaded module may lack it. The text then
  // stays empty, and the about box shows the module as not loaded.
  if (module_.loaded() && module_.系统接口_取版本信息 != nullptr)
    version = text::fromGb18030(module_.系统接口_取版本信息());
  showAboutBox(this, version, databaseText_);
}

void HostWindow::showHelp() { showHelpWindow(this); }

}  // namespace oahost::app
