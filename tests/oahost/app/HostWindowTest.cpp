// The host window with the real module loaded: its menu calls the module's exports with the
// employee and menu entry in GB18030, and the latest-vote table shows the module's query.
#include "oahost/app/HostWindow.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "oahost/app/ModuleLibrary.h"
#include "oahost/core/Connection.h"
#include "oahost/testing/Testing.h"
#include "tests/support/HostSession.h"
#include "tests/support/ManagerDriver.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/TestDatabase.h"
#include "tests/support/ThrowawayServer.h"
#include "toolkit/Controls.h"

namespace {

// Drives the host window with the real module on the demo data. The module's calls back into the
// host are recorded in a journal and its windows are watched by ShownWindows, so a test can
// trigger a menu entry and then check which window opened and with which arguments. Tests that
// need a different module or server make their own beside the fixture's.
class HostWindowTest : public ::testing::Test {
 protected:
  HostWindowTest() {
    oahost::testing::reset();
    std::string error;
    EXPECT_TRUE(oahost::applySqlFile(db.connection(), OAHOST_DEMO_FILE, error)) << error;
    EXPECT_TRUE(module.load(VOTE_MODULE_FILE, error)) << error;
  }
  ~HostWindowTest() override { oahost::testing::reset(); }

  // The menu and one of its entries share the text 投票管理, so the search goes through the menu bar
  // first and only then into that menu. Gives nullptr when the menu or the entry is missing.
  QAction* menuAction(oahost::app::HostWindow& window, const QString& text) {
    for (QAction* menu : window.menuBar()->actions()) {
      if (menu->text() != "投票管理") continue;
      for (QAction* action : menu->menu()->actions())
        if (action->text() == text) return action;
    }
    return nullptr;
  }

  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  // Uses argc and argv by reference for its whole life, so they are declared above it.
  QApplication application{argc, argv};
  vote::testing::TestDatabase db;
  oahost::app::ModuleLibrary module;
};

TEST_F(HostWindowTest, LatestVoteTableShowsTheEmployeesBallots) {
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", module, "", "测试数据库");
  auto* table = window.findChild<QTableWidget*>("最新投票");
  ASSERT_NE(table, nullptr);
  // The ballots for 1001 by number, for its department 10, or initiated by 1001.
  const std::string expected = db.scalar(
      "SELECT GROUP_CONCAT(id ORDER BY id) FROM ballot_initiate WHERE LOCATE(',1001,',`接收人员`)<>0 OR "
      "LOCATE(',10,',`接收部门`)<>0 OR `投票发起人`='1001'");
  // The table has its own order, so the ids are sorted as numbers and joined with commas to match
  // GROUP_CONCAT: rows 5, 2, 11 become "2,5,11". The commas inside the LOCATE texts keep
  // department 10 from matching a number such as 1001.
  std::vector<int> shown;
  for (int row = 0; row < table->rowCount(); ++row) shown.push_back(table->item(row, 0)->text().toInt());
  std::sort(shown.begin(), shown.end());
  std::string shownText;
  for (int id : shown) shownText += (shownText.empty() ? "" : ",") + std::to_string(id);
  EXPECT_EQ(shownText, expected);
  ASSERT_GT(table->rowCount(), 1);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "编号");
  EXPECT_EQ(table->horizontalHeaderItem(2)->text(), "发起人");
  // The initiator by name, times to the minute, the whole title as the tool tip.
  for (int row = 0; row < table->rowCount(); ++row) {
    const std::string id = table->item(row, 0)->text().toStdString();
    EXPECT_EQ(table->item(row, 1)->text().toStdString(),
              db.scalar("SELECT `投票名称` FROM ballot_initiate WHERE id=" + id));
    // The cell holds the full title as well; the tool tip is there for when the column is too
    // narrow to show it.
    EXPECT_EQ(table->item(row, 1)->toolTip(), table->item(row, 1)->text());
    EXPECT_EQ(table->item(row, 2)->text().toStdString(),
              db.scalar("SELECT f.`姓名` FROM ballot_initiate b JOIN personnel_file f ON f.`员工编号`=b.`投票发起人` "
                        "WHERE b.id=" +
                        id));
    // Sixteen characters are a date and time up to the minute, as in "2026-01-31 09:30". The
    // column after it is checked for that length alone.
    EXPECT_EQ(table->item(row, 3)->text().toStdString(),
              db.scalar("SELECT LEFT(`投票发起时间`,16) FROM ballot_initiate WHERE id=" + id));
    EXPECT_EQ(table->item(row, 4)->text().size(), 16);
  }
  std::vector<oahost::testing::Call> refreshes = oahost::testing::journalOf("外部接口_刷新超表");
  // The journal was not cleared since the fixture's set-up, so exactly one refresh means that
  // building the window fills the table once.
  ASSERT_EQ(refreshes.size(), 1u);
  // The host passes the table widget to the module as a number, its address. This shows that the
  // module was given this very table to fill.
  EXPECT_EQ(refreshes[0].arguments.at(1), std::to_string(reinterpret_cast<VoteHandle>(table)));
  EXPECT_EQ(refreshes[0].arguments.at(6), "1001");
}

TEST_F(HostWindowTest, MenuEntryOpensTheModuleForTheEmployeeAndMenu) {
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", module, "", "测试数据库");
  QAction* manage = menuAction(window, "投票管理");
  ASSERT_NE(manage, nullptr);
  ASSERT_TRUE(manage->isEnabled());
  ASSERT_NE(menuAction(window, "最新投票…"), nullptr);

  vote::testing::ShownWindows shown;
  // Forgets the calls from building the window, so that the single rights call below is the one
  // the menu entry caused.
  oahost::testing::clearJournal();
  manage->trigger();
  EXPECT_EQ(shown.shownCount("VoteManagerWindow"), 1);
  std::vector<oahost::testing::Call> rights = oahost::testing::journalOf("外部接口_取权限");
  ASSERT_EQ(rights.size(), 1u);
  // The whole argument list is compared: database handle, employee and menu number. The menu
  // number travels as text, or "077" would lose its leading zero.
  EXPECT_EQ(rights[0].arguments, (std::vector<std::string>{std::to_string(db.handle()), "1001", "077"}));
}

// The tally stays open beside the host once the manager has closed; ending the host then
// unloads the module and deletes the application without a crash.
TEST_F(HostWindowTest, TallyLeftOpenGoesWhenTheHostEnds) {
  vote::testing::ShownWindows shown;
  // The tally has to be excepted by name, as it must still be open when the manager has closed and
  // trigger() returns.
  shown.keepOpen("VoteTallyWindow");
  // Runs when the manager appears, while trigger() is still busy below. It picks the first ballot
  // and presses the view button, which opens the tally from inside the manager.
  shown.onShown("VoteManagerWindow", [](toolkit::Window& manager) {
    const vote::testing::ManagerDriver driver(manager);
    ASSERT_GT(driver.list().entryCount(), 0);
    driver.list().select(0);
    driver.press(vote::testing::kView);
  });
  {
    // Declared before the window, so at the end of the block the window is destroyed first and the
    // module after it. The block lets the test look at the open windows once both are gone.
    oahost::app::ModuleLibrary ownModule;
    std::string error;
    ASSERT_TRUE(ownModule.load(VOTE_MODULE_FILE, error)) << error;
    oahost::app::HostWindow window(db.handle(), "1001", "张伟", ownModule, "", "测试数据库");
    window.show();
    QAction* manage = menuAction(window, "投票管理");
    ASSERT_NE(manage, nullptr);
    manage->trigger();
    // Only the tally may be left here. The ASSERT also protects front() on the next line from an
    // empty list.
    ASSERT_EQ(toolkit::Window::openWindows().size(), 1u);
    EXPECT_EQ(toolkit::Window::openWindows().front()->name(), "VoteTallyWindow");
    window.close();
  }
  EXPECT_TRUE(toolkit::Window::openWindows().empty());
}

TEST_F(HostWindowTest, WithoutTheModuleTheMenuIsDisabled) {
  oahost::app::ModuleLibrary missing;
  std::string error;
  EXPECT_FALSE(missing.load("/nonexistent/libvote077.so", error));
  EXPECT_FALSE(error.empty());
  // The fixture's module reported its start-up; only what the window does counts here.
  oahost::testing::clearJournal();
  // Gets the load error in place of the empty text the other tests pass. The window must still
  // come up, with the entry present but disabled and without a single call in the journal.
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", missing, error, "测试数据库");
  QAction* manage = menuAction(window, "投票管理");
  ASSERT_NE(manage, nullptr);
  EXPECT_FALSE(manage->isEnabled());
  EXPECT_TRUE(oahost::testing::journal().empty());
}

// A server gone for good: the menu says so in the host's words and opens no module window,
// instead of the module's rights message for a failed rights call.
TEST_F(HostWindowTest, ADatabaseThatDoesNotAnswerIsSaidBeforeAnyModuleWindow) {
  // A server of its own, because the test kills it and the shared one has to stay up for other
  // tests.
  vote::testing::ThrowawayServer server;
  oahost::ConnectOptions options = server.address();
  // Short limits let calls to the dead server fail within seconds instead of holding up the test.
  options.connectTimeoutSeconds = 2;
  options.readTimeoutSeconds = options.writeTimeoutSeconds = 4;
  vote::testing::HostSession host(options);
  host.employee("1001", "张伟", "10");
  // The employee does hold the rights for this menu, so a missing right cannot be the reason that
  // no window opens.
  host.grant("1001", "077", ",01,02,03,");
  oahost::app::HostWindow window(host.handle(), "1001", "张伟", module, "", "测试数据库");
  QAction* manage = menuAction(window, "投票管理");
  ASSERT_NE(manage, nullptr);

  vote::testing::ShownWindows shown;
  // Killed only after the window is built, since building it reads from the database.
  server.kill();
  oahost::testing::clearJournal();
  manage->trigger();
  // Opening a vote directly is the second way into the module. Both ways must check the server
  // before asking for rights, which gives two boxes and no rights call.
  window.openVote(1);

  EXPECT_EQ(shown.shownCount("VoteManagerWindow"), 0);
  EXPECT_TRUE(oahost::testing::journalOf("外部接口_取权限").empty());
  ASSERT_EQ(shown.messageBoxes().size(), 2u);
  for (const auto& box : shown.messageBoxes())
    EXPECT_EQ(box.text, "数据库没有响应，投票管理现在不能打开。请稍后再试。");
  // The window and the host session are destroyed before the server object, so it runs again by
  // the time they are taken down.
  server.start();
}

}  // namespace
