#include "tests/support/ThrowawayServer.h"

#include <fcntl.h>
#include <mysql.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <thread>
#include <vector>

#include "oahost/testing/Testing.h"

extern char** environ;

namespace vote::testing {

namespace {

std::string program(const char* name) {
  for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/usr/local/bin/"}) {
    const std::string path = std::string(folder) + name;
    if (::access(path.c_str(), X_OK) == 0) return path;
  }
  throw std::runtime_error(std::string("the MariaDB server program is missing: ") + name);
}

pid_t spawn(std::vector<std::string> args, const std::string& output) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), environ);
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + args.front());
  return pid;
}

std::vector<std::string> asRoot() {
  return ::geteuid() == 0 ? std::vector<std::string>{"--user=root"} : std::vector<std::string>{};
}

}  // namespace

ThrowawayServer::ThrowawayServer() {
  char pattern[] = "/tmp/vote-server.XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for the server");
  folder_ = pattern;
  std::filesystem::create_directory(folder_ + "/tmp");
  std::vector<std::string> install{program("mariadb-install-db"),
                                   "--no-defaults",
                                   "--datadir=" + folder_ + "/data",
                                   "--tmpdir=" + folder_ + "/tmp",
                                   "--auth-root-authentication-method=socket",
                                   "--skip-test-db"};
  for (const std::string& a : asRoot()) install.push_back(a);
  int status = 0;
  waitpid(spawn(install, folder_ + "/install.log"), &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("mariadb-install-db failed; see " + folder_ + "/install.log");
  start();
}

ThrowawayServer::~ThrowawayServer() {
  if (running()) kill();
  std::error_code ignored;
  std::filesystem::remove_all(folder_, ignored);
}

oahost::ConnectOptions ThrowawayServer::address() const {
  oahost::ConnectOptions options;
  options.socket = folder_ + "/mysql.sock";
  options.user = "root";
  return options;
}

void ThrowawayServer::start() {
  std::vector<std::string> args{program("mariadbd"),
                                "--no-defaults",
                                "--datadir=" + folder_ + "/data",
                                "--socket=" + address().socket,
                                "--skip-networking",
                                "--tmpdir=" + folder_ + "/tmp",
                                "--pid-file=" + folder_ + "/server.pid",
                                "--log-error=" + folder_ + "/server.err",
                                "--character-set-server=utf8mb4",
                                "--collation-server=utf8mb4_general_ci",
                                "--innodb-buffer-pool-size=16M",
                                "--innodb-flush-log-at-trx-commit=2"};
  for (const std::string& a : asRoot()) args.push_back(a);
  pid_ = spawn(args, folder_ + "/server.out");
  for (int i = 0; i < 600; ++i) {
    std::string error;
    if (MYSQL* probe = oahost::connect(address(), error)) {
      mysql_close(probe);
      return;
    }
    int status = 0;
    if (waitpid(pid_, &status, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pid_ = 0;
  throw std::runtime_error("the throwaway server did not start; see " + folder_ + "/server.err");
}

void ThrowawayServer::stop() {
  resume();
  std::string error;
  if (MYSQL* admin = oahost::connect(address(), error)) {
    mysql_query(admin, "SHUTDOWN");
    mysql_close(admin);
  }
  waitForExit();
}

void ThrowawayServer::kill() {
  ::kill(pid_, SIGKILL);
  paused_ = false;
  waitForExit();
}

void ThrowawayServer::pause() {
  if (pid_ <= 0 || paused_ || ::kill(pid_, SIGSTOP) != 0) return;
  // Returns once every thread of the server has stopped.
  int status = 0;
  waitpid(pid_, &status, WUNTRACED);
  paused_ = true;
}

void ThrowawayServer::resume() {
  if (pid_ > 0 && paused_) ::kill(pid_, SIGCONT);
  paused_ = false;
}

void ThrowawayServer::pauseBeforeSending(const std::string& sqlSubstring) {
  oahost::testing::onSending(sqlSubstring, [this] { pause(); });
}

void ThrowawayServer::restartBeforeSending(const std::string& sqlSubstring) {
  oahost::testing::onSending(sqlSubstring, [this] {
    stop();
    start();
  });
}

void ThrowawayServer::goAwayBeforeSending(const std::string& sqlSubstring, bool kill) {
  oahost::testing::onSending(sqlSubstring, [this, kill] { kill ? this->kill() : stop(); });
}

std::string ThrowawayServer::valueAfterRestart(const std::string& database, const std::string& sql) {
  resume();
  if (!running()) start();
  oahost::ConnectOptions options = address();
  options.database = database;
  std::string error;
  MYSQL* connection = oahost::connect(options, error);
  if (connection == nullptr) return "<" + error + ">";
  std::string value = "<error>";
  if (mysql_query(connection, sql.c_str()) == 0) {
    MYSQL_RES* result = mysql_store_result(connection);
    MYSQL_ROW row = result == nullptr ? nullptr : mysql_fetch_row(result);
    value = row == nullptr || row[0] == nullptr ? "<none>" : row[0];
    if (result != nullptr) mysql_free_result(result);
  }
  mysql_close(connection);
  return value;
}

void ThrowawayServer::waitForExit() {
  int status = 0;
  waitpid(pid_, &status, 0);
  pid_ = 0;
}

}  // namespace vote::testing
