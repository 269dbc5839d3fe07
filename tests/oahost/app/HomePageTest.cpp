// The host's own windows on the demo data, offscreen: the log-in dialog, the home page's lists
// and inbox, switching the employee, and the results window with its chart, CSV and reminder.
#include <gtest/gtest.h>

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>

#include <set>
#include <string>

#include "host/Imports.h"
#include "oahost/app/BarChart.h"
#include "oahost/app/HostWindow.h"
#include "oahost/app/LoginDialog.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/Platform.h"
#include "oahost/app/ResultWindow.h"
#include "oahost/app/SettingsDialog.h"
#include "oahost/app/Skins.h"
#include "oahost/core/Connection.h"
#include "oahost/login/Login.h"
#include "oahost/report/HomeLists.h"
#include "oahost/report/ReportStore.h"
#include "oahost/report/ResultCsv.h"
#include "oahost/testing/Testing.h"
#include "tests/support/ShownWindows.h"
#include "tests/support/TestDatabase.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "toolkit/MessageBox.h"
#include "toolkit/Testing.h"

namespace {

// Runs the host's dialogs and windows in one process, on a test database filled from the demo SQL
// file and with the real vote module loaded. Tests find widgets by object name, set text and click
// as a user would, then check the widgets, the journal of calls into the host, or the rows in the
// database. Expected ids, names and counts therefore come from the demo data and change with it.
class HomePage : public ::testing::Test {
 protected:
  // The members, QApplication and database included, exist before this body runs. The settings
  // path must be redirected before a dialog opens its QSettings, or the remembered employee would
  // land in the user's real profile. EXPECT is used because gtest's ASSERT macros return from the
  // function and do not compile in a constructor.
  HomePage() {
    oahost::testing::reset();
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    std::string error;
    EXPECT_TRUE(oahost::applySqlFile(db.connection(), OAHOST_DEMO_FILE, error)) << error;
    EXPECT_TRUE(module.load(VOTE_MODULE_FILE, error)) << error;
  }
  ~HomePage() override { oahost::testing::reset(); }

  // The ballot id sits in the user data of column 0, so that cell's text is free to show something
  // else. A set drops the row order, so these comparisons say which ballots are listed and not how
  // they are sorted.
  std::set<int> ids(const QTableWidget* table) const {
    std::set<int> found;
    for (int row = 0; row < table->rowCount(); ++row) found.insert(table->item(row, 0)->data(Qt::UserRole).toInt());
    return found;
  }
  std::set<int> expectedNeeds(const std::string& employee) const {
    const auto visible = oahost::report::visibleBallots(db.connection(), employee);
    // Takes "now" from the database server, the clock the ballots' times are compared with here,
    // so the expected ids follow the day the test runs instead of being fixed numbers.
    const auto mine =
        oahost::report::myBallots(*visible, employee, text::toDateTime(oahost::report::serverNow(db.connection())));
    std::set<int> found;
    for (const auto& ballot : mine.needsMyVote) found.insert(ballot.id);
    return found;
  }

  // QApplication keeps references to argc and argv, so these three must be declared before it and
  // outlive it. The array holds the seven characters of the name and the closing zero.
  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  QApplication application{argc, argv};
  QTemporaryDir settingsFolder;
  // Members are destroyed in reverse order: the module goes first, then the database, and the
  // application last.
  vote::testing::TestDatabase db;
  oahost::app::ModuleLibrary module;
};

TEST_F(HomePage, LogInRefusesAWrongPasswordAndRemembersTheLastEmployee) {
  {
    oahost::app::LoginDialog login(db.connection(), "");
    auto* employees = login.findChild<QListWidget*>("员工列表");
    ASSERT_EQ(employees->count(), 40);
    // Typing a name filters the list and also selects the one match, which is why currentItem can
    // be read without a click.
    login.findChild<QLineEdit*>("搜索")->setText("王强");
    ASSERT_EQ(employees->count(), 1);
    EXPECT_EQ(employees->currentItem()->data(Qt::UserRole).toString(), "1003");
    login.findChild<QLineEdit*>("密码")->setText("oa2025");
    login.findChild<QPushButton*>("登录按钮")->click();
    // A refused log-in leaves the dialog open; Rejected is simply the result a QDialog has until
    // it is accepted. The password field is emptied, so the next try has to fill it again.
    EXPECT_EQ(login.result(), QDialog::Rejected);
    EXPECT_EQ(login.findChild<QLabel*>("登录提示")->text().toStdString(), oahost::login::kRefusal);
    EXPECT_TRUE(login.findChild<QLineEdit*>("密码")->text().isEmpty());
    login.findChild<QLineEdit*>("密码")->setText("oa2026");
    // Works at once because a single failure brings no wait; the button is held only from the
    // third one on.
    login.findChild<QPushButton*>("登录按钮")->click();
    EXPECT_EQ(login.result(), QDialog::Accepted);
    EXPECT_EQ(login.employee(), "1003");
    EXPECT_EQ(login.employeeName(), "王强");
  }
  EXPECT_EQ(oahost::app::LoginDialog::rememberedEmployee(), "1003");
  oahost::app::LoginDialog again(db.connection(), "");
  // With an empty employee passed in, the dialog preselects the one remembered from the last good
  // log-in. The block above has destroyed the first dialog, so the choice can only come from what
  // was stored.
  EXPECT_EQ(again.findChild<QListWidget*>("员工列表")->currentItem()->data(Qt::UserRole).toString(), "1003");
}

TEST_F(HomePage, RememberingTheEmployeeLeavesTheSettingsFileWithItsPasswordAlone) {
  QString settingsFile;
  {
    // The inner block ends this QSettings before the test reads the file, and sync has written it
    // by then. A pending write would otherwise change the bytes between the two readings.
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "oa-host", "oa-host");
    settings.setValue("database/password", "geheim");
    settings.sync();
    settingsFile = settings.fileName();
  }
  const QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
  ASSERT_TRUE(QFile::setPermissions(settingsFile, ownerOnly));
  // Keeps the exact bytes, not the parsed values: a rewrite that only reordered keys or added one
  // for the employee would also fail the comparison at the end.
  const QByteArray before = [&] {
    QFile file(settingsFile);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
  }();
  oahost::app::LoginDialog login(db.connection(), "1004");
  login.findChild<QLineEdit*>("密码")->setText("oa2026");
  login.findChild<QPushButton*>("登录按钮")->click();
  ASSERT_EQ(login.result(), QDialog::Accepted);
  // The employee was remembered although the settings file stays byte for byte the same, so the
  // two are kept in different places. The file's owner-only permissions must survive the log-in as
  // well.
  EXPECT_EQ(oahost::app::LoginDialog::rememberedEmployee(), "1004");
  EXPECT_TRUE(oahost::app::ownerOnly(settingsFile.toStdString()));
  QFile after(settingsFile);
  ASSERT_TRUE(after.open(QIODevice::ReadOnly));
  EXPECT_EQ(after.readAll(), before);
}

TEST_F(HomePage, RepeatedFailuresHoldTheLogInButton) {
  oahost::app::LoginDialog login(db.connection(), "1002");
  auto* button = login.findChild<QPushButton*>("登录按钮");
  // Failures one and two leave the button enabled, so each round can start with the ASSERT; the
  // third gives a wait of 2 seconds and disables it. The button then shows the remaining seconds,
  // while the notice still contains the usual refusal.
  for (int attempt = 0; attempt < 3; ++attempt) {
    ASSERT_TRUE(button->isEnabled()) << attempt;
    login.findChild<QLineEdit*>("密码")->setText("wrong");
    button->click();
  }
  EXPECT_FALSE(button->isEnabled());
  EXPECT_NE(button->text().indexOf("秒"), -1);
  EXPECT_NE(login.findChild<QLabel*>("登录提示")->text().indexOf(oahost::login::kRefusal), -1);
  // The right password is not even tried while the wait lasts.
  login.findChild<QLineEdit*>("密码")->setText("oa2026");
  // click() does nothing on a disabled button, so the dialog keeps its result even though the
  // password is now right.
  button->click();
  EXPECT_EQ(login.result(), QDialog::Rejected);
}

TEST_F(HomePage, ListsWhatNeedsMyVoteAndFollowTheEmployeeSwitched) {
  oahost::app::HostWindow window(db.handle(), "1001", "张伟", module, "", "测试数据库");
  // Both pointers are taken once and used again after switchTo, so switching must refill these
  // same tables and not replace them.
  auto* needs = window.findChild<QTableWidget*>("待我投票");
  auto* voted = window.findChild<QTableWidget*>("我已投票");
  ASSERT_NE(needs, nullptr);
  EXPECT_EQ(ids(needs), expectedNeeds("1001"));
  // Guards the comparison above, which would also pass if both sets were empty.
  EXPECT_FALSE(ids(needs).empty());
  // 1001 voted on the show ballot (5) only.
  EXPECT_EQ(ids(voted), (std::set<int>{5}));

  window.switchTo("1003", "王强");
  EXPECT_NE(window.windowTitle().indexOf("王强（1003）"), -1);
  EXPECT_EQ(window.employee(), "1003");
  EXPECT_EQ(ids(needs), expectedNeeds("1003"));
  // The two employees must have different lists, or a switch that refilled nothing would go
  // unnoticed.
  EXPECT_NE(ids(needs), expectedNeeds("1001"));
  std::vector<oahost::testing::Call> refreshes = oahost::testing::journalOf("外部接口_刷新超表");
  ASSERT_FALSE(refreshes.empty());
  // The window already made a refresh for 1001 when it was built, so the last call is the one to
  // check. Argument 6 carries the employee.
  EXPECT_EQ(refreshes.back().arguments.at(6), "1003");
}

TEST_F(HomePage, InboxMarksUnreadAndOpensTheBallotOfANotification) {
  std::string reason;
  // Fills the inbox through the real reminder: 1001 started ballot 8 and 1003 has not voted on it,
  // so 1003 gets one notification. It has to happen before the window is built, which reads the
  // inbox then.
  ASSERT_TRUE(oahost::report::remindNonVoters(db.handle(), "1001", 8, reason)) << reason;
  oahost::app::HostWindow window(db.handle(), "1003", "王强", module, "", "测试数据库");
  auto* inbox = window.findChild<QTableWidget*>("消息");
  ASSERT_EQ(inbox->rowCount(), 1);
  EXPECT_EQ(inbox->item(0, 0)->text(), "●");
  EXPECT_TRUE(inbox->item(0, 1)->font().bold());
  EXPECT_NE(window.findChild<QTabWidget*>("首页分页")->tabText(2).indexOf("1 条未读"), -1);

  vote::testing::ShownWindows shown;
  // Drops the calls made while the window was built, so the first rights call found below belongs
  // to opening the notification.
  oahost::testing::clearJournal();
  window.openNotification(0);
  EXPECT_EQ(shown.shownCount("VoteManagerWindow"), 1);
  std::vector<oahost::testing::Call> rights = oahost::testing::journalOf("外部接口_取权限");
  ASSERT_FALSE(rights.empty());
  EXPECT_EQ(rights[0].arguments.at(1), "1003");
  // Read now, and the window's lists were read again after the module's window closed.
  EXPECT_EQ(inbox->item(0, 0)->text(), "");
  EXPECT_FALSE(inbox->item(0, 1)->font().bold());
  EXPECT_EQ(db.scalar("SELECT `已读` FROM host_notifications"), "1");
}

TEST_F(HomePage, ResultWindowShowsCountsChartAndExportsWhatItShows) {
  oahost::app::ResultWindow results(db.handle(), "1001", 4, nullptr);
  ASSERT_EQ(results.shownBallot(), 4);
  auto* table = results.findChild<QTableWidget*>("结果表");
  ASSERT_EQ(table->rowCount(), 3);
  EXPECT_EQ(table->horizontalHeaderItem(5)->text(), "投票人");
  EXPECT_EQ(table->item(0, 2)->text(), "2");
  EXPECT_EQ(table->item(0, 5)->text(), "徐丽,林峰");
  auto* chart = results.findChild<oahost::app::BarChart*>("结果图表");
  ASSERT_EQ(chart->bars().size(), 3u);
  EXPECT_EQ(chart->bars()[1].count, 2);
  // 1009 and 1024 of the five who voted.
  EXPECT_NEAR(chart->bars()[1].share, 0.4, 1e-9);
  // grab() paints the widget into a pixmap without showing it, so the chart's drawing code runs
  // offscreen. The size is set first because no layout pass has given the chart one.
  chart->resize(500, 200);
  EXPECT_FALSE(chart->grab().isNull());
  // 1001 did not start ballot 4: no reminder.
  EXPECT_FALSE(results.findChild<QPushButton*>("提醒按钮")->isEnabled());

  QTemporaryDir folder;
  const QString path = folder.path() + "/结果.csv";
  std::string error;
  ASSERT_TRUE(results.exportTo(path, error)) << error;
  QFile file(path);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  // Reads the file back with the report's own parser, so quoting is undone: a cell such as "徐丽,林峰"
  // contains a comma and must still come back as one field.
  const oahost::report::Table read = oahost::report::parseCsv(file.readAll().toStdString());
  ASSERT_GE(read.size(), 4u);
  for (int row = 0; row < 3; ++row)
    for (int column = 0; column < table->columnCount(); ++column)
      EXPECT_EQ(read[static_cast<std::size_t>(row) + 1][static_cast<std::size_t>(column)],
                table->item(row, column)->text().toStdString());
}

TEST_F(HomePage, ResultsWithoutTheRightShowNothingAndTheInitiatorMayRemind) {
  // 1003 holds only ",01," and did not start ballot 1.
  oahost::app::ResultWindow voter(db.handle(), "1003", 1, nullptr);
  EXPECT_EQ(voter.findChild<QTableWidget*>("结果表")->rowCount(), 0);
  EXPECT_NE(voter.findChild<QLabel*>("结果标题")->text().indexOf("只有投票的发起人"), -1);
  EXPECT_FALSE(voter.findChild<QPushButton*>("导出按钮")->isEnabled());
  std::string error;
  // The disabled button is not the only barrier: exportTo itself refuses when the results may not
  // be seen.
  EXPECT_FALSE(voter.exportTo(QDir::tempPath() + "/never.csv", error));

  // 1001 started ballot 8 and holds the tally right.
  std::vector<toolkit::testing::MessageBoxRequest> boxes;
  // The handler answers each box with OK, so none waits for a user. It holds a reference to the
  // local vector and is therefore taken out again as soon as the reminder has been sent.
  toolkit::testing::setMessageBoxHandler([&](const toolkit::testing::MessageBoxRequest& request) {
    boxes.push_back(request);
    return toolkit::mb::kIdOk;
  });
  oahost::app::ResultWindow initiator(db.handle(), "1001", 8, nullptr);
  ASSERT_TRUE(initiator.findChild<QPushButton*>("提醒按钮")->isEnabled());
  const int reminded = initiator.remindNonVoters();
  toolkit::testing::setMessageBoxHandler(nullptr);
  // Six addressed, 1002 and 1006 voted.
  EXPECT_EQ(reminded, 4);
  ASSERT_EQ(boxes.size(), 1u);
  // The box gives the initiator only how many were reminded. The employee numbers must not appear
  // in it, though the notifications themselves go to exactly those four.
  EXPECT_NE(boxes[0].text.find("4"), std::string::npos);
  for (const char* voter : {"1003", "1004", "1009", "1011"}) EXPECT_EQ(boxes[0].text.find(voter), std::string::npos);
  EXPECT_EQ(db.scalar("SELECT GROUP_CONCAT(`接收人` ORDER BY `接收人`) FROM host_notifications"),
            "1003,1004,1009,1011");
}

TEST_F(HomePage, SettingsStoreTheModulesKeysAndRefuseWhatIsNoNumber) {
  oahost::app::SettingsDialog settings(db.connection(), nullptr);
  auto* values = settings.findChild<QTableWidget*>("配置表");
  ASSERT_EQ(values->rowCount(), static_cast<int>(oahost::app::settingKeys().size()));
  // Finds a setting by section and key, so the test does not depend on the order of settingKeys.
  // It gives -1 when there is no such row; both results are checked before they are used as row
  // numbers.
  auto rowOf = [&](const char* section, const char* key) {
    for (int row = 0; row < values->rowCount(); ++row)
      if (values->item(row, 0)->text() == section && values->item(row, 1)->text() == key) return row;
    return -1;
  };
  const int height = rowOf("010", "一超一办高度"), banner = rowOf("009", "界面图片存在高度");
  ASSERT_GE(height, 0);
  ASSERT_GE(banner, 0);
  // Eighty written in Chinese characters is no number to the dialog. The error names the key, and
  // the count of 0 shows that a refused save stores nothing for either section.
  values->item(banner, 2)->setText("八十");
  std::string error;
  EXPECT_FALSE(settings.save(error));
  EXPECT_NE(error.find("界面图片存在高度"), std::string::npos) << error;
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM host_config WHERE `节` IN ('009','010')"), "0");

  // Surrounding blanks are trimmed, so " 80 " is stored as "80". The height key also takes a
  // percentage, which is stored as typed.
  values->item(banner, 2)->setText(" 80 ");
  values->item(height, 2)->setText("40%");
  ASSERT_TRUE(settings.save(error)) << error;
  EXPECT_EQ(db.scalar("SELECT `值` FROM host_config WHERE `节`='009' AND `键`='界面图片存在高度'"), "80");
  EXPECT_EQ(db.scalar("SELECT `值` FROM host_config WHERE `节`='010' AND `键`='一超一办高度'"), "40%");
  // Clearing a value deletes its row instead of storing an empty text, so the key counts as not
  // set.
  values->item(height, 2)->setText("");
  ASSERT_TRUE(settings.save(error)) << error;
  EXPECT_EQ(db.scalar("SELECT COUNT(*) FROM host_config WHERE `节`='010'"), "0");
}

}  // namespace

namespace {

TEST_F(HomePage, TheChosenSkinFeedsTheSkinLibrary) {
  const std::vector<oahost::app::Skin> skins = oahost::app::skins();
  ASSERT_GE(skins.size(), 2u);
  EXPECT_EQ(skins[0].name, "skin");
  EXPECT_EQ(skins[0].title, "经典");
  // Nothing has been chosen yet, so the default applies. The classic colour and banner are kept to
  // compare with later.
  EXPECT_EQ(oahost::app::chosenSkin(db.connection()), "skin");
  const std::int32_t classic = 外部接口_界面色_取背景颜色();
  const std::string classicBanner = text::fromGb18030(外部接口_界面色_取子窗口图片());

  // Choosing stores the skin and feeds the library in one step; no applyChosenSkin call is needed
  // before the colour is read.
  ASSERT_TRUE(oahost::app::chooseSkin(db.connection(), "skin_green"));
  EXPECT_EQ(oahost::app::chosenSkin(db.connection()), "skin_green");
  EXPECT_EQ(外部接口_界面色_取背景颜色(), 0x00EAF4EA);
  EXPECT_NE(外部接口_界面色_取背景颜色(), classic);
  const std::string greenBanner = text::fromGb18030(外部接口_界面色_取子窗口图片());
  EXPECT_NE(greenBanner, classicBanner);
  EXPECT_NE(greenBanner.find("skin_green/banner.png"), std::string::npos) << greenBanner;

  // A skin that is gone falls back to the classic one.
  db.exec("UPDATE host_config SET `值`='no_such_skin' WHERE `节`='皮肤'");
  EXPECT_EQ(oahost::app::chosenSkin(db.connection()), "skin");
  // The UPDATE went round chooseSkin, so the library has to be fed again from the stored choice.
  // With the unknown name it gets the classic colours.
  oahost::app::applyChosenSkin(db.connection());
  EXPECT_EQ(外部接口_界面色_取背景颜色(), classic);
}

}  // namespace
