/*
 * Prepares what a private MariaDB server needs for its start: the options file, the command line
 * and the environment. writeOptions fills the folder into the shared template, and command takes
 * the path of an options file such as the one it returns; environment reads the same template for
 * the names of the variables to pass. Nothing is started here.
 */
#include "oahost/server/ServerSetup.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

namespace oahost::server {

namespace {

constexpr const char* kFolderMark = "@FOLDER@";
constexpr const char* kEnvironmentLine = "# environment: ";

std::string readAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return {};
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::string replaced(std::string text, const std::string& mark, const std::string& value) {
  // The search resumes behind the inserted value, so a value that contains the mark itself is not
  // replaced again and the loop ends.
  for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
    text.replace(at, mark.size(), value);
  return text;
}

bool executable(const std::filesystem::path& path) {
  std::error_code failed;
  const std::filesystem::file_status status = std::filesystem::status(path, failed);
  // The execute bit for others decides, so mode 0755 passes and 0750 does not, even for the file's
  // owner.
  return !failed && std::filesystem::is_regular_file(status) &&
         (status.permissions() & std::filesystem::perms::others_exec) != std::filesystem::perms::none;
}

}  // namespace

std::string program(const std::string& name) {
  // The fixed folders come first, so the program is found even when PATH leaves out the sbin
  // folders.
  for (const char* folder : {"/usr/sbin", "/usr/bin", "/usr/local/sbin", "/usr/local/bin"})
    if (executable(std::filesystem::path(folder) / name)) return (std::filesystem::path(folder) / name).string();
  const char* path = std::getenv("PATH");
  std::istringstream folders(path == nullptr ? "" : path);
  for (std::string folder; std::getline(folders, folder, ':');)
    if (!folder.empty() && executable(std::filesystem::path(folder) / name))
      return (std::filesystem::path(folder) / name).string();
  return {};
}

std::string writeOptions(const std::string& folder, std::string& error) {
  const std::string shared = readAll(OAHOST_SERVER_OPTIONS_FILE);
  if (shared.empty()) {
    error = std::string("cannot read the server's options from ") + OAHOST_SERVER_OPTIONS_FILE;
    return {};
  }
  std::error_code failed;
  std::filesystem::create_directories(folder + "/tmp", failed);
  const std::string path = folder + "/server.cnf";
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out << replaced(shared, kFolderMark, folder);
  // Closing flushes the buffer, so a write that fails only now still shows in the stream state
  // tested below.
  out.close();
  // The server ignores an options file that others may write, whatever the user's umask.
  std::filesystem::permissions(path,
                               std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                   std::filesystem::perms::group_read | std::filesystem::perms::others_read,
                               failed);
  if (failed || !out) {
    error = "cannot write " + path;
    return {};
  }
  return path;
}

std::vector<std::string> command(const std::string& programName, const std::string& optionsFile, bool asRoot) {
  const std::string path = program(programName);
  if (path.empty()) return {};
  // MariaDB programs accept --defaults-file only as the first option, so further arguments must
  // come after it.
  std::vector<std::string> arguments{path, "--defaults-file=" + optionsFile};
  if (asRoot) arguments.push_back("--user=root");
  return arguments;
}

std::vector<std::string> environment() {
  std::istringstream lines(readAll(OAHOST_SERVER_OPTIONS_FILE));
  std::vector<std::string> passed;
  for (std::string line; std::getline(lines, line);) {
    // The server takes these lines as comments. With "# environment: LANG TZ" and only LANG set,
    // the result is the single entry for LANG; a variable set to empty text is passed as "NAME=".
    if (line.rfind(kEnvironmentLine, 0) != 0) continue;
    std::istringstream names(line.substr(std::string(kEnvironmentLine).size()));
    for (std::string name; names >> name;)
      if (const char* value = std::getenv(name.c_str())) passed.push_back(name + "=" + value);
  }
  return passed;
}

}  // namespace oahost::server
