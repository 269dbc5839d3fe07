/*
 * Starts helper programs with posix_spawn, collects their exit codes, and can hold several of them
 * at a common start line built from two pipes. A child at the line writes one byte to the ready
 * pipe and then blocks reading the start pipe; the test counts the bytes and releases the waiting
 * children together by closing its write end, which they see as end of file. The order is start
 * for every child, then waitUntilReady, then open, because waitUntilReady closes the pipe ends
 * that a later child would need.
 */
#include <gtest/gtest.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "tests/support/Processes.h"

extern char** environ;

namespace vote::testing {

namespace {

// Leaves -1 behind, so a second call on the same end does nothing, as when the destructor runs
// after open.
void closeEnd(std::intptr_t& end) {
  if (end >= 0) ::close(static_cast<int>(end));
  end = -1;
}

// A program named without a folder is looked for beside the running one.
std::string programPath(const std::string& program) {
  if (program.find('/') != std::string::npos) return program;
  char self[4096];
  const ssize_t length = ::readlink("/proc/self/exe", self, sizeof self - 1);
  if (length <= 0) return program;
  const std::string path(self, static_cast<std::size_t>(length));
  // The slash is kept: /b/tests/run and helper give /b/tests/helper.
  return path.substr(0, path.rfind('/') + 1) + program;
}

ChildProcess spawn(const std::vector<std::string>& args, const posix_spawn_file_actions_t* actions) {
  // posix_spawn wants writable char pointers, so argv points into copies that live until the call
  // returns.
  std::vector<std::string> copies = args;
  std::vector<char*> argv;
  for (std::string& a : copies) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = 0;
  const std::string path = programPath(args.at(0));
  const int error = posix_spawn(&pid, path.c_str(), actions, nullptr, argv.data(), environ);
  EXPECT_EQ(error, 0) << "cannot start " << path;
  return error == 0 ? pid : 0;
}

}  // namespace

ChildProcess startProgram(const std::vector<std::string>& args) { return spawn(args, nullptr); }

int waitForExit(ChildProcess child) {
  if (child <= 0) return -1;
  int status = 0;
  // A child that was ended by a signal has no exit code and gives -1 too.
  if (waitpid(static_cast<pid_t>(child), &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

std::int64_t currentProcessId() { return ::getpid(); }

StartLine::StartLine() {
  int ready[2], start[2];
  EXPECT_EQ(::pipe(ready), 0);
  EXPECT_EQ(::pipe(start), 0);
  ready_[0] = ready[0];
  ready_[1] = ready[1];
  start_[0] = start[0];
  start_[1] = start[1];
}

StartLine::~StartLine() {
  for (std::intptr_t* end : {&ready_[0], &ready_[1], &start_[0], &start_[1]}) closeEnd(*end);
}

std::string StartLine::readyArgument() const { return std::to_string(ready_[1]); }
std::string StartLine::startArgument() const { return std::to_string(start_[0]); }

ChildProcess StartLine::start(const std::vector<std::string>& args) {
  // The child keeps only its own ends: the test's ends stay with the test, so the line opens
  // for the child when the test closes them.
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addclose(&actions, static_cast<int>(start_[1]));
  posix_spawn_file_actions_addclose(&actions, static_cast<int>(ready_[0]));
  const ChildProcess child = spawn(args, &actions);
  posix_spawn_file_actions_destroy(&actions);
  return child;
}

std::size_t StartLine::waitUntilReady(std::size_t count) {
  closeEnd(start_[0]);
  // While the test held this write end, the read below could never report end of file, and a child
  // that died before writing would leave the test waiting forever.
  closeEnd(ready_[1]);
  std::size_t ready = 0;
  char byte;
  while (ready < count && ::read(static_cast<int>(ready_[0]), &byte, 1) == 1) ++ready;
  closeEnd(ready_[0]);
  return ready;
}

void StartLine::open() { closeEnd(start_[1]); }

bool readyAtStartLine(const std::string& readyArgument, const std::string& startArgument) {
  const int ready = std::atoi(readyArgument.c_str());
  const int start = std::atoi(startArgument.c_str());
  const char byte = 'r';
  if (::write(ready, &byte, 1) != 1) return false;
  ::close(ready);
  char got;
  // No byte comes through this pipe; read returns 0 once the last write end is closed, and that
  // ends the wait.
  while (::read(start, &got, 1) > 0) {
  }
  ::close(start);
  return true;
}

}  // namespace vote::testing
