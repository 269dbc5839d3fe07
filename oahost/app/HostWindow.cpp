#include "oahost/app/HostWindow.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenuBar>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include <optional>

#include "oahost/app/ModuleLibrary.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

namespace oahost::app {

namespace {

// The host's menu entry that carries the module, and the rights table's key for it.
constexpr const char* kMenuNumber = "077";
// The latest-vote table shows these columns of the module's query, in this order.
const char* const kShownColumns[] = {"id", "投票名称", "投票发起人", "投票发起时间", "结束时间"};

QString qt(const std::string& utf8Text) { return QString::fromStdString(utf8Text); }

}  // namespace

HostWindow::HostWindow(VoteHandle mysql, std::string employee, std::string employeeName, ModuleLibrary& module,
                       const std::string& moduleProblem, const std::string& databaseText)
    : mysql_(mysql), employee_(std::move(employee)), module_(module) {
  setObjectName("OaHostWindow");
  std::string title = lookup(mysqlOf(mysql_), "SELECT `标题` FROM host_titles WHERE `菜单编号`=''").value_or("");
  if (title.empty()) title = "办公自动化系统";
  setWindowTitle(qt(title + " — " + employeeName + "（" + employee_ + "）"));

  QMenu* system = menuBar()->addMenu("系统");
  system->addAction("退出", QKeySequence::Quit, this, &QWidget::close);

  QMenu* votes = menuBar()->addMenu("投票管理");
  QAction* manage = votes->addAction("投票管理", this, &HostWindow::openVoteManagement);
  QAction* latest = votes->addAction("最新投票…", this, &HostWindow::openLatestVote);
  QAction* refresh = votes->addAction("刷新最新投票", this, &HostWindow::refreshLatestVotes);
  for (QAction* action : {manage, latest, refresh}) action->setEnabled(module_.loaded());

  auto* central = new QWidget(this);
  auto* layout = new QVBoxLayout(central);
  layout->addWidget(new QLabel("最新投票（双击打开）", central));
  latestVotes_ = new QTableWidget(central);
  latestVotes_->setObjectName("最新投票");
  latestVotes_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  latestVotes_->setSelectionBehavior(QAbstractItemView::SelectRows);
  latestVotes_->verticalHeader()->hide();
  latestVotes_->horizontalHeader()->setStretchLastSection(true);
  layout->addWidget(latestVotes_);
  setCentralWidget(central);
  connect(latestVotes_, &QTableWidget::cellDoubleClicked, this, [this](int row, int) {
    if (QTableWidgetItem* item = latestVotes_->item(row, 0)) openVote(static_cast<std::int32_t>(item->text().toInt()));
  });

  moduleState_ = new QLabel(module_.loaded() ? qt("模块 077 已加载") : qt("模块 077 未加载：" + moduleProblem));
  statusBar()->addWidget(moduleState_, 1);
  statusBar()->addPermanentWidget(new QLabel(qt(databaseText)));
  resize(900, 560);
  refreshLatestVotes();
}

VoteHandle HostWindow::tableHandle() const { return reinterpret_cast<VoteHandle>(latestVotes_); }

void HostWindow::openVoteManagement() {
  if (!module_.loaded()) return;
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(kMenuNumber);
  module_.外部接口_投票管理(mysql_, employee.c_str(), menu.c_str());
  refreshLatestVotes();
}

void HostWindow::openLatestVote() {
  bool ok = false;
  int id = QInputDialog::getInt(this, "最新投票", "投票编号：", 1, 1, 2147483647, 1, &ok);
  if (ok) openVote(id);
}

void HostWindow::openVote(std::int32_t id) {
  if (!module_.loaded()) return;
  std::string employee = text::toGb18030(employee_), menu = text::toGb18030(kMenuNumber);
  module_.外部接口_最新投票(mysql_, employee.c_str(), menu.c_str(), id);
  refreshLatestVotes();
}

void HostWindow::refreshLatestVotes() {
  if (!module_.loaded()) return;
  std::string employee = text::toGb18030(employee_);
  module_.外部接口_刷新最新投票(mysql_, employee.c_str(), tableHandle());
  showLatestVoteRows();
}

void HostWindow::showLatestVoteRows() {
  std::optional<testing::LatestVoteTable> table = testing::latestVoteTable(tableHandle());
  latestVotes_->clear();
  latestVotes_->setRowCount(0);
  if (!table || table->queryFailed) {
    latestVotes_->setColumnCount(0);
    return;
  }
  std::vector<int> columns;
  QStringList headers;
  for (const char* name : kShownColumns) {
    for (std::size_t i = 0; i < table->columns.size(); ++i) {
      if (table->columns[i] != name) continue;
      columns.push_back(static_cast<int>(i));
      headers << name;
    }
  }
  latestVotes_->setColumnCount(static_cast<int>(columns.size()));
  latestVotes_->setHorizontalHeaderLabels(headers);
  latestVotes_->setRowCount(static_cast<int>(table->rows.size()));
  for (std::size_t row = 0; row < table->rows.size(); ++row)
    for (std::size_t column = 0; column < columns.size(); ++column)
      latestVotes_->setItem(static_cast<int>(row), static_cast<int>(column),
                            new QTableWidgetItem(qt(table->rows[row][static_cast<std::size_t>(columns[column])])));
  latestVotes_->resizeColumnsToContents();
}

}  // namespace oahost::app
