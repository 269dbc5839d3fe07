#include "oahost/app/PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include "oahost/app/Platform.h"
#include "oahost/core/Connection.h"

namespace oahost::app {

namespace {

// Waits for the server to answer on its socket for at most this long.
constexpr int kStartAttempts = 600;
constexpr int kAttemptMilliseconds = 50;
// A unix socket path must fit sockaddr_un.
constexpr int kSocketPathLimit = 107;

QString program(const QString& name) {
  QString found = QStandardPaths::findExecutable(name, {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"});
  return found.isEmpty() ? QStandardPaths::findExecutable(name) : found;
}

// The server and its installer get only these variables from the host's environment: never
// the host's password (OA_HOST_PASSWORD) or any other secret the user's session holds.
QProcessEnvironment serverEnvironment() {
  static const char* const kPassed[] = {"PATH", "HOME", "USER", "LOGNAME", "LANG", "LC_ALL", "TZ", "TMPDIR"};
  const QProcessEnvironment host = QProcessEnvironment::systemEnvironment();
  QProcessEnvironment clean;
  for (const char* name : kPassed)
    if (host.contains(name)) clean.insert(name, host.value(name));
  return clean;
}

std::string tail(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  QByteArray all = file.readAll();
  return all.right(2000).toStdString();
}

}  // namespace

PrivateServer::PrivateServer(const std::string& folder) : folder_(QString::fromStdString(folder)) {}

PrivateServer::~PrivateServer() { stop(); }

// The server's own temporary files: servers sharing /tmp collide on their names while they
// install their data folders.
QString PrivateServer::temporaryFolder() const { return folder_ + "/tmp"; }

std::string PrivateServer::socket() const { return (folder_ + "/mysql.sock").toStdString(); }

std::string PrivateServer::user() const { return runningAsRoot() ? std::string("root") : loginName(); }

bool PrivateServer::reachable() const {
  ConnectOptions options;
  options.socket = socket();
  options.user = user();
  std::string ignored;
  MYSQL* connection = connect(options, ignored);
  if (connection == nullptr) return false;
  mysql_close(connection);
  return true;
}

bool PrivateServer::installDataFolder(std::string& error) {
  QString installer = program("mariadb-install-db");
  if (installer.isEmpty()) {
    error = "mariadb-install-db not found (Debian package mariadb-server)";
    return false;
  }
  QStringList arguments{"--no-defaults", "--datadir=" + folder_ + "/data", "--tmpdir=" + temporaryFolder(),
                        "--skip-test-db", "--auth-root-authentication-method=socket"};
  if (runningAsRoot())
    arguments << "--user=root";
  else
    arguments << "--auth-root-socket-user=" + QString::fromStdString(loginName());
  QProcess install;
  install.setProcessEnvironment(serverEnvironment());
  install.setStandardOutputFile(folder_ + "/install.log");
  install.setStandardErrorFile(folder_ + "/install.log", QIODevice::Append);
  install.start(installer, arguments);
  if (!install.waitForFinished(120000) || install.exitStatus() != QProcess::NormalExit || install.exitCode() != 0) {
    error = "mariadb-install-db failed:\n" + tail(folder_ + "/install.log");
    QDir(folder_ + "/data").removeRecursively();
    return false;
  }
  return true;
}

bool PrivateServer::start(std::string& error) {
  if (static_cast<int>(socket().size()) > kSocketPathLimit) {
    error = "the data folder's path is too long for a socket: " + socket() + " (choose another with --data-dir)";
    return false;
  }
  for (const QString& needed : {folder_, temporaryFolder()}) {
    if (QDir().mkpath(needed)) continue;
    error = "cannot create " + needed.toStdString();
    return false;
  }
  if (reachable()) return true;
  if (!QDir(folder_ + "/data/mysql").exists() && !installDataFolder(error)) return false;

  QString serverProgram = program("mariadbd");
  if (serverProgram.isEmpty()) {
    error = "mariadbd not found (Debian package mariadb-server)";
    return false;
  }
  QStringList arguments{"--no-defaults",
                        "--datadir=" + folder_ + "/data",
                        "--tmpdir=" + temporaryFolder(),
                        "--socket=" + QString::fromStdString(socket()),
                        "--skip-networking",
                        "--pid-file=" + folder_ + "/server.pid",
                        "--log-error=" + folder_ + "/server.err",
                        "--character-set-server=utf8mb4",
                        "--collation-server=utf8mb4_general_ci"};
  if (runningAsRoot()) arguments << "--user=root";
  server_.setProcessEnvironment(serverEnvironment());
  server_.setStandardOutputFile(QProcess::nullDevice());
  server_.setStandardErrorFile(folder_ + "/server.err", QIODevice::Append);
  server_.setChildProcessModifier([] { leaveTerminalSession(); });
  server_.start(serverProgram, arguments);
  if (!server_.waitForStarted(10000)) {
    error = "cannot start mariadbd: " + server_.errorString().toStdString();
    return false;
  }
  startedHere_ = true;
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    if (reachable()) return true;
    if (server_.state() == QProcess::NotRunning) {
      startedHere_ = false;
      error = "the private database server stopped:\n" + tail(folder_ + "/server.err");
      return false;
    }
    QThread::msleep(kAttemptMilliseconds);
  }
  error = "the private database server did not answer:\n" + tail(folder_ + "/server.err");
  stop();
  return false;
}

void PrivateServer::stop() {
  if (!startedHere_) return;
  startedHere_ = false;
  // SIGTERM is mariadbd's clean shutdown.
  server_.terminate();
  if (!server_.waitForFinished(60000)) {
    server_.kill();
    server_.waitForFinished(5000);
  }
}

}  // namespace oahost::app
