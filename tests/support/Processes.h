// The helper programs a test starts as processes of their own, and the start line that lets
// many of them begin at one moment: each child says it is ready, then waits until the test
// opens the line. One header, a file per platform behind it (pipes and posix_spawn, or
// anonymous pipes and CreateProcessW).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace vote::testing {

// A started program: its process id on POSIX, its process handle on Windows; 0 when none.
using ChildProcess = std::intptr_t;

// Starts the program args[0] with the other arguments and the test's environment; a program
// named without a folder is the one beside the running program. 0 (and a failed test) when it
// cannot be started.
ChildProcess startProgram(const std::vector<std::string>& args);
// Waits until the program has ended: its exit status, or -1 when it did not end by itself (a
// signal, an unhandled exception).
int waitForExit(ChildProcess child);

// This process's id, as the system numbers processes.
std::int64_t currentProcessId();

class StartLine {
 public:
  StartLine();
  ~StartLine();
  StartLine(const StartLine&) = delete;
  StartLine& operator=(const StartLine&) = delete;

  // The two arguments by which a child started through start() reaches the line.
  std::string readyArgument() const;
  std::string startArgument() const;
  // Starts a program as startProgram does, handing it the children's ends of the line.
  ChildProcess start(const std::vector<std::string>& args);
  // Gives up the children's ends, then waits until `count` children have said they are ready or
  // every child has ended; returns how many said so.
  std::size_t waitUntilReady(std::size_t count);
  // Lets every waiting child go on.
  void open();

 private:
  // Pipes: the children write to ready_[1] and read from start_[0]; -1 once closed.
  std::intptr_t ready_[2] = {-1, -1};
  std::intptr_t start_[2] = {-1, -1};
};

// In a child: tells the test that it is ready, then waits until the test opens the line; false
// when the arguments do not reach a line.
bool readyAtStartLine(const std::string& readyArgument, const std::string& startArgument);

}  // namespace vote::testing
