// The host program's command line and settings file.
#include "oahost/app/Options.h"
#include "tests/support/RowName.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFile>
#include <QSettings>
#include <QTemporaryDir>

#include <string>

namespace {

// Feeds argument lists to parseOptions and checks either the options it returns or the exit code
// and message of a refusal. A result can draw on three sources: the arguments, a settings file and
// the OA_HOST_PASSWORD variable. The fixture points the settings at a temporary folder and clears
// the variable, so each test starts from arguments alone. The table rows vary only the arguments;
// the single tests write settings, files or the variable first and then parse, to check which
// source wins and which files are refused.
struct OptionsRow {
  const char* name;
  QStringList arguments;
  // From 0 upwards it is the exit code expected when no options come back; the fields below are
  // then not compared.
  int exitCode;  // -1: parsed
  bool configured;
  std::string host, socket, user, database;
  unsigned port;
};
// GoogleTest prints a row through this operator when it reports a parameter; without it the report
// would show the raw bytes of the struct.
std::ostream& operator<<(std::ostream& os, const OptionsRow& row) { return os << row.name; }

// Serves the table and the single tests alike. GetParam() has a value only in the TEST_P; a TEST_F
// on this fixture must not call it.
class CommandLine : public ::testing::TestWithParam<OptionsRow> {
 protected:
  // setPath applies to the whole process and only to QSettings objects made afterwards, so it has
  // to run before a test writes or parses anything.
  CommandLine() {
    // A settings folder of the test's own, so that the user's settings play no part.
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsFolder.path());
    qunsetenv("OA_HOST_PASSWORD");
  }
  // The environment outlives the fixture, so a password put there by one test would otherwise
  // reach whatever runs next in the process.
  ~CommandLine() override { qunsetenv("OA_HOST_PASSWORD"); }

  // Each call adds one key to the same file, under the "database" group. sync() writes it to disk
  // at once, and the path is kept so that a test can change the file's permissions before parsing.
  void writeSettings(const QString& key, const QString& value) {
    QSettings settings(QSettings::IniFormat, QSettings::UserScope, "oa-host", "oa-host");
    settings.setValue("database/" + key, value);
    settings.sync();
    settingsFile = settings.fileName();
  }
  // A file in the test's folder with the given permissions.
  QString fileWith(const char* name, const QByteArray& content, QFileDevice::Permissions permissions) {
    QFile file(settingsFolder.path() + "/" + name);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(content);
    file.close();
    // Set explicitly after writing, because the mode a new file gets depends on the umask of the
    // process.
    EXPECT_TRUE(file.setPermissions(permissions));
    return file.fileName();
  }

  // Puts the program name in front, where a real argument list has it. The tests start exitCode at
  // -1, so a refusal that left it untouched would show.
  std::optional<oahost::app::Options> parse(QStringList arguments, std::string& message, int& exitCode) {
    arguments.prepend("oa-host");
    return oahost::app::parseOptions(arguments, message, exitCode);
  }

  // QCoreApplication keeps a reference to argc and uses argv for as long as it lives, so these are
  // declared before it and destroyed after it.
  int argc = 1;
  char name[8] = "oa-host";
  char* argv[2] = {name, nullptr};
  QCoreApplication application{argc, argv};
  QTemporaryDir settingsFolder;
  QString settingsFile;
};

// Mode 0600; the next constant adds read access for group and others, 0644.
constexpr QFileDevice::Permissions kOwnerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOthersRead = kOwnerOnly | QFileDevice::ReadGroup | QFileDevice::ReadOther;

TEST_P(CommandLine, ReadsEveryOption) {
  const OptionsRow& row = GetParam();
  std::string message;
  int exitCode = -1;
  std::optional<oahost::app::Options> options = parse(row.arguments, message, exitCode);
  // Help and errors share this branch: both return no options and must leave a text to show, but
  // help exits with 0 and a bad command line with 2.
  if (row.exitCode >= 0) {
    EXPECT_FALSE(options.has_value());
    EXPECT_EQ(exitCode, row.exitCode);
    EXPECT_FALSE(message.empty());
    return;
  }
  ASSERT_TRUE(options.has_value()) << message;
  // Rows carry no employee field, so the expected value is worked out here: only a row with --host
  // and no --employee expects an empty one. contains() compares whole arguments, so
  // "--employee=1001" does not match, but that row has no --host and still expects 1001.
  EXPECT_EQ(options->employee, row.arguments.contains("--host") && !row.arguments.contains("--employee") ? "" : "1001");
  EXPECT_EQ(options->configured, row.configured);
  EXPECT_EQ(options->connection.host, row.host);
  EXPECT_EQ(options->connection.socket, row.socket);
  EXPECT_EQ(options->connection.user, row.user);
  EXPECT_EQ(options->connection.database, row.database);
  EXPECT_EQ(options->connection.port, row.port);
}

// Rows that parse without --database expect "oa_host". Either --host or --socket makes a row
// configured, while --database alone does not.
INSTANTIATE_TEST_SUITE_P(
    Rows, CommandLine,
    ::testing::Values(
        OptionsRow{"private_by_default", {"--employee", "1001"}, -1, false, "", "", "", "oa_host", 0},
        OptionsRow{"database_names_the_private_one",
                   {"--employee=1001", "--database", "demo"},
                   -1,
                   false,
                   "",
                   "",
                   "",
                   "demo",
                   0},
        OptionsRow{"host_and_port",
                   {"--employee", "1001", "--host", "db.example", "--port", "3307", "--user", "oa"},
                   -1,
                   true,
                   "db.example",
                   "",
                   "oa",
                   "oa_host",
                   3307},
        OptionsRow{"socket",
                   {"--employee", "1001", "--socket", "/run/mysqld/mysqld.sock"},
                   -1,
                   true,
                   "",
                   "/run/mysqld/mysqld.sock",
                   "",
                   "oa_host",
                   0},
        OptionsRow{"help", {"--help"}, 0, false, "", "", "", "", 0},
        OptionsRow{"no_employee_logs_in_by_dialog", {"--host", "db"}, -1, true, "db", "", "", "oa_host", 0},
        OptionsRow{"bad_port", {"--employee", "1001", "--port", "x"}, 2, false, "", "", "", "", 0},
        OptionsRow{"unknown_option", {"--employee", "1001", "--password", "secret"}, 2, false, "", "", "", "", 0},
        OptionsRow{"stray_argument", {"--employee", "1001", "extra"}, 2, false, "", "", "", "", 0},
        OptionsRow{"tcp_port_zero", {"--employee", "1001", "--tcp-port", "0"}, 2, false, "", "", "", "", 0},
        OptionsRow{"serve_without_tcp_port", {"--employee", "1001", "--serve"}, 2, false, "", "", "", "", 0},
        OptionsRow{"tcp_port_on_a_configured_server",
                   {"--employee", "1001", "--host", "db", "--tcp-port", "3307"},
                   2,
                   true,
                   "",
                   "",
                   "",
                   "",
                   0}),
    vote::testing::RowName());

TEST_F(CommandLine, ServerAndPasswordFromTheSettingsFile) {
  writeSettings("host", "db.example");
  writeSettings("user", "oa");
  writeSettings("password", "from-settings");
  // The file now holds a password, so its mode must be narrowed before parsing, or the parse is
  // refused as in the next test.
  ASSERT_TRUE(QFile::setPermissions(settingsFile, kOwnerOnly));
  std::string message;
  int exitCode = -1;
  // The file says "oa" and the argument "other": the argument wins, while host and password still
  // come from the file.
  std::optional<oahost::app::Options> options = parse({"--employee", "1001", "--user", "other"}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_TRUE(options->configured);
  EXPECT_EQ(options->connection.host, "db.example");
  EXPECT_EQ(options->connection.user, "other");
  EXPECT_EQ(options->connection.password, "from-settings");

  // The settings file still holds its own password, so this shows that the environment outranks
  // it.
  qputenv("OA_HOST_PASSWORD", "from-environment");
  options = parse({"--employee", "1001"}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_EQ(options->connection.password, "from-environment");
}

TEST_F(CommandLine, APasswordInAFileOthersMayReadIsRefused) {
  writeSettings("host", "db.example");
  writeSettings("password", "from-settings");
  ASSERT_TRUE(QFile::setPermissions(settingsFile, kOthersRead));
  std::string message;
  int exitCode = -1;
  EXPECT_FALSE(parse({}, message, exitCode).has_value());
  EXPECT_EQ(exitCode, 2);
  // The message has to name the remedy but must not repeat the password it refused to use.
  EXPECT_NE(message.find("chmod 600"), std::string::npos) << message;
  EXPECT_EQ(message.find("from-settings"), std::string::npos) << message;

  const QString shared = fileWith("shared-password", "from-file\n", kOthersRead);
  EXPECT_FALSE(parse({"--password-file", shared}, message, exitCode).has_value());
  EXPECT_EQ(message.find("from-file"), std::string::npos) << message;
}

TEST_F(CommandLine, PasswordFromAnOwnerOnlyFile) {
  writeSettings("host", "db.example");
  const QString own = fileWith("password", "from-file\nsecond line\n", kOwnerOnly);
  std::string message;
  int exitCode = -1;
  std::optional<oahost::app::Options> options = parse({"--password-file", own}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  // Only the first line counts, without its line break.
  EXPECT_EQ(options->connection.password, "from-file");
  // The password file may also be named in the settings; the environment still comes first.
  writeSettings("password_file", own);
  qputenv("OA_HOST_PASSWORD", "from-environment");
  // No argument names a password source now, so the file named in the settings competes with the
  // environment alone.
  options = parse({}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_EQ(options->connection.password, "from-environment");
}

TEST_F(CommandLine, EmployeeSkipsTheLogInOnlyOnThePrivateServer) {
  std::string message;
  int exitCode = -1;
  // A failed parse is recorded as a test failure and yields false, so it cannot pass unnoticed
  // where false is the expected answer.
  const auto logsIn = [&](QStringList arguments) {
    std::optional<oahost::app::Options> options = parse(std::move(arguments), message, exitCode);
    EXPECT_TRUE(options.has_value()) << message;
    return options && oahost::app::logsInByDialog(*options);
  };
  // Of the four cases only this one skips the dialog: an employee is given and no server is
  // configured. Dropping the employee or adding a host or socket brings the dialog back.
  EXPECT_FALSE(logsIn({"--employee", "1001"}));
  EXPECT_TRUE(logsIn({}));
  EXPECT_TRUE(logsIn({"--employee", "1001", "--host", "db.example"}));
  EXPECT_TRUE(logsIn({"--employee", "1001", "--socket", "/run/mysqld/mysqld.sock"}));
}

TEST_F(CommandLine, ServingThePrivateServerOverTcp) {
  std::string message;
  int exitCode = -1;
  std::optional<oahost::app::Options> options = parse({"--serve", "--tcp-port", "33061"}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_TRUE(options->serve);
  EXPECT_EQ(options->tcpPort, 33061u);
  EXPECT_FALSE(options->configured);
  // A second parse without the two options shows their defaults, false and 0, with nothing carried
  // over from the first.
  options = parse({"--employee", "1001"}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_FALSE(options->serve);
  EXPECT_EQ(options->tcpPort, 0u);
}

TEST_F(CommandLine, PrivateServerTakesNoPassword) {
  qputenv("OA_HOST_PASSWORD", "unused");
  std::string message;
  int exitCode = -1;
  std::optional<oahost::app::Options> options =
      parse({"--employee", "1001", "--data-dir", "/tmp/oa"}, message, exitCode);
  ASSERT_TRUE(options.has_value()) << message;
  EXPECT_FALSE(options->configured);
  // The variable is set, yet the password stays empty because no server is configured.
  EXPECT_EQ(options->connection.password, "");
  EXPECT_EQ(options->dataFolder, "/tmp/oa");
}

}  // namespace
