// oa-host: connects to the host's database (a private server of its own unless one is
// configured), logs the employee in (the log-in dialog, or --employee on the private server) and shows the host window
// with the module on its menu.
#include <QApplication>

#include <iostream>
#include <memory>
#include <optional>

#include "oahost/app/HostDatabase.h"
#include "oahost/app/HostWindow.h"
#include "oahost/app/LoginDialog.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/Options.h"
#include "oahost/app/Platform.h"
#include "oahost/app/PrivateServer.h"
#include "oahost/app/Skins.h"
#include "oahost/core/Allocator.h"
#include "oahost/core/Service.h"
#include "oahost/report/ReportStore.h"
#include "oahost/testing/Testing.h"
#include "toolkit/MessageBox.h"

using namespace oahost;
using namespace oahost::app;

namespace {

// The cast gives null both before an application exists and when serving with a core application,
// so the box opens only where widgets can be shown. Offscreen, nobody could close it.
int fail(const std::string& message) {
  std::cerr << "oa-host: " << message << "\n";
  if (qobject_cast<QApplication*>(QCoreApplication::instance()) != nullptr &&
      QGuiApplication::platformName() != "offscreen")
    toolkit::messageBox(message, "oa-host", toolkit::mb::kOk | toolkit::mb::kIconError);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  keepFreedMemory();
  oahost::testing::keepJournal(false);
  std::string message;
  int exitCode = 0;
  std::optional<Options> options;
  {
    // The command line is read before the display is opened, so that --help and mistakes need none.
    QCoreApplication reader(argc, argv);
    QCoreApplication::setApplicationName("oa-host");
    options = parseOptions(QCoreApplication::arguments(), message, exitCode);
  }
  // No options together with exit code 0 means a request already answered, such as --help, so its
  // text goes to standard output.
  if (!options) {
    (exitCode == 0 ? std::cout : std::cerr) << message << "\n";
    return exitCode;
  }
  // Serving needs no display: a core application only.
  std::unique_ptr<QCoreApplication> application;
  if (options->serve)
    application = std::make_unique<QCoreApplication>(argc, argv);
  else
    application = std::make_unique<QApplication>(argc, argv);
  QCoreApplication::setApplicationName("oa-host");

  std::unique_ptr<PrivateServer> server;
  ConnectOptions connection = options->connection;
  // Asking for initialisation forces the set-up on either kind of server. Otherwise a configured
  // database gets none, and the private one is opened with kWhenCreated.
  DatabaseSetUp setUp = options->initialize ? DatabaseSetUp::kAlways : DatabaseSetUp::kNone;
  std::string databaseText;
  if (!options->configured) {
    server = std::make_unique<PrivateServer>(options->dataFolder);
    if (options->tcpPort != 0) server->listenOnLoopback(options->tcpPort, connection.database);
    std::string error;
    if (!server->start(error)) return fail(error);
    // The private server's own socket and user replace whatever the options held, and the password
    // is dropped; the database name is kept.
    connection.socket = server->socket();
    connection.user = server->user();
    connection.password.clear();
    if (!options->initialize) setUp = DatabaseSetUp::kWhenCreated;
    databaseText = "私有数据库：" + server->socket();
  } else {
    databaseText = "数据库：" + (connection.socket.empty() ? connection.host : connection.socket);
  }
  quitEventLoopOnTerminationRequests();

  std::string error;
  MYSQL* mysql = openHostDatabase(connection, setUp, error);
  if (mysql == nullptr) return fail("cannot open the database " + connection.database + ": " + error);

  if (options->serve) {
    // std::endl flushes the line before exec() blocks, so a program reading it through a pipe sees
    // it at once. The password is not printed, only the path of its file.
    std::cout << "oa-host: the private server answers on 127.0.0.1:" << options->tcpPort << " as "
              << PrivateServer::kTcpUser << ", database " << connection.database << ", password in "
              << server->tcpPasswordFile() << std::endl;
    const int served = QCoreApplication::exec();
    mysql_close(mysql);
    server->stop();
    return served;
  }
  applyChosenSkin(mysql);
  // --employee skips the log-in only where every account is a demo account: on the private server.
  std::string employee = options->employee, name;
  if (!logsInByDialog(*options)) {
    std::optional<std::string> found = report::employeeName(mysql, employee);
    if (!found) {
      mysql_close(mysql);
      return fail("no employee " + employee + " in personnel_file");
    }
    name = *found;
  } else {
    if (!employee.empty()) std::cerr << "oa-host: on a configured server every employee logs in with a password\n";
    LoginDialog login(mysql, employee);
    // Cancelling the log-in is an ordinary end with exit code 0; the connection is closed before
    // the private server stops.
    if (login.exec() != QDialog::Accepted) {
      mysql_close(mysql);
      if (server) server->stop();
      return 0;
    }
    employee = login.employee();
    name = login.employeeName();
  }

  int result = 0;
  {
    // The window is declared after the module and is therefore destroyed first. Both are gone
    // before mysql_close, because the window holds this same connection as a VoteHandle.
    ModuleLibrary module;
    std::string moduleProblem;
    // A module that fails to load does not end the program: the window still opens and is given
    // the problem text.
    if (!module.load(options->modulePath, moduleProblem)) std::cerr << "oa-host: " << moduleProblem << "\n";
    HostWindow window(reinterpret_cast<VoteHandle>(mysql), employee, name, module, moduleProblem, databaseText);
    window.show();
    result = QApplication::exec();
  }
  mysql_close(mysql);
  if (server) server->stop();
  return result;
}
