/*
 * Combines the command line, the user's settings file and the environment into one Options value.
 * parseOptions() deals with malformed input and help first, then fills the connection, and calls
 * readPassword() only when a server is configured. The checks of --serve and --tcp-port follow
 * because they depend on that same decision. Every refusal returns nullopt with a message and an
 * exit code for the caller to use.
 */
#include "oahost/app/Options.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QSettings>
#include <QStandardPaths>

#include "oahost/app/Platform.h"

namespace oahost::app {

namespace {

constexpr const char* kDefaultDatabase = "oa_host";

// Empty when the key is absent, which callers treat as not given.
QString setting(QSettings& settings, const QString& key) { return settings.value("database/" + key).toString(); }

// The configured server's password: from OA_HOST_PASSWORD, else from the password file, else
// from the settings file; a file that holds it must be readable by its owner alone.
bool readPassword(QSettings& settings, const QString& passwordFile, std::string& password, std::string& message) {
  // Tests for null and not for empty: a variable that is set to empty text still decides the
  // password and ends the search.
  const QByteArray fromEnvironment = qgetenv("OA_HOST_PASSWORD");
  if (!fromEnvironment.isNull()) {
    password = fromEnvironment.toStdString();
    return true;
  }
  if (!passwordFile.isEmpty()) {
    QFile file(passwordFile);
    if (!file.open(QIODevice::ReadOnly)) {
      message = "cannot read the password file " + passwordFile.toStdString();
      return false;
    }
    // Checked before the line is read, so a file open to other users gives an error and no
    // password.
    if (!ownerOnly(passwordFile.toStdString())) {
      message = "the password file " + passwordFile.toStdString() +
                " may be read by other users; allow its owner alone (chmod 600)";
      return false;
    }
    // Only the first line counts. Its line ending is dropped, with or without a carriage return,
    // but spaces remain part of the password.
    password = QString::fromUtf8(file.readLine()).remove('\n').remove('\r').toStdString();
    return true;
  }
  const QString fromSettings = setting(settings, "password");
  // The permissions matter only when the file really holds a password; a settings file without one
  // may be readable by others.
  if (!fromSettings.isEmpty() && !ownerOnly(settings.fileName().toStdString())) {
    message = "the settings file " + settings.fileName().toStdString() +
              " holds a password and may be read by other users; allow its owner alone (chmod 600)";
    return false;
  }
  password = fromSettings.toStdString();
  return true;
}

}  // namespace

std::optional<Options> parseOptions(const QStringList& arguments, std::string& message, int& exitCode) {
  QCommandLineParser parser;
  parser.setApplicationDescription(
      "The reference office-automation host: logs an employee in and offers the vote-management module.\n"
      "Without --host, --port or --socket it runs a private MariaDB server of its own in the data folder.\n"
      "The password of a configured server comes from OA_HOST_PASSWORD or the settings file.");
  parser.addHelpOption();
  QCommandLineOption employee("employee",
                              "On the private demo server: log in as the employee with this number without the "
                              "log-in dialog. On a configured server: the employee the log-in dialog selects.",
                              "number");
  QCommandLineOption host("host", "Database server host name.", "name");
  QCommandLineOption port("port", "Database server port.", "port");
  QCommandLineOption socket("socket", "Database server unix socket.", "path");
  QCommandLineOption user("user", "Database user of a configured server.", "name");
  QCommandLineOption database("database", "Database name (default oa_host).", "name");
  QCommandLineOption passwordFile(
      "password-file", "File whose first line is the configured server's password; only its owner may read it.",
      "path");
  QCommandLineOption initialize("init",
                                "Create the host and module tables and the demo data in a configured database.");
  QCommandLineOption dataFolder("data-dir", "Folder of the private server (default $XDG_DATA_HOME/oa-host).", "path");
  QCommandLineOption module("module", "The module library (default ../lib/libvote077.so next to this program).",
                            "path");
  QCommandLineOption tcpPort("tcp-port",
                             "The private server also listens on 127.0.0.1 at this port, for the Windows host under "
                             "Wine: user oa_tcp, a new password at each start in <data-dir>/tcp.password.",
                             "port");
  QCommandLineOption serve("serve", "Show no window: keep the private server running until ended (Ctrl-C).");
  parser.addOptions(
      {employee, host, port, socket, user, database, passwordFile, initialize, dataFolder, module, tcpPort, serve});

  // parse() reports errors back, whereas process() would print them and end the program itself,
  // bypassing message and exitCode.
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
  // An option that is present wins even with an empty value: --socket= switches off a socket named
  // in the settings file.
  auto pick = [&](const QCommandLineOption& option, const QString& key) {
    return parser.isSet(option) ? parser.value(option) : setting(settings, key);
  };

  Options options;
  // Trimmed so that a value of blanks counts as no employee and leads to the log-in dialog.
  options.employee = parser.value(employee).trimmed().toStdString();
  options.connection.host = pick(host, "host").toStdString();
  options.connection.socket = pick(socket, "socket").toStdString();
  QString portText = pick(port, "port");
  // toUInt() refuses text such as "abc" or "-1", and the comparison refuses 65536. A port of 0
  // passes, but does not count as a configured server below.
  if (!portText.isEmpty()) {
    bool ok = false;
    options.connection.port = portText.toUInt(&ok);
    if (!ok || options.connection.port > 65535) {
      message = "not a port: " + portText.toStdString();
      exitCode = 2;
      return std::nullopt;
    }
  }
  // One of the three is enough, so --port 3307 alone selects a configured server. The values may
  // equally come from the settings file.
  options.configured =
      !options.connection.host.empty() || !options.connection.socket.empty() || options.connection.port != 0;
  options.connection.user = pick(user, "user").toStdString();
  options.connection.database = pick(database, "database").toStdString();
  if (options.connection.database.empty()) options.connection.database = kDefaultDatabase;
  // The private server skips this step, so an unreadable password file cannot stop it from
  // starting.
  if (options.configured &&
      !readPassword(settings, pick(passwordFile, "password_file"), options.connection.password, message)) {
    exitCode = 2;
    return std::nullopt;
  }
  options.initialize = parser.isSet(initialize);
  options.serve = parser.isSet(serve);
  if (parser.isSet(tcpPort)) {
    bool ok = false;
    options.tcpPort = parser.value(tcpPort).toUInt(&ok);
    // Unlike --port, 0 is refused here, because 0 in Options::tcpPort means that nothing listens.
    if (!ok || options.tcpPort == 0 || options.tcpPort > 65535) {
      message = "not a port: " + parser.value(tcpPort).toStdString();
      exitCode = 2;
      return std::nullopt;
    }
  }
  if (options.serve && options.tcpPort == 0) {
    message = "--serve needs --tcp-port: the private server serves others over TCP only";
    exitCode = 2;
    return std::nullopt;
  }
  // A host, port or socket in the settings file triggers this too, even when the command line
  // names none. With --serve and no --tcp-port, the check above answers first.
  if ((options.serve || options.tcpPort != 0) && options.configured) {
    message = "--serve and --tcp-port are for the private server: give no --host, --port or --socket";
    exitCode = 2;
    return std::nullopt;
  }

  QString folder = parser.value(dataFolder);
  if (folder.isEmpty()) folder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + "/oa-host";
  // Made absolute against the current directory now, so a later change of directory does not move
  // the folder.
  options.dataFolder = QDir::cleanPath(QDir(folder).absolutePath()).toStdString();

  QString library = parser.value(module);
  // A program in /opt/oa/bin gets /opt/oa/lib/libvote077.so once cleanPath() has removed the "..".
  // applicationDirPath() needs the application object to exist already.
  if (library.isEmpty()) library = QCoreApplication::applicationDirPath() + "/../lib/libvote077.so";
  options.modulePath = QDir::cleanPath(QDir(library).absolutePath()).toStdString();
  return options;
}

}  // namespace oahost::app
