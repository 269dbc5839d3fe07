// A host process on the private server, as oa-host runs it, for the tests of hosts sharing one
// server: registers on the server in the folder given, opens the host database, prints "ready"
// and then answers each line of standard input: "query" runs a statement on its connection and
// prints "ok" or "lost"; "exit" (or the end of input) leaves the server as oa-host does at exit.
#include <QCoreApplication>

#include <iostream>
#include <string>

#include "oahost/app/HostDatabase.h"
#include "oahost/app/PrivateServer.h"
#include "oahost/core/Service.h"

int main(int argc, char** argv) {
  QCoreApplication application(argc, argv);
  if (argc != 2) {
    std::cerr << "usage: shared_server_host <folder>\n";
    return 2;
  }
  oahost::app::PrivateServer server(argv[1]);
  std::string error;
  if (!server.start(error)) {
    std::cerr << error << "\n";
    return 1;
  }
  oahost::ConnectOptions options;
  options.socket = server.socket();
  options.user = server.user();
  options.database = "oa_host";
  MYSQL* connection = oahost::app::openHostDatabase(options, oahost::app::DatabaseSetUp::kWhenCreated, error);
  if (connection == nullptr) {
    std::cerr << error << "\n";
    return 1;
  }
  std::cout << "ready" << std::endl;
  std::string line;
  while (std::getline(std::cin, line) && line != "exit") {
    if (line == "query")
      std::cout << (oahost::lookup(connection, "SELECT COUNT(*) FROM personnel_file").has_value() ? "ok" : "lost")
                << std::endl;
  }
  mysql_close(connection);
  server.stop();
  std::cout << "left" << std::endl;
  return 0;
}
