#include "oahost/app/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QSettings>
#include <QStandardPaths>

namespace oahost::app {

namespace {

constexpr const char* kDefaultDatabase = "oa_host";

QString setting(QSettings& settings, const QString& key) { return settings.value("database/" + key).toString(); }

}  // namespace

std::optional<Options> parseOptions(const QStringList& arguments, std::string& message, int& exitCode) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The reference office-automation host: logs an employee in and offers the vote-management module.\n"
      "Without --host, --port or --socket it runs a private MariaDB server of its own in the data folder.\n"
      "The password of a configured server comes from OA_HOST_PASSWORD or the settings file.");
  parser.addHelpOption();
  QCommandLineOption employee("employee", "Log in as the employee with this number (required).", "number");
  QCommandLineOption host("host", "Database server host name.", "name");
  QCommandLineOption port("port", "Database server port.", "port");
  QCommandLineOption socket("socket", "Database server unix socket.", "path");
  QCommandLineOption user("user", "Database user of a configured server.", "name");
  QCommandLineOption database("database", "Database name (default oa_host).", "name");
  QCommandLineOption initialize("init", "Create the host and module tables and the demo data in a configured database.");
  QCommandLineOption dataFolder("data-dir", "Folder of the private server (default $XDG_DATA_HOME/oa-host).", "path");
  QCommandLineOption module("module", "The module library (default ../lib/libvote077.so next to this program).", "path");
  parser.addOptions({employee, host, port, socket, user, database, initialize, dataFolder, module});

  if (!parser.parse(arguments)) {
    message = parser.errorText().toStdString() + "\n\n" + parser.helpText().toStdString();
    exitCode = 2;
    return std::nullopt;
  }
  if (parser.isSet("help")) {
    message = parser.helpText().toStdString();
    exitCode = 0;
    return std::nullopt;
  }
  if (!parser.positionalArguments().isEmpty()) {
    message = "unexpected argument: " + parser.positionalArguments().first().toStdString();
    exitCode = 2;
    return std::nullopt;
  }

  QSettings settings(QSettings::IniFormat, QSettings::UserScope, "oa-host", "oa-host");
  auto pick = [&](const QCommandLineOption& option, const QString& key) {
    return parser.isSet(option) ? parser.value(option) : setting(settings, key);
  };

  Options options;
  options.employee = parser.value(employee).trimmed().toStdString();
  if (options.employee.empty()) {
    message = "--employee is required\n\n" + parser.helpText().toStdString();
    exitCode = 2;
    return std::nullopt;
  }
  options.connection.host = pick(host, "host").toStdString();
  options.connection.socket = pick(socket, "socket").toStdString();
  QString portText = pick(port, "port");
  if (!portText.isEmpty()) {
    bool ok = false;
    options.connection.port = portText.toUInt(&ok);
    if (!ok || options.connection.port > 65535) {
      message = "not a port: " + portText.toStdString();
      exitCode = 2;
      return std::nullopt;
    }
  }
  options.configured = !options.connection.host.empty() || !options.connection.socket.empty() ||
                       options.connection.port != 0;
  options.connection.user = pick(user, "user").toStdString();
  options.connection.database = pick(database, "database").toStdString();
  if (options.connection.database.empty()) options.connection.database = kDefaultDatabase;
  if (options.configured) {
    QByteArray password = qgetenv("OA_HOST_PASSWORD");
    options.connection.password =
        password.isNull() ? setting(settings, "password").toStdString() : password.toStdString();
  }
  options.initialize = parser.isSet(initialize);

  QString folder = parser.value(dataFolder);
  if (folder.isEmpty())
    folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/oa-host";
  options.dataFolder = QDir::cleanPath(QDir(folder).absolutePath()).toStdString();

  QString library = parser.value(module);
  if (library.isEmpty()) library = QCoreApplication::applicationDirPath() + "/../lib/libvote077.so";
  options.modulePath = QDir::cleanPath(QDir(library).absolutePath()).toStdString();
  return options;
}

}  // namespace oahost::app
