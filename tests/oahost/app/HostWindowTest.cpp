// The host window with the real module loaded: its menu calls the module's exports with the
// employee and menu entry in GB18030, and the latest-vote table shows the module's query.
#include "oahost/app/HostWindow.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QTableWidget>

#include "oahost/app/ModuleLibrary.h"
#include "oahost/core/Connection.h"
#include "oahost/testing/Testing.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/TestDatabase.h"
#include "toolkit/Controls.h"

namespace {

class HostWindowTest : public ::testing::Test {
 protected:
  HostWindowTest() {
    oahost::testing::reset();
    std::string error;
    EXPECT_TRUE(oahost::applySqlFile(db.connection(), OAHOST_DEMO_FILE, error)) << error;
    EXPECT_TRUE(module.load(VOTE_MODULE_FILE, error)) << error;
  }
  ~HostWindowTest() override { oahost::testing::reset(); }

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
  QApplication application{argc, argv};
  vote::testing::TestDatabase db;
  oahost::app::ModuleLibrary module;
};

TEST_F(HostWindowTest, LatestVoteTableShowsTheEmployeesBallots) {
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", module, "", "测试数据库");
  auto* table = window.findChild<QTableWidget*>("最新投票");
  ASSERT_NE(table, nullptr);
  // Ballot 1 is for 1001's department, ballot 2 names 1001; ballot 3 is for another department.
  ASSERT_EQ(table->rowCount(), 2);
  EXPECT_EQ(table->horizontalHeaderItem(0)->text(), "id");
  EXPECT_EQ(table->item(0, 0)->text(), "1");
  EXPECT_EQ(table->item(1, 0)->text(), "2");
  EXPECT_EQ(table->item(0, 1)->text(), "年度团建地点");
  std::vector<oahost::testing::Call> refreshes = oahost::testing::journalOf("外部接口_刷新超表");
  ASSERT_EQ(refreshes.size(), 1u);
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
  oahost::testing::clearJournal();
  manage->trigger();
  EXPECT_EQ(shown.shownCount("VoteManagerWindow"), 1);
  std::vector<oahost::testing::Call> rights = oahost::testing::journalOf("外部接口_取权限");
  ASSERT_EQ(rights.size(), 1u);
  EXPECT_EQ(rights[0].arguments, (std::vector<std::string>{std::to_string(db.handle()), "1001", "077"}));
}

// The tally stays open beside the host once the manager has closed; ending the host then
// unloads the module and deletes the application without a crash.
TEST_F(HostWindowTest, TallyLeftOpenGoesWhenTheHostEnds) {
  vote::testing::ShownWindows shown;
  shown.keepOpen("VoteTallyWindow");
  shown.onShown("VoteManagerWindow", [](toolkit::Window& manager) {
    auto* ballots = manager.findAs<toolkit::ListView>("超级列表框_标题");
    ASSERT_GT(ballots->entryCount(), 0);
    ballots->select(0);
    manager.findAs<toolkit::ToolBar>("工具条_选项")->click(4);  // 查看投票
  });
  {
    oahost::app::ModuleLibrary ownModule;
    std::string error;
    ASSERT_TRUE(ownModule.load(VOTE_MODULE_FILE, error)) << error;
    oahost::app::HostWindow window(db.handle(), "1001", "张伟", ownModule, "", "测试数据库");
    window.show();
    QAction* manage = menuAction(window, "投票管理");
    ASSERT_NE(manage, nullptr);
    manage->trigger();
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
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", missing, error, "测试数据库");
  QAction* manage = menuAction(window, "投票管理");
  ASSERT_NE(manage, nullptr);
  EXPECT_FALSE(manage->isEnabled());
  EXPECT_TRUE(oahost::testing::journal().empty());
}

}  // namespace
