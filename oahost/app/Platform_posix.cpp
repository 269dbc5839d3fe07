#include "oahost/app/Platform.h"

#include <QApplication>
#include <QTimer>

#include <pwd.h>
#include <signal.h>
#include <unistd.h>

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
  auto* timer = new QTimer(qApp);
  QObject::connect(timer, &QTimer::timeout, qApp, [] {
    if (terminationRequested != 0) QApplication::quit();
  });
  timer->start(200);
}

}  // namespace oahost::app
