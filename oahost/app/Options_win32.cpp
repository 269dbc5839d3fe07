// The Windows host's command line and settings: the options of the Linux host that a host
// without a private server has, the settings from %APPDATA%\oa-host\oa-host.ini, group
// [database], and the password never from the command line.
#include <windows.h>

#include <cstdio>
#include <map>

#include "oahost/app/Options.h"
#include "toolkit/win32/Utf16.h"

namespace oahost::app {

namespace {

using toolkit::win32::toUtf16;
using toolkit::win32::toUtf8;

constexpr const char* kDefaultDatabase = "oa_host";

constexpr const char* kHelp =
    "oa-host for Windows: logs an employee in and offers the vote-management module.\n"
    "It connects to a configured MariaDB server over TCP; the password comes from OA_HOST_PASSWORD,\n"
    "the password file or the settings file (%APPDATA%\\oa-host\\oa-host.ini, group [database]).\n\n"
    "  --employee <number>     the employee who works with the host\n"
    "  --host <name>           database server host name\n"
    "  --port <port>           database server port\n"
    "  --user <name>           database user\n"
    "  --database <name>       database name (default oa_host)\n"
    "  --password-file <path>  file whose first line is the password\n"
    "  --module <path>         the module library (default vote077.dll next to this program)\n"
    "  --help                  this text";

// The first call returns the size with the terminating zero, the second the length without it, so
// the resize drops the terminator: "ab" gives 3, then 2. A variable set to empty text gives size 1
// and therefore counts as present.
std::wstring environment(const wchar_t* name, bool& present) {
  const DWORD size = GetEnvironmentVariableW(name, nullptr, 0);
  present = size != 0;
  if (!present) return {};
  std::wstring value(size, L'\0');
  value.resize(GetEnvironmentVariableW(name, value.data(), size));
  return value;
}

// Empty when APPDATA is not set; setting() then answers every key with empty text.
std::string settingsFile() {
  bool present = false;
  std::wstring folder = environment(L"APPDATA", present);
  return present ? toUtf8(folder) + "\\oa-host\\oa-host.ini" : std::string();
}

// A missing file or key gives empty text, the same as an empty value. The buffer holds at most
// 1023 characters and the terminator.
std::string setting(const std::string& file, const char* key) {
  if (file.empty()) return {};
  wchar_t value[1024] = {};
  GetPrivateProfileStringW(L"database", toUtf16(key).c_str(), L"", value, 1024, toUtf16(file).c_str());
  return toUtf8(value);
}

// For C:\oa\bin\oa-host.exe this gives C:\oa\bin; a path without a separator gives ".", the
// current directory.
std::string folderOfProgram() {
  wchar_t path[MAX_PATH] = {};
  const DWORD length = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::string program = toUtf8(std::wstring_view(path, length));
  const std::size_t slash = program.find_last_of("\\/");
  return slash == std::string::npos ? std::string(".") : program.substr(0, slash);
}

// Puts the help text below the error. The result is always false, and parseOptions() ignores it
// and returns nullopt itself.
bool fail(std::string text, std::string& message, int& exitCode) {
  message = std::move(text) + "\n\n" + kHelp;
  exitCode = 2;
  return false;
}

// The first source that exists decides, even if its password is empty: the environment, then the
// password file, then the settings file. It sets message and exitCode itself on failure, without
// the help text that fail() adds.
bool readPassword(const std::string& file, const std::string& passwordFile, std::string& password, std::string& message,
                  int& exitCode) {
  bool present = false;
  std::wstring fromEnvironment = environment(L"OA_HOST_PASSWORD", present);
  if (present) {
    password = toUtf8(fromEnvironment);
    return true;
  }
  if (!passwordFile.empty()) {
    FILE* in = _wfopen(toUtf16(passwordFile).c_str(), L"rb");
    if (in == nullptr) {
      message = "cannot read the password file " + passwordFile;
      exitCode = 2;
      return false;
    }
    // At most 511 bytes of the first line are taken, unconverted. Binary mode keeps the carriage
    // return, so the loop below strips both line-end characters; an empty file gives an empty
    // password.
    char line[512] = {};
    password = std::fgets(line, sizeof line, in) != nullptr ? line : "";
    std::fclose(in);
    while (!password.empty() && (password.back() == '\r' || password.back() == '\n')) password.pop_back();
    return true;
  }
  password = setting(file, "password");
  return true;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& message, int& exitCode) {
  // Every option listed here takes a value, which the loop below relies on; help is the one switch
  // without a value and is handled before the lookup.
  static const char* const kValued[] = {"employee", "host", "port", "user", "database", "password-file", "module"};
  std::map<std::string, std::string> given;
  // Starts at 1 because the first element is the program's name. Arguments are judged from left to
  // right, so an unknown option before --help is reported as an error, while one after it is never
  // reached.
  for (std::size_t i = 1; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    if (argument == "--help" || argument == "-h" || argument == "/?") {
      message = kHelp;
      exitCode = 0;
      return std::nullopt;
    }
    if (argument.rfind("--", 0) != 0) {
      fail("unexpected argument: " + argument, message, exitCode);
      return std::nullopt;
    }
    std::string name = argument.substr(2), value;
    // Split at the first equals sign, so --user=a=b gives the name "user" and the value "a=b".
    const std::size_t equals = name.find('=');
    const bool valueInline = equals != std::string::npos;
    if (valueInline) {
      value = name.substr(equals + 1);
      name.resize(equals);
    }
    bool known = false;
    for (const char* valued : kValued) known = known || name == valued;
    if (!known) {
      fail("unknown option: --" + name, message, exitCode);
      return std::nullopt;
    }
    if (!valueInline) {
      if (i + 1 >= arguments.size()) {
        fail("missing value for --" + name, message, exitCode);
        return std::nullopt;
      }
      // Takes the next argument whatever it looks like and skips it in the loop: --user --help
      // makes "--help" the user name.
      value = arguments[++i];
    }
    // When an option is repeated, the last value wins.
    given[name] = value;
  }

  const std::string file = settingsFile();
  // An option given with an empty value still hides the settings file's entry.
  auto pick = [&](const char* option, const char* key) {
    auto found = given.find(option);
    return found != given.end() ? found->second : setting(file, key);
  };
  Options options;
  options.employee = given["employee"];
  options.connection.host = pick("host", "host");
  const std::string portText = pick("port", "port");
  if (!portText.empty()) {
    // The length limit comes first so that std::stoul cannot overflow. "65536" has five digits and
    // fails the range check, and "0" is refused as well.
    const bool digits = portText.size() <= 5 && portText.find_first_not_of("0123456789") == std::string::npos;
    const unsigned long port = digits ? std::stoul(portText) : 0;
    if (!digits || port == 0 || port > 65535) {
      fail("not a port: " + portText, message, exitCode);
      return std::nullopt;
    }
    options.connection.port = static_cast<unsigned>(port);
  }
  options.configured = !options.connection.host.empty() || options.connection.port != 0;
  // Tested before the host gets its default below; afterwards the host would never be empty and
  // this error could not occur.
  if (!options.configured) {
    fail("no database server: give --host and --port (or set them in " + file +
             "); the Windows host runs no server of its own",
         message, exitCode);
    return std::nullopt;
  }
  // Reached with an empty host only when a port was given, so --port 3307 alone means this
  // machine.
  if (options.connection.host.empty()) options.connection.host = "127.0.0.1";
  options.connection.user = pick("user", "user");
  options.connection.database = pick("database", "database");
  if (options.connection.database.empty()) options.connection.database = kDefaultDatabase;
  if (!readPassword(file, pick("password-file", "password_file"), options.connection.password, message, exitCode))
    return std::nullopt;
  // A given path is used as typed, while the default is tied to the program's folder and not to
  // the current directory.
  options.modulePath = given.count("module") != 0 ? given["module"] : folderOfProgram() + "\\vote077.dll";
  return options;
}

}  // namespace oahost::app
