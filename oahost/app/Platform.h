// The few things the host program asks of the operating system.
#pragma once

#include <cstdint>
#include <string>

namespace oahost::app {

bool runningAsRoot();
// The name of the user running the program, "" when unknown.
std::string loginName();
// Runs in a child before it executes: puts it in a session of its own, so that a Ctrl-C in
// the terminal reaches the host program only, which then stops the child itself.
void leaveTerminalSession();
// Termination requests (Ctrl-C, SIGTERM, hang-up) end the event loop instead of the process,
// so that what the program started is stopped on the way out.
void quitEventLoopOnTerminationRequests();

std::int64_t processId();
bool processRunning(std::int64_t pid);
// Opens (creating it, owner-only) the file and holds an exclusive lock on it: the descriptor,
// or -1 when the file cannot be opened or, without wait, another holder has it. The kernel
// drops the lock when the process ends however it ends, so a lock outlives no crashed host.
int holdFileLock(const std::string& path, bool wait);
void releaseFileLock(int descriptor);
// True when the file exists and neither its group nor others may read or write it.
bool ownerOnly(const std::string& path);

}  // namespace oahost::app
