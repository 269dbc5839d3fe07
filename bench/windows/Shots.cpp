// The module's windows on screen for a person to look at: the manager opened through vote077.dll's
// export on a small seeded database, then from its tool bar the editor (发起投票, 编辑投票) and the
// tally (查看投票), each at its design size, wider and narrower. For every picture it prints
//   shot <name> <width>x<height>+<left>+<top>
// (the window's rectangle on the screen) and waits until <folder>/<name>.done exists, while the
// windows go on painting: scripts/windows-bench --shots takes the picture in between.
//   vote_wine_shots <folder>
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "bench/Seed.h"
#include "bench/Sql.h"
#include "bench/windows/Handles.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;

using windows::kManagerWindow;
constexpr const wchar_t* kEditor = L"VoteEditorWindow";
constexpr const wchar_t* kTally = L"VoteTallyWindow";
// A step that has not happened by then will not: the program ends with what is on the screen.
constexpr auto kStepLimit = std::chrono::seconds(60);

// A step of the walk: true once done, false to be tried again at the next tick.
struct Step {
  std::string what;
  std::function<bool()> run;
};

std::string folder;
std::vector<Step> steps;
std::size_t next = 0;
Clock::time_point stepStarted;
std::string awaited;  // the picture being taken
int quietTicks = 0;

std::wstring wide(const std::string& utf8) {
  const int n = MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), nullptr, 0);
  std::wstring out(static_cast<std::size_t>(n), L'\0');
  MultiByteToWideChar(CP_UTF8, 0, utf8.data(), static_cast<int>(utf8.size()), out.data(), n);
  return out;
}

void postClick(HWND window, POINT at) {
  const LPARAM where = MAKELPARAM(at.x, at.y);
  PostMessageW(window, WM_MOUSEMOVE, 0, where);
  PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, where);
  PostMessageW(window, WM_LBUTTONUP, 0, where);
}

POINT centre(const RECT& r) { return {(r.left + r.right) / 2, (r.top + r.bottom) / 2}; }

// Clicks the manager's tool bar button with this caption, as the mouse does.
void clickToolBar(const std::wstring& caption) {
  const HWND bar = windows::child(windows::topLevel(kManagerWindow), L"工具条_选项");
  if (bar == nullptr) throw std::runtime_error("the manager has no tool bar");
  const auto count = static_cast<int>(SendMessageW(bar, TB_BUTTONCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    TBBUTTON button{};
    SendMessageW(bar, TB_GETBUTTON, i, reinterpret_cast<LPARAM>(&button));
    wchar_t text[64] = {};
    SendMessageW(bar, TB_GETBUTTONTEXTW, button.idCommand, reinterpret_cast<LPARAM>(text));
    if (caption != text) continue;
    RECT r{};
    SendMessageW(bar, TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
    postClick(bar, centre(r));
    return;
  }
  throw std::runtime_error("no tool bar button with that caption");
}

// Clicks the ballot list's entry whose first column reads title.
void clickBallot(const std::wstring& title) {
  const HWND list = windows::child(windows::topLevel(kManagerWindow), L"超级列表框_标题");
  if (list == nullptr) throw std::runtime_error("the manager has no ballot list");
  const auto count = static_cast<int>(SendMessageW(list, LVM_GETITEMCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    for (int column = 0; column < 4; ++column) {
      wchar_t text[256] = {};
      LVITEMW item{};
      item.iSubItem = column;
      item.pszText = text;
      item.cchTextMax = 256;
      SendMessageW(list, LVM_GETITEMTEXTW, i, reinterpret_cast<LPARAM>(&item));
      if (title != text) continue;
      SendMessageW(list, LVM_ENSUREVISIBLE, i, FALSE);
      RECT r{};
      r.left = LVIR_LABEL;
      SendMessageW(list, LVM_GETITEMRECT, i, reinterpret_cast<LPARAM>(&r));
      postClick(list, centre(r));
      return;
    }
  }
  throw std::runtime_error("no entry in the ballot list with that title");
}

// Gives the top-level window a client area of this size, its top left corner where it is.
void resizeClient(HWND window, int width, int height) {
  RECT r{0, 0, width, height};
  AdjustWindowRectEx(&r, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), GetMenu(window) != nullptr,
                     static_cast<DWORD>(GetWindowLongW(window, GWL_EXSTYLE)));
  SetWindowPos(window, nullptr, 0, 0, r.right - r.left, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER);
}

bool nothingToPaint() { return (HIWORD(GetQueueStatus(QS_PAINT)) & QS_PAINT) == 0; }

// A step that takes the picture of the named window once every window has painted what it
// shows, three ticks in a row.
std::function<bool()> shot(const wchar_t* name, const std::string& picture) {
  return [name, picture] {
    const HWND window = windows::topLevel(name);
    if (window == nullptr) return false;
    if (awaited.empty()) {
      quietTicks = nothingToPaint() ? quietTicks + 1 : 0;
      if (quietTicks < 3) return false;
      RECT r{}, client{};
      GetWindowRect(window, &r);
      GetClientRect(window, &client);
      awaited = picture;
      std::printf("shot %s %ldx%ld+%ld+%ld\n", picture.c_str(), r.right - r.left, r.bottom - r.top, r.left, r.top);
      std::fflush(stdout);
      std::fprintf(stderr, "%s: client area %ldx%ld\n", picture.c_str(), client.right, client.bottom);
      return false;
    }
    if (GetFileAttributesA((folder + "/" + picture + ".done").c_str()) == INVALID_FILE_ATTRIBUTES) return false;
    awaited.clear();
    quietTicks = 0;
    return true;
  };
}

// The steps that show one window (by name) at its design size, wider and narrower, and close it.
void pictures(const std::string& prefix, const wchar_t* name, SIZE wider, SIZE narrower) {
  const auto design = [name] {
    RECT client{};
    GetClientRect(windows::topLevel(name), &client);
    return std::to_string(client.right) + "x" + std::to_string(client.bottom);
  };
  steps.push_back({prefix + " at its design size", [=] {
                     const HWND window = windows::topLevel(name);
                     return window != nullptr && shot(name, prefix + "-design-" + design())();
                   }});
  steps.push_back({prefix + " made wider", [=] {
                     resizeClient(windows::topLevel(name), wider.cx, wider.cy);
                     return true;
                   }});
  steps.push_back(
      {prefix + " wider", shot(name, prefix + "-wider-" + std::to_string(wider.cx) + "x" + std::to_string(wider.cy))});
  steps.push_back({prefix + " made narrower", [=] {
                     resizeClient(windows::topLevel(name), narrower.cx, narrower.cy);
                     return true;
                   }});
  steps.push_back({prefix + " narrower", shot(name, prefix + "-narrower-" + std::to_string(narrower.cx) + "x" +
                                                        std::to_string(narrower.cy))});
  steps.push_back({prefix + " closed", [name] {
                     const HWND window = windows::topLevel(name);
                     if (window != nullptr) PostMessageW(window, WM_CLOSE, 0, 0);
                     return true;
                   }});
  steps.push_back({prefix + " gone", [name] { return windows::topLevel(name) == nullptr; }});
}

void CALLBACK tick(HWND, UINT, UINT_PTR, DWORD) {
  if (next >= steps.size()) return;
  bool done = false;
  try {
    done = steps[next].run();
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vote_wine_shots: %s: %s\n", steps[next].what.c_str(), failure.what());
    windows::printShownWindows();
    ExitProcess(1);
  }
  if (done) {
    std::fprintf(stderr, "done: %s\n", steps[next].what.c_str());
    ++next;
    stepStarted = Clock::now();
  } else if (Clock::now() - stepStarted > kStepLimit) {
    std::fprintf(stderr, "vote_wine_shots: not done within %lld s: %s\n", static_cast<long long>(kStepLimit.count()),
                 steps[next].what.c_str());
    windows::printShownWindows();
    ExitProcess(1);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: vote_wine_shots <folder>\n");
    return 2;
  }
  folder = argv[1];
  const windows::OpenManager open = windows::loadOpenManager("vote_wine_shots");
  if (open == nullptr) return 1;
  try {
    const Seeded seeded = seed(60);
    MYSQL* host = connectTo(seeded.database);
    // A ballot the employee started, still open, for 编辑投票; the named ballot with its
    // voters for 查看投票.
    const std::string own = scalar(host, std::string("SELECT `投票名称` FROM ballot_initiate WHERE `投票发起人` = '") +
                                             kEmployee + "' AND `结束时间` LIKE '2099%' ORDER BY id LIMIT 1");
    const std::string tallied =
        scalar(host, "SELECT `投票名称` FROM ballot_initiate WHERE id = " + std::to_string(seeded.tallyBallot));
    steps.push_back({"the manager shown", [] {
                       const HWND manager = windows::topLevel(kManagerWindow);
                       const HWND list = manager ? windows::child(manager, L"超级列表框_标题") : nullptr;
                       return list != nullptr && SendMessageW(list, LVM_GETITEMCOUNT, 0, 0) > 0;
                     }});
    // The manager itself, for its tool bar with the pictures the editor and the tally come from.
    steps.push_back({"the manager at its design size", shot(kManagerWindow, "manager-design-800x600")});
    steps.push_back({"发起投票", [] {
                       clickToolBar(L"发起投票");
                       return true;
                     }});
    pictures("editor-new", kEditor, {760, 560}, {440, 330});
    steps.push_back({"the own ballot selected", [own] {
                       clickBallot(wide(own));
                       return true;
                     }});
    steps.push_back({"编辑投票", [] {
                       clickToolBar(L"编辑投票");
                       return true;
                     }});
    pictures("editor-edit", kEditor, {760, 560}, {440, 330});
    steps.push_back({"the named ballot selected", [tallied] {
                       clickBallot(wide(tallied));
                       return true;
                     }});
    steps.push_back({"查看投票", [] {
                       clickToolBar(L"查看投票");
                       return true;
                     }});
    pictures("tally", kTally, {720, 520}, {400, 300});
    steps.push_back({"the manager closed", [] {
                       if (const HWND manager = windows::topLevel(kManagerWindow))
                         PostMessageW(manager, WM_CLOSE, 0, 0);
                       return true;
                     }});
    stepStarted = Clock::now();
    SetTimer(nullptr, 0, 100, tick);
    open(reinterpret_cast<std::intptr_t>(host), kEmployee, kMenu);
    mysql_close(host);
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vote_wine_shots: %s\n", failure.what());
    return 1;
  }
  if (next < steps.size()) {
    std::fprintf(stderr, "vote_wine_shots: the manager closed before: %s\n", steps[next].what.c_str());
    return 1;
  }
  return 0;
}
