#include "oahost/app/PrivateServer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QThread>

#include "oahost/app/Platform.h"
#include "oahost/core/Connection.h"
#include "oahost/core/Service.h"
#include "oahost/server/ServerSetup.h"

namespace oahost::app {

namespace {

// Waits for the server to answer on its socket for at most this long.
constexpr int kStartAttempts = 600;
constexpr int kAttemptMilliseconds = 50;
// Waits this long for a shutdown to finish.
constexpr int kStopAttempts = 1200;
// A unix socket path must fit sockaddr_un.
constexpr int kSocketPathLimit = 107;

// The server and its installer get only the variables the shared options name: never the
// host's password (OA_HOST_PASSWORD) or any other secret the user's session holds.
QProcessEnvironment serverEnvironment() {
  QProcessEnvironment clean;
  for (const std::string& entry : server::environment()) {
    const std::size_t equals = entry.find('=');
    clean.insert(QString::fromStdString(entry.substr(0, equals)), QString::fromStdString(entry.substr(equals + 1)));
  }
  return clean;
}

// The program with the shared options and the arguments of this use after them.
bool serverCommand(const char* name, const std::string& options, const QStringList& more, QString& programPath,
                   QStringList& arguments) {
  const std::vector<std::string> start = server::command(name, options, runningAsRoot());
  if (start.empty()) return false;
  programPath = QString::fromStdString(start.front());
  arguments.clear();
  for (std::size_t i = 1; i < start.size(); ++i) arguments << QString::fromStdString(start[i]);
  arguments << more;
  return true;
}

// A lock held for one scope: the folder's lock, taken around every registration change and
// every start or stop of the server, so that a host starting never meets one stopping.
class FolderLock {
 public:
  explicit FolderLock(const std::string& path) : descriptor_(holdFileLock(path, true)) {}
  ~FolderLock() { releaseFileLock(descriptor_); }
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  bool held() const { return descriptor_ >= 0; }

 private:
  int descriptor_;
};

// A password of letters and digits, so that no statement or file needs it escaped.
std::string generatedPassword() {
  static const char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  std::string password;
  for (int i = 0; i < 32; ++i) password += kAlphabet[QRandomGenerator::system()->bounded(62)];
  return password;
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

QString PrivateServer::hostsFolder() const { return folder_ + "/hosts"; }

std::string PrivateServer::folderLockPath() const { return (folder_ + "/hosts.lock").toStdString(); }

std::string PrivateServer::socket() const { return (folder_ + "/mysql.sock").toStdString(); }

std::string PrivateServer::user() const { return runningAsRoot() ? std::string("root") : loginName(); }

void PrivateServer::listenOnLoopback(unsigned port, const std::string& database) {
  tcpPort_ = port;
  tcpDatabase_ = database;
}

std::string PrivateServer::tcpPasswordFile() const { return (folder_ + "/tcp.password").toStdString(); }

bool PrivateServer::tcpAnswers() const {
  QFile file(QString::fromStdString(tcpPasswordFile()));
  if (!file.open(QIODevice::ReadOnly)) return false;
  ConnectOptions options;
  options.host = "127.0.0.1";
  options.port = tcpPort_;
  options.user = kTcpUser;
  options.password = file.readLine().trimmed().toStdString();
  std::string ignored;
  MYSQL* connection = connect(options, ignored);
  if (connection == nullptr) return false;
  mysql_close(connection);
  return true;
}

// A new password at every start: the file is made anew, owner-only from its creation, before
// the account learns the password.
bool PrivateServer::createTcpUser(std::string& error) {
  const QString path = QString::fromStdString(tcpPasswordFile());
  QFile::remove(path);
  QFile file(path);
  const std::string password = generatedPassword();
  if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, QFileDevice::ReadOwner | QFileDevice::WriteOwner) ||
      file.write((password + "\n").c_str()) < 0 || !file.flush()) {
    error = "cannot write " + tcpPasswordFile();
    return false;
  }
  file.close();
  ConnectOptions options;
  options.socket = socket();
  options.user = user();
  MYSQL* connection = connect(options, error);
  if (connection == nullptr) return false;
  const std::string account = quoted(connection, kTcpUser) + "@'127.0.0.1'";
  std::string database = "`";
  for (char c : tcpDatabase_) database += c == '`' ? std::string("``") : std::string(1, c);
  database += "`";
  const bool ok =
      execute(connection, "CREATE OR REPLACE USER " + account + " IDENTIFIED BY " + quoted(connection, password)) &&
      execute(connection, "GRANT ALL PRIVILEGES ON " + database + ".* TO " + account);
  if (!ok) error = std::string("cannot create the TCP account: ") + mysql_error(connection);
  mysql_close(connection);
  return ok;
}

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
  const std::string options = server::writeOptions(folder_.toStdString(), error);
  if (options.empty()) return false;
  QStringList more{"--skip-test-db", "--auth-root-authentication-method=socket"};
  if (!runningAsRoot()) more << "--auth-root-socket-user=" + QString::fromStdString(loginName());
  QString installer;
  QStringList arguments;
  if (!serverCommand("mariadb-install-db", options, more, installer, arguments)) {
    error = "mariadb-install-db not found (Debian package mariadb-server)";
    return false;
  }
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
  if (registration_ >= 0) return true;
  if (static_cast<int>(socket().size()) > kSocketPathLimit) {
    error = "the data folder's path is too long for a socket: " + socket() + " (choose another with --data-dir)";
    return false;
  }
  for (const QString& needed : {folder_, temporaryFolder(), hostsFolder()}) {
    if (QDir().mkpath(needed)) continue;
    error = "cannot create " + needed.toStdString();
    return false;
  }
  FolderLock lock(folderLockPath());
  if (!lock.held()) {
    error = "cannot lock " + folderLockPath();
    return false;
  }
  static int registrations = 0;
  registrationPath_ =
      hostsFolder() + "/" + QString::number(processId()) + "-" + QString::number(++registrations) + ".host";
  registration_ = holdFileLock(registrationPath_.toStdString(), false);
  if (registration_ < 0) {
    error = "cannot register in " + hostsFolder().toStdString();
    return false;
  }
  if (reachable()) {
    if (tcpPort_ == 0 || tcpAnswers()) return true;
    error = "the private database server runs without TCP on port " + std::to_string(tcpPort_) +
            "; end the other oa-host programs first";
  } else if (startServer(error)) {
    return true;
  }
  unregister();
  return false;
}

bool PrivateServer::startServer(std::string& error) {
  if (!QDir(folder_ + "/data/mysql").exists() && !installDataFolder(error)) return false;
  const std::string options = server::writeOptions(folder_.toStdString(), error);
  if (options.empty()) return false;
  QString serverProgram;
  QStringList arguments;
  // The shared options keep the server off the network; a TCP port opens it on loopback only.
  QStringList tcp;
  if (tcpPort_ != 0)
    tcp << "--skip-networking=0"
        << "--bind-address=127.0.0.1"
        << "--port=" + QString::number(tcpPort_);
  if (!serverCommand("mariadbd", options, tcp, serverProgram, arguments)) {
    error = "mariadbd not found (Debian package mariadb-server)";
    return false;
  }
  // Detached, in a session of its own: the server outlives the host that started it while
  // other hosts use it, and a Ctrl-C in this host's terminal does not reach it.
  QProcess server;
  server.setProgram(serverProgram);
  server.setArguments(arguments);
  server.setProcessEnvironment(serverEnvironment());
  server.setStandardOutputFile(QProcess::nullDevice());
  server.setStandardErrorFile(folder_ + "/server.err", QIODevice::Append);
  qint64 pid = 0;
  if (!server.startDetached(&pid)) {
    error = "cannot start mariadbd: " + server.errorString().toStdString();
    return false;
  }
  startedHere_ = true;
  for (int attempt = 0; attempt < kStartAttempts; ++attempt) {
    if (reachable()) {
      if (tcpPort_ == 0 || createTcpUser(error)) return true;
      shutDownServer();
      startedHere_ = false;
      return false;
    }
    if (!processRunning(pid)) {
      startedHere_ = false;
      error = "the private database server stopped:\n" + tail(folder_ + "/server.err");
      return false;
    }
    QThread::msleep(kAttemptMilliseconds);
  }
  error = "the private database server did not answer:\n" + tail(folder_ + "/server.err");
  shutDownServer();
  return false;
}

int PrivateServer::hostCount() const {
  int live = 0;
  for (const QString& name : QDir(hostsFolder()).entryList({"*.host"}, QDir::Files)) {
    const QString path = hostsFolder() + "/" + name;
    if (path == registrationPath_ && registration_ >= 0) {
      ++live;
      continue;
    }
    // A registration nobody holds locked belongs to a host that has ended.
    const int probe = holdFileLock(path.toStdString(), false);
    if (probe < 0) {
      ++live;
      continue;
    }
    QFile::remove(path);
    releaseFileLock(probe);
  }
  return live;
}

void PrivateServer::unregister() {
  QFile::remove(registrationPath_);
  releaseFileLock(registration_);
  registration_ = -1;
}

void PrivateServer::stop() {
  if (registration_ < 0) return;
  FolderLock lock(folderLockPath());
  unregister();
  if (hostCount() == 0) shutDownServer();
  startedHere_ = false;
}

void PrivateServer::shutDownServer() {
  ConnectOptions options;
  options.socket = socket();
  options.user = user();
  std::string ignored;
  MYSQL* connection = connect(options, ignored);
  if (connection == nullptr) return;
  QFile::remove(QString::fromStdString(tcpPasswordFile()));
  execute(connection, "SHUTDOWN");
  mysql_close(connection);
  // The server removes its pid file as the last step of a clean shutdown.
  const QString pidFile = folder_ + "/server.pid";
  for (int attempt = 0; attempt < kStopAttempts && (QFile::exists(pidFile) || reachable()); ++attempt)
    QThread::msleep(kAttemptMilliseconds);
}

}  // namespace oahost::app
