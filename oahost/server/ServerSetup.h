// The MariaDB servers that oa-host and the tests start of their own: one options file
// (scripts/private-server.cnf, shared with the scripts), one lookup of the server programs and
// one environment, so that every such server runs alike.
#pragma once

#include <string>
#include <vector>

namespace oahost::server {

// The full path of mariadbd or mariadb-install-db, from the folders Debian puts them in or the
// PATH; "" when the program is not installed.
std::string program(const std::string& name);

// Writes <folder>/server.cnf, the shared options with every file of the server under folder
// (data/, tmp/, mysql.sock, server.pid, server.err), and creates folder/tmp. Returns its path,
// or "" with error set when the shared options cannot be read or the copy cannot be written.
std::string writeOptions(const std::string& folder, std::string& error);

// The start of a command line for the program: its path, the options file and, for a server
// started by root, the user it runs as. Empty when the program is not installed.
std::vector<std::string> command(const std::string& programName, const std::string& optionsFile, bool asRoot);

// The variables of this process's environment that a server and its installer get, as
// "NAME=value": only those the options file names, never a password or other secret of the
// session (OA_HOST_PASSWORD).
std::vector<std::string> environment();

}  // namespace oahost::server
