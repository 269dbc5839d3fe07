// oa-host for Windows: connects to the configured server, takes the employee of the command
// line, loads the module beside the program and shows the host window with the module on its
// menu and the latest-vote table.
#include <windows.h>

#include <shellapi.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "oahost/app/HostConnection.h"
#include "oahost/app/HostMessages.h"
#include "oahost/app/HostWindow_win32.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/Options.h"
#include "oahost/testing/Testing.h"
#include "toolkit/win32/Utf16.h"

using namespace oahost::app;

namespace {

std::vector<std::string> commandLine() {
  int count = 0;
  wchar_t** arguments = CommandLineToArgvW(GetCommandLineW(), &count);
  std::vector<std::string> result;
  for (int i = 0; i < count; ++i) result.push_back(toolkit::win32::toUtf8(arguments[i]));
  LocalFree(arguments);
  return result;
}

// To the console the program was started from, if any, and always in a message box.
int fail(const std::string& message) {
  std::fprintf(stderr, "oa-host: %s\n", message.c_str());
  warn("oa-host", message);
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int show) {
  // Messages of a program started from a console go to that console.
  if (AttachConsole(ATTACH_PARENT_PROCESS)) {
    std::freopen("CONOUT$", "w", stdout);
    std::freopen("CONOUT$", "w", stderr);
  }
  oahost::testing::keepJournal(false);
  std::string message;
  int exitCode = 0;
  std::optional<Options> options = parseOptions(commandLine(), message, exitCode);
  if (!options) {
    if (exitCode == 0) {
      std::fprintf(stdout, "%s\n", message.c_str());
      inform("oa-host", message);
      return 0;
    }
    return fail(message) + 1;
  }
  std::string error;
  std::optional<HostSession> session = openHostSession(*options, error);
  if (!session) return fail(error);

  int result = 0;
  {
    ModuleLibrary module;
    std::string moduleProblem;
    if (!module.load(options->modulePath, moduleProblem)) std::fprintf(stderr, "oa-host: %s\n", moduleProblem.c_str());
    HostWindow window(reinterpret_cast<VoteHandle>(session->mysql), session->employee, session->employeeName, module,
                      moduleProblem, session->databaseText);
    if (!window.create(show)) {
      mysql_close(session->mysql);
      return fail("cannot create the host window");
    }
    MSG msg{};
    while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
      if (window.handle() != nullptr && TranslateAcceleratorW(window.handle(), window.accelerators(), &msg)) continue;
      TranslateMessage(&msg);
      DispatchMessageW(&msg);
    }
    result = static_cast<int>(msg.wParam);
  }
  mysql_close(session->mysql);
  return result;
}
