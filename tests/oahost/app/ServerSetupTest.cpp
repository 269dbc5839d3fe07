// The servers the host and the tests start of their own: one options file, one environment.
#include "oahost/server/ServerSetup.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ThrowawayServer.h"

namespace {

std::string contents(const std::string& path) {
  // Binary mode keeps the NUL bytes that separate the entries of a process's environ file. A file
  // that cannot be opened reads as "" without an error, so a caller must find something expected
  // in the text before an absence proves anything.
  std::ifstream in(path, std::ios::binary);
  std::stringstream all;
  all << in.rdbuf();
  return all.str();
}

// A process's environment as the kernel holds it, one NAME=value a line.
std::string environmentOfProcessIn(const std::string& pidFile) {
  // With no pid file the number stays empty, the path becomes "/proc//environ", and the result is
  // "".
  std::ifstream pid(pidFile);
  std::string number;
  pid >> number;
  std::string lines = contents("/proc/" + number + "/environ");
  std::replace(lines.begin(), lines.end(), '\0', '\n');
  return lines;
}

// Sets two secrets for one scope, as a session that configured a host would hold them.
struct Secrets {
  // Both values share one word, so a single search finds either. The destructor also runs when an
  // ASSERT returns early, which keeps them out of later tests.
  Secrets() {
    setenv("OA_HOST_PASSWORD", "geheim-7f3a", 1);
    setenv("VOTE_TEST_PASSWORD", "geheim-9c1d", 1);
  }
  ~Secrets() {
    unsetenv("OA_HOST_PASSWORD");
    unsetenv("VOTE_TEST_PASSWORD");
  }
};

TEST(ServerSetup, OptionsPutEveryFileOfTheServerInItsFolder) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oahost-options-test";
  // A run that stopped at the ASSERT below leaves its folder behind, so the test clears it before
  // writing.
  std::filesystem::remove_all(folder);
  std::string error;
  const std::string path = oahost::server::writeOptions(folder.string(), error);
  ASSERT_EQ(path, (folder / "server.cnf").string()) << error;
  const std::string options = contents(path);
  std::filesystem::remove_all(folder);
  EXPECT_EQ(options.find("@FOLDER@"), std::string::npos) << options;
  for (const std::string line : {"datadir=", "tmpdir=", "socket=", "pid-file=", "log-error="}) {
    // The newline ties the match to the start of a line, so "socket=" inside a longer option name
    // does not count. The value begins past the newline and the key: for "datadir=", 8 characters
    // long, at + 1 + 8. Only the folder's length is compared there, as file names differ.
    const std::size_t at = options.find("\n" + line);
    ASSERT_NE(at, std::string::npos) << line;
    EXPECT_EQ(options.compare(at + 1 + line.size(), folder.string().size(), folder.string()), 0) << line;
  }
  EXPECT_NE(options.find("\nskip-networking"), std::string::npos);
}

// mariadbd skips an options file that others may write, and would then run on its defaults.
TEST(ServerSetup, OptionsAreWritableByTheirOwnerAloneWhateverTheUmask) {
  const std::filesystem::path folder = std::filesystem::temp_directory_path() / "oahost-options-umask-test";
  std::filesystem::remove_all(folder);
  // The umask belongs to the whole process. Zero masks nothing, so the permissions come from
  // writeOptions alone, and the old mask returns before an ASSERT can leave the test.
  const mode_t previous = ::umask(0);
  std::string error;
  const std::string path = oahost::server::writeOptions(folder.string(), error);
  ::umask(previous);
  ASSERT_FALSE(path.empty()) << error;
  const std::filesystem::perms perms = std::filesystem::status(path).permissions();
  std::filesystem::remove_all(folder);
  EXPECT_EQ(perms & (std::filesystem::perms::group_write | std::filesystem::perms::others_write),
            std::filesystem::perms::none);
  EXPECT_NE(perms & std::filesystem::perms::owner_read, std::filesystem::perms::none);
}

TEST(ServerSetup, FolderThatCannotBeWrittenIsSaid) {
  std::string error;
  // Nobody can create a folder in /proc, not even root, so this fails under any account.
  EXPECT_EQ(oahost::server::writeOptions("/proc/no-such-folder", error), "");
  EXPECT_NE(error.find("/proc/no-such-folder"), std::string::npos) << error;
}

TEST(ServerSetup, EnvironmentKeepsThePathAndNoSecret) {
  Secrets secrets;
  std::string all;
  for (const std::string& entry : oahost::server::environment()) all += entry + "\n";
  EXPECT_NE(all.find("PATH="), std::string::npos) << all;
  EXPECT_EQ(all.find("geheim"), std::string::npos) << all;
}

TEST(ServerSetup, FindsTheServerProgramsOrNothing) {
  for (const char* name : {"mariadbd", "mariadb-install-db"}) {
    const std::vector<std::string> command = oahost::server::command(name, "/x/server.cnf", true);
    ASSERT_EQ(command.size(), 3u) << name;
    EXPECT_EQ(std::filesystem::path(command[0]).filename(), name);
    EXPECT_EQ(command[1], "--defaults-file=/x/server.cnf");
    EXPECT_EQ(command[2], "--user=root");
  }
  EXPECT_EQ(oahost::server::command("mariadbd", "/x/server.cnf", false).size(), 2u);
  EXPECT_TRUE(oahost::server::command("no-such-mariadb-program", "/x/server.cnf", false).empty());
}

TEST(ThrowawayServer, GetsNoSecretOfTheTests) {
  // The secrets must be set before the server starts, since a child process gets its environment
  // at that moment.
  Secrets secrets;
  vote::testing::ThrowawayServer server;
  const std::string folder = std::filesystem::path(server.address().socket).parent_path().string();
  const std::string environment = environmentOfProcessIn(folder + "/server.pid");
  // An unreadable environment is "", which would pass the search for secrets below; finding PATH
  // first shows that there was something to search.
  ASSERT_NE(environment.find("PATH="), std::string::npos) << environment;
  EXPECT_EQ(environment.find("geheim"), std::string::npos) << environment;
  EXPECT_NE(contents(folder + "/server.cnf").find("datadir=" + folder + "/data"), std::string::npos);
}

}  // namespace
