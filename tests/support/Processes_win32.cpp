#include <windows.h>

#include <gtest/gtest.h>

#include <cstdlib>

#include "tests/support/Processes.h"

namespace vote::testing {

namespace {

HANDLE handleOf(std::intptr_t value) { return reinterpret_cast<HANDLE>(value); }

void closeEnd(std::intptr_t& end) {
  if (end != -1) CloseHandle(handleOf(end));
  end = -1;
}

std::wstring wide(const std::string& utf8) {
  if (utf8.empty()) return std::wstring();
  const int length = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(length), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), length);
  return out;
}

// A program named without a folder is the one beside the running program.
std::wstring programPath(const std::string& program) {
  const std::wstring name = wide(program);
  if (name.find_first_of(L"\\/:") != std::wstring::npos) return name;
  wchar_t self[MAX_PATH];
  const DWORD length = GetModuleFileNameW(nullptr, self, MAX_PATH);
  const std::wstring path(self, length);
  return path.substr(0, path.find_last_of(L"\\/") + 1) + name;
}

// One argument as the C runtime's command-line parser reads it back: quoted when it holds a
// blank or a quote, a backslash doubled only before a quote.
std::wstring quoted(const std::wstring& argument) {
  if (!argument.empty() && argument.find_first_of(L" \t\n\v\"") == std::wstring::npos) return argument;
  std::wstring out = L"\"";
  std::size_t backslashes = 0;
  for (wchar_t c : argument) {
    if (c == L'\\') {
      ++backslashes;
      continue;
    }
    out.append(c == L'"' ? backslashes * 2 + 1 : backslashes, L'\\');
    backslashes = 0;
    out.push_back(c);
  }
  out.append(backslashes * 2, L'\\');
  out.push_back(L'"');
  return out;
}

// With inherit, the child gets every inheritable handle of the test: the start line's
// children's ends, and nothing else the test made inheritable.
ChildProcess spawn(const std::vector<std::string>& args, bool inherit) {
  const std::wstring program = programPath(args.at(0));
  std::wstring commandLine = quoted(program);
  for (std::size_t i = 1; i < args.size(); ++i) commandLine += L" " + quoted(wide(args[i]));
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(program.c_str(), commandLine.data(), nullptr, nullptr, inherit ? TRUE : FALSE, 0, nullptr,
                      nullptr, &startup, &process)) {
    ADD_FAILURE() << "cannot start " << args.at(0) << ": error " << GetLastError();
    return 0;
  }
  CloseHandle(process.hThread);
  return reinterpret_cast<ChildProcess>(process.hProcess);
}

}  // namespace

ChildProcess startProgram(const std::vector<std::string>& args) { return spawn(args, false); }

int waitForExit(ChildProcess child) {
  if (child == 0) return -1;
  HANDLE process = handleOf(child);
  DWORD code = 0;
  const bool ended = WaitForSingleObject(process, INFINITE) == WAIT_OBJECT_0 && GetExitCodeProcess(process, &code);
  CloseHandle(process);
  // An unhandled exception ends a process with its status code (0xC0000005 …).
  return ended && code < 0xC0000000u ? static_cast<int>(code) : -1;
}

std::int64_t currentProcessId() { return GetCurrentProcessId(); }

StartLine::StartLine() {
  // Made uninheritable; only the children's ends are then marked for inheritance.
  HANDLE ready[2] = {}, start[2] = {};
  EXPECT_TRUE(CreatePipe(&ready[0], &ready[1], nullptr, 0));
  EXPECT_TRUE(CreatePipe(&start[0], &start[1], nullptr, 0));
  EXPECT_TRUE(SetHandleInformation(ready[1], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
  EXPECT_TRUE(SetHandleInformation(start[0], HANDLE_FLAG_INHERIT, HANDLE_FLAG_INHERIT));
  ready_[0] = reinterpret_cast<std::intptr_t>(ready[0]);
  ready_[1] = reinterpret_cast<std::intptr_t>(ready[1]);
  start_[0] = reinterpret_cast<std::intptr_t>(start[0]);
  start_[1] = reinterpret_cast<std::intptr_t>(start[1]);
}

StartLine::~StartLine() {
  for (std::intptr_t* end : {&ready_[0], &ready_[1], &start_[0], &start_[1]}) closeEnd(*end);
}

// An inherited handle has the same value in the child.
std::string StartLine::readyArgument() const { return std::to_string(ready_[1]); }
std::string StartLine::startArgument() const { return std::to_string(start_[0]); }

ChildProcess StartLine::start(const std::vector<std::string>& args) { return spawn(args, true); }

std::size_t StartLine::waitUntilReady(std::size_t count) {
  closeEnd(start_[0]);
  closeEnd(ready_[1]);
  std::size_t ready = 0;
  char byte;
  DWORD got = 0;
  // The read fails with a broken pipe once every child has closed its end.
  while (ready < count && ReadFile(handleOf(ready_[0]), &byte, 1, &got, nullptr) && got == 1) ++ready;
  closeEnd(ready_[0]);
  return ready;
}

void StartLine::open() { closeEnd(start_[1]); }

bool readyAtStartLine(const std::string& readyArgument, const std::string& startArgument) {
  HANDLE ready = handleOf(static_cast<std::intptr_t>(std::strtoll(readyArgument.c_str(), nullptr, 10)));
  HANDLE start = handleOf(static_cast<std::intptr_t>(std::strtoll(startArgument.c_str(), nullptr, 10)));
  const char byte = 'r';
  DWORD written = 0;
  if (!WriteFile(ready, &byte, 1, &written, nullptr) || written != 1) return false;
  CloseHandle(ready);
  char got;
  DWORD read = 0;
  while (ReadFile(start, &got, 1, &read, nullptr) && read > 0) {
  }
  CloseHandle(start);
  return true;
}

}  // namespace vote::testing
