/*
 * Answers questions about users and processes, turns termination signals into an orderly end of
 * the event loop, and locks files through POSIX calls. The signal handler and the polling timer
 * share one flag. A lock lives in its open descriptor, so closing that descriptor releases it.
 */
#include "oahost/app/Platform.h"

#include <QCoreApplication>
#include <QTimer>

#include <fcntl.h>
#include <pwd.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

namespace oahost::app {

namespace {

volatile sig_atomic_t terminationRequested = 0;

void onTerminationSignal(int) { terminationRequested = 1; }

}  // namespace

bool runningAsRoot() { return ::geteuid() == 0; }

std::string loginName() {
  if (const passwd* entry = ::getpwuid(::geteuid()); entry != nullptr && entry->pw_name != nullptr)
    return entry->pw_name;
  return {};
}

void leaveTerminalSession() { ::setsid(); }

void quitEventLoopOnTerminationRequests() {
  struct sigaction action {};
  action.sa_handler = onTerminationSignal;
  ::sigemptyset(&action.sa_mask);
  for (int signal : {SIGINT, SIGTERM, SIGHUP}) ::sigaction(signal, &action, nullptr);
  // A signal handler may only set a flag; the event loop looks at it.
  // The window-free host (--serve) runs a core application only.
  auto* timer = new QTimer(QCoreApplication::instance());
  QObject::connect(timer, &QTimer::timeout, QCoreApplication::instance(), [] {
    if (terminationRequested != 0) QCoreApplication::quit();
  });
  timer->start(200);
}

std::int64_t processId() { return static_cast<std::int64_t>(::getpid()); }

// Signal 0 delivers nothing and only tests for existence; EPERM means the process exists but this
// user may not signal it. Kill would read 0 or a negative pid as a process group.
bool processRunning(std::int64_t pid) { return pid > 0 && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM); }

int holdFileLock(const std::string& path, bool wait) {
  // Close-on-exec keeps a started program from inheriting the descriptor, which would hold the
  // lock after this process ends.
  const int descriptor = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  if (descriptor < 0) return -1;
  int locked;
  do locked = ::flock(descriptor, LOCK_EX | (wait ? 0 : LOCK_NB));
  while (locked != 0 && errno == EINTR);
  if (locked == 0) return descriptor;
  ::close(descriptor);
  return -1;
}

void releaseFileLock(int descriptor) {
  if (descriptor >= 0) ::close(descriptor);
}

bool ownerOnly(const std::string& path) {
  struct stat status {};
  return ::stat(path.c_str(), &status) == 0 && (status.st_mode & (S_IRWXG | S_IRWXO)) == 0;
}

}  // namespace oahost::app
