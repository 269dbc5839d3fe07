/*
 * Sets up a MariaDB data folder under /tmp, runs mariadbd on it as a child process and steers that
 * child with SHUTDOWN and signals. The state shared by the methods is pid_, above zero while a
 * child is held and zero once it has been reaped, and paused_, true between SIGSTOP and the signal
 * that lifts or ends it. The BeforeSending methods register callbacks that hold this object's
 * pointer, so the object must still exist when they fire.
 */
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

#include "oahost/server/ServerSetup.h"
#include "oahost/testing/Testing.h"

namespace vote::testing {

namespace {

// The program with the shared options, then the arguments of this use.
std::vector<std::string> command(const char* name, const std::string& options, std::vector<std::string> more) {
  std::vector<std::string> args = oahost::server::command(name, options, ::geteuid() == 0);
  if (args.empty()) throw std::runtime_error(std::string("the MariaDB server program is missing: ") + name);
  args.insert(args.end(), more.begin(), more.end());
  return args;
}

pid_t spawn(std::vector<std::string> args, const std::string& output) {
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // Appending keeps the output of earlier runs when the server is started again on the same
  // folder.
  posix_spawn_file_actions_addopen(&actions, 1, output.c_str(), O_WRONLY | O_CREAT | O_APPEND, 0600);
  // Must follow the open: descriptor 2 copies whatever 1 is at that moment, so the other way round
  // errors would go to the test's own output.
  posix_spawn_file_actions_adddup2(&actions, 1, 2);
  // Only the variables a server gets: the tests' own (a password among them) stay out of it.
  std::vector<std::string> environment = oahost::server::environment();
  std::vector<char*> envp;
  for (std::string& e : environment) envp.push_back(e.data());
  envp.push_back(nullptr);
  pid_t pid = 0;
  const int failed = posix_spawn(&pid, args.front().c_str(), &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  if (failed != 0) throw std::runtime_error("cannot start " + args.front());
  return pid;
}

}  // namespace

ThrowawayServer::ThrowawayServer() {
  // mkdtemp writes the chosen name over the X characters, hence an array and not a pointer to a
  // literal.
  char pattern[] = "/tmp/vote-server.XXXXXX";
  if (mkdtemp(pattern) == nullptr) throw std::runtime_error("cannot make a folder for the server");
  folder_ = pattern;
  std::string error;
  options_ = oahost::server::writeOptions(folder_, error);
  if (options_.empty()) throw std::runtime_error(error);
  const std::vector<std::string> install =
      command("mariadb-install-db", options_, {"--auth-root-authentication-method=socket", "--skip-test-db"});
  int status = 0;
  waitpid(spawn(install, folder_ + "/install.log"), &status, 0);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
    throw std::runtime_error("mariadb-install-db failed; see " + folder_ + "/install.log");
  start();
}

ThrowawayServer::~ThrowawayServer() {
  // SIGKILL is enough, as the data is deleted next, and it ends a paused server as well.
  if (running()) kill();
  // With an error code, remove_all reports a failed removal without throwing out of the
  // destructor.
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
  // A small buffer pool: many tests run a server of their own at once.
  const std::vector<std::string> args = command("mariadbd", options_, {"--innodb-buffer-pool-size=16M"});
  pid_ = spawn(args, folder_ + "/server.out");
  // Tries to connect up to 600 times with 50 ms between tries, so about 30 seconds of waiting in
  // all.
  for (int i = 0; i < 600; ++i) {
    std::string error;
    if (MYSQL* probe = oahost::connect(address(), error)) {
      mysql_close(probe);
      return;
    }
    int status = 0;
    // With WNOHANG this only looks: it returns pid_ once the server has exited, and further tries
    // would then be useless.
    if (waitpid(pid_, &status, WNOHANG) == pid_) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  }
  pid_ = 0;
  throw std::runtime_error("the throwaway server did not start; see " + folder_ + "/server.err");
}

void ThrowawayServer::stop() {
  // A stopped process cannot answer, so the SHUTDOWN below would never be carried out.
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
  // WUNTRACED makes waitpid report a stopped child too; without it the call would block until the
  // server exited.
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
    // stop returns only after the old process is gone, so the new one does not compete with it for
    // the data folder and the socket.
    stop();
    start();
  });
}

void ThrowawayServer::goAwayBeforeSending(const std::string& sqlSubstring, bool kill) {
  // The parameter hides the method of the same name, hence this->kill().
  oahost::testing::onSending(sqlSubstring, [this, kill] { kill ? this->kill() : stop(); });
}

std::string ThrowawayServer::valueAfterRestart(const std::string& database, const std::string& sql) {
  // A paused server still counts as running, so it has to be woken first or the connection below
  // would hang.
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
  // The id may be given to another process once the child is reaped, so it is forgotten here and
  // no later signal can hit a stranger.
  pid_ = 0;
}

}  // namespace vote::testing
