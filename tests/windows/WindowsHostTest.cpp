// oa-host.exe's start and window under Wine, against the stage's server over TCP: the command
// line and password as the Windows host reads them, the session it opens, the module it loads
// beside itself and the latest-vote table the module fills in its window.
#include <windows.h>

#include <commctrl.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "oahost/app/HostConnection.h"
#include "oahost/app/HostWindow_win32.h"
#include "oahost/app/ModuleLibrary.h"
#include "oahost/app/NumberDialog_win32.h"
#include "oahost/app/Options.h"
#include "tests/support/TestDatabase.h"
#include "toolkit/win32/Utf16.h"

namespace {

using oahost::app::HostSession;
using oahost::app::Options;
using vote::testing::TestDatabase;

// Sets or removes an environment variable for the test's scope.
class ScopedVariable {
 public:
  // Setting a value replaces the old one for the whole process, so the old one is kept for the
  // destructor. GetEnvironmentVariableW answers 0 for a variable that is not set, and the size it
  // needs when the buffer is too small; old_ is filled just for a length between those, 1 to 1023
  // characters.
  ScopedVariable(const wchar_t* name, const std::optional<std::string>& value) : name_(name) {
    wchar_t old[1024] = {};
    const DWORD length = GetEnvironmentVariableW(name, old, 1024);
    if (length > 0 && length < 1024) old_ = old;
    // The converted string is a temporary that lives to the end of this statement, which is as
    // long as the call needs its pointer. A null pointer removes the variable rather than setting
    // it to nothing.
    SetEnvironmentVariableW(name, value ? toolkit::win32::toUtf16(*value).c_str() : nullptr);
  }
  // Puts the remembered value back, or removes the variable when none was remembered. Nested
  // scopes undo themselves in reverse order, so each finds the state it started from.
  ~ScopedVariable() { SetEnvironmentVariableW(name_, old_ ? old_->c_str() : nullptr); }
  ScopedVariable(const ScopedVariable&) = delete;
  ScopedVariable& operator=(const ScopedVariable&) = delete;

 private:
  // Only the pointer is kept, so the name must outlive the object; the tests pass string literals.
  const wchar_t* name_;
  std::optional<std::wstring> old_;
};

class WindowsHost : public ::testing::Test {
 protected:
  // Runs after the members below are built, so the database exists and APPDATA is already
  // redirected. A fatal failure here makes gtest skip the test body. Employee 1001 is the one the
  // tests sign in as; 9999 has no row.
  void SetUp() override {
    ASSERT_FALSE(server.host.empty()) << "the stage's server is reached over TCP (VOTE_TEST_SERVER)";
    db.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES ('1001','张三','3')");
  }

  // The host's command line for the test's database, the given employee and extra options.
  std::vector<std::string> commandLine(const std::string& employee, std::vector<std::string> extra = {}) const {
    // The first element is the program's own name, as in argv. No password is put here: each test
    // supplies it through the environment or a file. An empty employee still yields the pair
    // "--employee" and "".
    std::vector<std::string> line{"oa-host.exe", "--host",    server.host,  "--port",  std::to_string(server.port),
                                  "--user",      server.user, "--database", db.name(), "--employee",
                                  employee};
    line.insert(line.end(), extra.begin(), extra.end());
    return line;
  }

  // For lines that must parse. ASSERT_ macros need a function returning void, so a failure is
  // recorded with EXPECT_TRUE and the test goes on with default options.
  Options parsed(const std::vector<std::string>& line) const {
    std::string message;
    int exitCode = -1;
    std::optional<Options> options = oahost::app::parseOptions(line, message, exitCode);
    EXPECT_TRUE(options.has_value()) << message;
    return options.value_or(Options{});
  }

  TestDatabase db;
  oahost::ConnectOptions server = TestDatabase::testServer();
  ScopedVariable noSettings{L"APPDATA", std::string("C:\\oa-host-test-no-settings")};
};

TEST_F(WindowsHost, OpensASessionOverTcpWithThePasswordFromTheEnvironment) {
  ScopedVariable password(L"OA_HOST_PASSWORD", server.password);
  std::string error;
  std::optional<HostSession> session = oahost::app::openHostSession(parsed(commandLine("1001")), error);
  ASSERT_TRUE(session.has_value()) << error;
  EXPECT_EQ(session->employee, "1001");
  EXPECT_EQ(session->employeeName, "张三");
  EXPECT_EQ(session->databaseText, "数据库：" + server.host + ":" + std::to_string(server.port) + "/" + db.name());
  // The client library's host info names the transport, so this fails if the session went through
  // a pipe or socket instead of TCP.
  EXPECT_NE(std::string(mysql_get_host_info(session->mysql)).find("TCP/IP"), std::string::npos)
      << mysql_get_host_info(session->mysql);
  // The session hands out a plain MYSQL handle, and the test that opened it closes it.
  mysql_close(session->mysql);
}

TEST_F(WindowsHost, ReadsThePasswordFromAPasswordFile) {
  // With the variable removed, the environment cannot supply the password and hide a file that was
  // not read.
  ScopedVariable noPassword(L"OA_HOST_PASSWORD", std::nullopt);
  // The process number keeps two runs in the same folder from sharing a file.
  const std::string file = "oa-host-test-password-" + std::to_string(GetCurrentProcessId()) + ".txt";
  // Binary mode writes the bytes as given; text mode would turn "\r\n" into "\r\r\n". The line end
  // is there on purpose: the session opens only if it is not taken as part of the password.
  FILE* out = std::fopen(file.c_str(), "wb");
  ASSERT_NE(out, nullptr);
  std::fputs((server.password + "\r\n").c_str(), out);
  std::fclose(out);
  std::string error;
  std::optional<HostSession> session =
      oahost::app::openHostSession(parsed(commandLine("1001", {"--password-file", file})), error);
  // Removed before the assertion, which would otherwise return early and leave the password on
  // disk.
  std::remove(file.c_str());
  ASSERT_TRUE(session.has_value()) << error;
  mysql_close(session->mysql);
}

TEST_F(WindowsHost, AWrongPasswordIsRefusedWithoutShowingIt) {
  const std::string wrong = "not-the-password-" + std::to_string(GetCurrentProcessId());
  ScopedVariable password(L"OA_HOST_PASSWORD", wrong);
  std::string error;
  EXPECT_FALSE(oahost::app::openHostSession(parsed(commandLine("1001")), error).has_value());
  // rfind with position 0 matches at the start only, so this checks the prefix and leaves the
  // server's own wording after it free.
  EXPECT_EQ(error.rfind("cannot open the database " + db.name() + ": ", 0), 0u) << error;
  EXPECT_EQ(error.find(wrong), std::string::npos) << error;
}

TEST_F(WindowsHost, AnEmployeeWithoutAPersonnelRowIsRefused) {
  ScopedVariable password(L"OA_HOST_PASSWORD", server.password);
  std::string error;
  EXPECT_FALSE(oahost::app::openHostSession(parsed(commandLine("9999")), error).has_value());
  EXPECT_EQ(error, "no employee 9999 in personnel_file");
  EXPECT_FALSE(oahost::app::openHostSession(parsed(commandLine("")), error).has_value());
  EXPECT_EQ(error, "no employee: give --employee <number>");
}

// One refused command line; says is the beginning of the expected message, not necessarily all of
// it.
struct WrongLine {
  const char* name;
  std::vector<std::string> line;
  const char* says;
};

// Parsing needs no database, so this does not build on WindowsHost and has to redirect APPDATA
// itself.
class WrongCommandLine : public ::testing::TestWithParam<WrongLine> {};

TEST_P(WrongCommandLine, EndsWithExitCodeTwoAndSaysWhy) {
  ScopedVariable noSettings(L"APPDATA", std::string("C:\\oa-host-test-no-settings"));
  std::string message;
  // Starts at a value the parser is not expected to give, so the 2 checked below must have been
  // set by the call.
  int exitCode = -1;
  EXPECT_FALSE(oahost::app::parseOptions(GetParam().line, message, exitCode).has_value());
  EXPECT_EQ(exitCode, 2);
  EXPECT_EQ(message.rfind(GetParam().says, 0), 0u) << message;
}

// 70000 is above 65535, the largest port; 33o6 has a letter among its digits and also tries the
// "--port=value" spelling.
INSTANTIATE_TEST_SUITE_P(
    Lines, WrongCommandLine,
    ::testing::Values(
        WrongLine{"no_server", {"oa-host.exe", "--employee", "1001"}, "no database server: give --host and --port"},
        WrongLine{"port_too_big", {"oa-host.exe", "--port", "70000"}, "not a port: 70000"},
        WrongLine{"port_not_a_number", {"oa-host.exe", "--port=33o6"}, "not a port: 33o6"},
        WrongLine{"password_on_the_command_line", {"oa-host.exe", "--password", "x"}, "unknown option: --password"},
        WrongLine{"missing_value", {"oa-host.exe", "--host"}, "missing value for --host"},
        WrongLine{"stray_argument", {"oa-host.exe", "1001"}, "unexpected argument: 1001"}),
    [](const ::testing::TestParamInfo<WrongLine>& info) { return std::string(info.param.name); });

TEST(WindowsHostModule, AMissingModuleIsSaidWithItsPath) {
  oahost::app::ModuleLibrary module;
  std::string error;
  EXPECT_FALSE(module.load("C:\\no-such-folder\\vote077.dll", error));
  EXPECT_FALSE(module.loaded());
  EXPECT_EQ(error.rfind("cannot load C:\\no-such-folder\\vote077.dll: ", 0), 0u) << error;
}

// Fills the number box of this process as a person does: each text typed in turn and OK
// pressed, or the box cancelled after the last; what the box said after each text is kept.
class NumberBoxDriver {
 public:
  // The thread starts while the object is being built and looks for the box for up to 400 × 25 ms,
  // about 10 seconds. It must be started before askNumber, which holds the calling thread until
  // the box ends.
  NumberBoxDriver(std::vector<std::wstring> typed, bool cancelAtTheEnd)
      : thread_([this, typed = std::move(typed), cancelAtTheEnd] {
          HWND box = nullptr;
          // A box is found as soon as it exists; it is filled once it shows.
          for (int i = 0; i < 400 && (box == nullptr || !IsWindowVisible(box)); ++i) {
            box = FindWindowW(L"#32770", L"最新投票");
            if (box == nullptr || !IsWindowVisible(box)) std::this_thread::sleep_for(std::chrono::milliseconds(25));
          }
          if (box == nullptr) return;
          wchar_t initial[32] = {};
          GetDlgItemTextW(box, oahost::app::kNumberEdit, initial, 32);
          initial_ = initial;
          for (const std::wstring& text : typed) {
            SetDlgItemTextW(box, oahost::app::kNumberEdit, text.c_str());
            // Cleared first, so that any text found afterwards belongs to this attempt. Without it
            // a second refusal in a row would be read from the first one's message.
            SetDlgItemTextW(box, oahost::app::kNumberProblem, L"");
            // Posted, as a click arrives: the box's modal loop sees its end at once.
            PostMessageW(box, WM_COMMAND, IDOK, 0);
            // A box that refuses the text says so; one that accepts it goes.
            for (int i = 0;
                 i < 200 && IsWindow(box) && GetWindowTextLengthW(GetDlgItem(box, oahost::app::kNumberProblem)) == 0;
                 ++i)
              std::this_thread::sleep_for(std::chrono::milliseconds(25));
            // Reached after at most 200 × 25 ms, about 5 seconds. The preset text stays when the
            // window is gone, which is how acceptance is recorded.
            wchar_t said[128] = L"(closed)";
            if (IsWindow(box)) GetDlgItemTextW(box, oahost::app::kNumberProblem, said, 128);
            said_.push_back(said);
          }
          if (cancelAtTheEnd) PostMessageW(box, WM_COMMAND, IDCANCEL, 0);
        }) {}
  ~NumberBoxDriver() { wait(); }
  // The thread holds this object's address, so the object cannot be copied.
  NumberBoxDriver(const NumberBoxDriver&) = delete;
  NumberBoxDriver& operator=(const NumberBoxDriver&) = delete;
  void wait() {
    // The joinable test lets wait() be called by the test and again by the destructor.
    if (thread_.joinable()) thread_.join();
  }
  // Like said(), to be read only after wait(): the thread writes both without a lock.
  const std::wstring& initial() const { return initial_; }
  const std::vector<std::wstring>& said() const { return said_; }

 private:
  std::wstring initial_;
  std::vector<std::wstring> said_;
  // Declared last so that the strings above are already built when the thread starts writing to
  // them.
  std::thread thread_;
};

struct NumberBoxRow {
  const char* name;
  std::vector<std::wstring> typed;
  bool cancel;
  std::optional<std::int32_t> answer;
  std::vector<std::wstring> said;  // the box's line after each text, "(closed)" once it went
};

class NumberBox : public ::testing::TestWithParam<NumberBoxRow> {};

TEST_P(NumberBox, AnswersANumberAndRefusesEveryOtherText) {
  const NumberBoxRow& row = GetParam();
  std::optional<std::int32_t> answer;
  {
    NumberBoxDriver driver(row.typed, row.cancel);
    answer = oahost::app::askNumber(nullptr, "最新投票", "投票编号：", 7);
    // askNumber can return before the driver has noted "(closed)" for the last text, so the thread
    // is joined before its records are compared.
    driver.wait();
    EXPECT_EQ(driver.initial(), L"7");
    EXPECT_EQ(driver.said(), row.said);
  }
  EXPECT_EQ(answer, row.answer);
}

// Expected for 0, for an empty text and for 2147483648, which is one more than a 32-bit signed
// integer holds.
const std::wstring kRefused = L"请输入 1 到 2147483647 之间的整数。";

INSTANTIATE_TEST_SUITE_P(
    Texts, NumberBox,
    ::testing::Values(
        NumberBoxRow{"a_number", {L"41"}, false, 41, {L"(closed)"}},
        NumberBoxRow{"the_largest", {L"2147483647"}, false, 2147483647, {L"(closed)"}},
        NumberBoxRow{"zero_then_a_number", {L"0", L"12"}, false, 12, {kRefused, L"(closed)"}},
        NumberBoxRow{
            "too_large_then_empty_then_cancel", {L"2147483648", L""}, true, std::nullopt, {kRefused, kRefused}},
        NumberBoxRow{"cancelled_at_once", {}, true, std::nullopt, {}}),
    [](const ::testing::TestParamInfo<NumberBoxRow>& info) { return std::string(info.param.name); });

// The row travels in the message's WPARAM and the column in iSubItem. The buffer starts zeroed, so
// a cell that cannot be read comes back as an empty string.
std::wstring cellText(HWND list, int row, int column) {
  wchar_t text[256] = {};
  LVITEMW item{};
  item.iSubItem = column;
  item.pszText = text;
  item.cchTextMax = 256;
  SendMessageW(list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&item));
  return text;
}

// SB_GETTEXTW takes no buffer size, so the length is asked for first and must leave room for the
// terminator. The length is in the low word; the high word tells how the part is drawn. A missing
// bar or a longer text gives an empty string.
std::wstring statusText(HWND window, int part) {
  const HWND bar = FindWindowExW(window, nullptr, STATUSCLASSNAMEW, nullptr);
  wchar_t text[256] = {};
  if (bar != nullptr && LOWORD(SendMessageW(bar, SB_GETTEXTLENGTHW, part, 0)) < 256)
    SendMessageW(bar, SB_GETTEXTW, part, reinterpret_cast<LPARAM>(text));
  return text;
}

// The status bar says whether the module is loaded and which database the host uses, after
// every resize too.
TEST_F(WindowsHost, TheStatusBarNamesTheModuleStateAndTheDatabase) {
  // Declared before the window, so it is destroyed after it; the failed load below leaves it in
  // the unloaded state the bar must report.
  oahost::app::ModuleLibrary module;
  std::string problem;
  ASSERT_FALSE(module.load("C:\\no-such-folder\\vote077.dll", problem));
  oahost::app::HostWindow window(db.handle(), "1001", "张三", module, "缺少 vote077.dll", "数据库：127.0.0.1:3306/oa");
  ASSERT_TRUE(window.create(SW_HIDE));
  // One wide and one narrower size; SWP_NOMOVE makes the two zeros for the position irrelevant.
  for (int width : {1000, 640}) {
    SetWindowPos(window.handle(), nullptr, 0, 0, width, 500, SWP_NOMOVE | SWP_NOZORDER);
    EXPECT_EQ(statusText(window.handle(), 0), L"模块 077 未加载：缺少 vote077.dll") << width;
    EXPECT_EQ(statusText(window.handle(), 1), L"数据库：127.0.0.1:3306/oa") << width;
  }
}

// The module beside the test program fills the window's latest-vote table with the ballots it
// lists for the employee, the initiator by name and the times to the minute.
TEST_F(WindowsHost, TheWindowShowsTheLatestVotesTheModuleLists) {
  // The initiator is stored as number 1001 but expected as 张三, and 09:30:15 is expected as 09:30,
  // its seconds dropped.
  db.exec(
      "INSERT INTO ballot_initiate (id,`投票名称`,`投票发起人`,`投票发起时间`,`起始时间`,`结束时间`) VALUES "
      "(41,'年会地点','1001','2026-12-20 09:30:15','2026-12-20','2026-12-31 18:00:00')");
  oahost::app::ModuleLibrary module;
  std::string problem;
  ASSERT_TRUE(module.load("vote077.dll", problem)) << problem;
  oahost::app::HostWindow window(db.handle(), "1001", "张三", module, "", "数据库：test");
  ASSERT_TRUE(window.create(SW_HIDE));
  // This handle is used to the end of the test, so a refresh has to refill the same control, not
  // create another.
  const HWND list = reinterpret_cast<HWND>(window.tableHandle());
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 1);
  EXPECT_EQ(cellText(list, 0, 0), L"41");
  EXPECT_EQ(cellText(list, 0, 1), L"年会地点");
  EXPECT_EQ(cellText(list, 0, 2), L"张三");
  EXPECT_EQ(cellText(list, 0, 3), L"2026-12-20 09:30");
  EXPECT_EQ(cellText(list, 0, 4), L"2026-12-31 18:00");
  // No row is selected yet, and 0 stands for that.
  EXPECT_EQ(window.selectedBallot(), 0);
  ListView_SetItemState(list, 0, LVIS_SELECTED, LVIS_SELECTED);
  EXPECT_EQ(window.selectedBallot(), 41);
  // Another ballot comes; the one selected stays selected.
  db.exec(
      "INSERT INTO ballot_initiate (id,`投票名称`,`投票发起人`,`投票发起时间`,`起始时间`,`结束时间`) VALUES "
      "(42,'团建','1001','2026-12-21 10:00:00','2026-12-21','2026-12-31 18:00:00')");
  window.refreshLatestVotes();
  ASSERT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 2);
  // Checked by ballot number, so it holds whichever row ballot 42 takes.
  EXPECT_EQ(window.selectedBallot(), 41);
  // A ballot removed since goes at the next refresh.
  db.exec("DELETE FROM ballot_initiate");
  window.refreshLatestVotes();
  EXPECT_EQ(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0), 0);
}

}  // namespace
