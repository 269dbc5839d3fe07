// The few things the host program asks of the operating system.
#pragma once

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

}  // namespace oahost::app
