// The manager window's opening on Windows (under Wine): for each size the benchmark's seeded
// database, and vote077.dll loaded and called as a host does (外部接口_投票管理 found by its GBK
// name, stdcall, the reference host's service DLLs beside it), timed from the call to the
// window's first WM_PAINT and to its list filled and shown. Not a test: it prints.
//   vote_wine_bench [--sizes=1000,10000,100000] [--samples=7] [--profile]
#include <windows.h>
// after windows.h
#include <commctrl.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "bench/Seed.h"
#include "bench/Sizes.h"
#include "bench/windows/Handles.h"

namespace {

using namespace bench;
using Clock = std::chrono::steady_clock;
using windows::OpenManager;

constexpr const wchar_t* kListName = L"超级列表框_标题";
// An opening that takes longer than this has hung (a message box, a list that never fills).
constexpr auto kOpeningLimit = std::chrono::seconds(180);

struct Options {
  std::vector<int> sizes{1000, 10000, 100000};
  int samples = 7;
  bool profile = false;  // where the thread spends the openings, by module
};

Options parse(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    const std::string argument = argv[i];
    if (argument.rfind("--sizes=", 0) == 0) {
      options.sizes = sizesArgument("vote_wine_bench", argument.substr(8));
    } else if (argument == "--profile") {
      options.profile = true;
    } else if (argument.rfind("--samples=", 0) == 0) {
      options.samples = std::max(1, std::atoi(argv[i] + 10));
    } else {
      std::fprintf(stderr, "usage: vote_wine_bench [--sizes=1000,10000,100000] [--samples=7] [--profile]\n");
      std::exit(2);
    }
  }
  return options;
}

// What one opening has seen so far, filled by the thread's message hooks while the export runs
// the window's message loop on this thread.
// What the window system was asked to do during one opening, counted by the thread's hooks from
// the messages it sends (a window move sends WM_WINDOWPOSCHANGING whether it moves or not).
enum Tally {
  kCreated,      // windows made (the CBT hook)
  kMoveCalls,    // WM_WINDOWPOSCHANGING: SetWindowPos, MoveWindow, ShowWindow, DeferWindowPos
  kMoved,        // WM_WINDOWPOSCHANGED
  kSized,        // WM_SIZE
  kFonts,        // WM_SETFONT
  kTexts,        // WM_SETTEXT
  kRedrawFlags,  // WM_SETREDRAW
  kErases,       // WM_ERASEBKGND
  kPaints,       // WM_PAINT
  kSent,         // every sent message
  kTallies
};
constexpr const char* kTallyNames[kTallies] = {"created",    "pos calls",    "pos changed", "WM_SIZE", "WM_SETFONT",
                                               "WM_SETTEXT", "WM_SETREDRAW", "erases",      "paints",  "sent"};

struct Opening {
  Clock::time_point start;
  // Until the window is shown, and in all until it is filled and painted.
  int beforeShown[kTallies] = {};
  int inAll[kTallies] = {};
  LRESULT expectedEntries = 0;
  HWND manager = nullptr;
  HWND list = nullptr;
  LRESULT entries = -1;  // the list's count when last looked at
  // created: its first message; shown: made visible
  std::optional<Clock::time_point> created, shown, firstPaint, filled;
  bool closing = false;
  // The longest wait between two messages the window got before it was filled and painted, and
  // the messages on either side of it.
  Clock::time_point lastMessage;
  double longestGap = 0;
  UINT gapBefore = 0, gapAfter = 0;
  UINT previous = 0;
  bool inside = false;  // the hook's own messages to the list come through the hooks again
};
Opening* current = nullptr;
// Called once the window is shown: the profile covers the set-up until then.
void (*onShown)() = nullptr;

void tally(Tally what) {
  Opening* o = current;
  if (o == nullptr || o->closing || o->inside) return;
  ++o->inAll[what];
  if (!o->shown) ++o->beforeShown[what];
}

void tallySent(UINT message) {
  switch (message) {
    case WM_WINDOWPOSCHANGING:
      tally(kMoveCalls);
      break;
    case WM_WINDOWPOSCHANGED:
      tally(kMoved);
      break;
    case WM_SIZE:
      tally(kSized);
      break;
    case WM_SETFONT:
      tally(kFonts);
      break;
    case WM_SETTEXT:
      tally(kTexts);
      break;
    case WM_SETREDRAW:
      tally(kRedrawFlags);
      break;
    case WM_ERASEBKGND:
      tally(kErases);
      break;
    case WM_PAINT:
      tally(kPaints);
      break;
    default:
      break;
  }
  tally(kSent);
}

// Every message a window of this thread gets passes here: the manager window found by its name,
// its first paint (any of its windows), and the moment it is shown with every entry in its list.
void look(HWND window, UINT message) {
  Opening* o = current;
  if (o == nullptr || o->closing || o->inside || window == nullptr) return;
  const auto now = Clock::now();
  o->inside = true;
  const HWND root = GetAncestor(window, GA_ROOT);
  if (o->manager == nullptr && root != nullptr && windows::nameOf(root) == windows::kManagerWindow) {
    o->manager = root;
    o->created = now;
    o->list = windows::child(root, kListName);
  }
  if (o->manager != nullptr && root == o->manager) {
    const double gap = std::chrono::duration<double, std::milli>(now - o->lastMessage).count();
    if (o->lastMessage != Clock::time_point() && gap > o->longestGap) {
      o->longestGap = gap;
      o->gapBefore = o->previous;
      o->gapAfter = message;
    }
    o->lastMessage = now;
    o->previous = message;
    if (message == WM_PAINT && !o->firstPaint) o->firstPaint = now;
    if (!o->shown && IsWindowVisible(o->manager)) {
      o->shown = now;
      if (onShown != nullptr) onShown();
    }
    if (o->list == nullptr) o->list = windows::child(o->manager, kListName);
    if (!o->filled && o->list != nullptr && IsWindowVisible(o->manager)) {
      o->entries = SendMessageW(o->list, LVM_GETITEMCOUNT, 0, 0);
      if (o->entries == o->expectedEntries) o->filled = Clock::now();
    }
    if (o->firstPaint && o->filled) {
      o->closing = true;
      PostMessageW(o->manager, WM_CLOSE, 0, 0);
    }
  }
  o->inside = false;
}

// With --profile: the time the outermost sent messages take until the window is shown, by the
// receiver's class and the message, inner messages included.
bool timingSent = false;
struct SentCost {
  int count = 0;
  double millis = 0;
};
std::map<std::pair<std::wstring, UINT>, SentCost> sentCosts;
struct Pending {
  HWND window;
  UINT message;
  Clock::time_point start;
};
std::vector<Pending> sentStack;

bool timesSent() {
  return timingSent && current != nullptr && !current->closing && !current->inside && !current->shown;
}

void sentBegins(const CWPSTRUCT& sent) {
  if (timesSent()) sentStack.push_back({sent.hwnd, sent.message, Clock::now()});
}

void sentEnds(const CWPRETSTRUCT& sent) {
  if (sentStack.empty() || sentStack.back().window != sent.hwnd || sentStack.back().message != sent.message) return;
  const Pending done = sentStack.back();
  sentStack.pop_back();
  if (!sentStack.empty()) return;
  wchar_t name[64] = L"?";
  GetClassNameW(sent.hwnd, name, 64);
  SentCost& cost = sentCosts[{name, sent.message}];
  ++cost.count;
  cost.millis += std::chrono::duration<double, std::milli>(Clock::now() - done.start).count();
}

void printSentCosts(FILE* to) {
  std::vector<std::pair<double, std::pair<std::wstring, UINT>>> order;
  double total = 0;
  for (const auto& [key, cost] : sentCosts) {
    order.emplace_back(cost.millis, key);
    total += cost.millis;
  }
  std::sort(order.rbegin(), order.rend());
  std::fprintf(to, "outermost sent messages until shown, all samples: %.0f ms in all; the most costly:", total);
  for (std::size_t i = 0; i < order.size() && i < 20; ++i)
    std::fwprintf(to, L" %ls/0x%x %d× %.0f ms;", order[i].second.first.c_str(), order[i].second.second,
                  sentCosts[order[i].second].count, order[i].first);
  std::fprintf(to, "\n");
  sentCosts.clear();
}

// Sent messages (UpdateWindow's WM_PAINT among them), before the window procedure.
LRESULT CALLBACK beforeSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPSTRUCT*>(lParam);
    tallySent(sent->message);
    sentBegins(*sent);
    if (sent->message == WM_PAINT) look(sent->hwnd, sent->message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Sent messages after the window procedure: the list's count set, the window shown.
LRESULT CALLBACK afterSent(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION) {
    const auto* sent = reinterpret_cast<const CWPRETSTRUCT*>(lParam);
    sentEnds(*sent);
    look(sent->hwnd, sent->message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Posted and generated messages as the message loop takes them (WM_PAINT of an invalid window).
LRESULT CALLBACK taken(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HC_ACTION && wParam == PM_REMOVE) {
    const auto* taken = reinterpret_cast<const MSG*>(lParam);
    if (taken->message == WM_PAINT) tally(kPaints);
    look(taken->hwnd, taken->message);
  }
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// Windows made on this thread.
LRESULT CALLBACK windowMade(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_CREATEWND) tally(kCreated);
  return CallNextHookEx(nullptr, code, wParam, lParam);
}

// The hooks of this thread, for one opening.
class Hooks {
 public:
  Hooks()
      : hooks_{SetWindowsHookExW(WH_CALLWNDPROC, beforeSent, nullptr, GetCurrentThreadId()),
               SetWindowsHookExW(WH_CALLWNDPROCRET, afterSent, nullptr, GetCurrentThreadId()),
               SetWindowsHookExW(WH_GETMESSAGE, taken, nullptr, GetCurrentThreadId()),
               SetWindowsHookExW(WH_CBT, windowMade, nullptr, GetCurrentThreadId())} {
    for (HHOOK hook : hooks_)
      if (hook == nullptr) {
        const DWORD error = GetLastError();
        unhook();
        throw std::runtime_error("SetWindowsHookEx failed: " + std::to_string(error));
      }
  }
  ~Hooks() { unhook(); }
  Hooks(const Hooks&) = delete;
  Hooks& operator=(const Hooks&) = delete;

 private:
  void unhook() {
    for (HHOOK hook : hooks_)
      if (hook != nullptr) UnhookWindowsHookEx(hook);
  }
  HHOOK hooks_[4];
};

// Ends the program with what is on the screen if an opening does not come back in time: the
// export's modal loop cannot be left from outside.
class Watchdog {
 public:
  Watchdog() : thread_([this] { watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(mutex_);
      done_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  Watchdog(const Watchdog&) = delete;
  Watchdog& operator=(const Watchdog&) = delete;

 private:
  void watch() {
    std::unique_lock lock(mutex_);
    if (wake_.wait_for(lock, kOpeningLimit, [this] { return done_; })) return;
    std::fprintf(stderr, "vote_wine_bench: the manager window did not open and fill its list within %lld s\n",
                 static_cast<long long>(kOpeningLimit.count()));
    windows::printShownWindows();
    std::fflush(stderr);
    ExitProcess(1);
  }

  std::mutex mutex_;
  std::condition_variable wake_;
  bool done_ = false;
  std::thread thread_;
};

// Samples where a thread is, every millisecond, by the module its instruction pointer is in:
// "ntdll.dll" mostly means waiting (a socket, a lock, a sleep). The thread is resumed before
// its address is looked up, so it is never held while it might own the loader's lock.
class Profile {
 public:
  explicit Profile(bool on) {
    if (!on) return;
    DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &target_, 0, FALSE,
                    DUPLICATE_SAME_ACCESS);
    // The stack's committed part runs from the frame here to its top.
    MEMORY_BASIC_INFORMATION stack{};
    VirtualQuery(&stack, &stack, sizeof stack);
    stackBase_ = reinterpret_cast<std::uintptr_t>(stack.BaseAddress) + stack.RegionSize;
    if (const auto* base = reinterpret_cast<const unsigned char*>(GetModuleHandleW(L"vote077.dll"))) {
      const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
      const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
      moduleStart_ = reinterpret_cast<std::uintptr_t>(base);
      moduleEnd_ = moduleStart_ + nt->OptionalHeader.SizeOfImage;
    }
    thread_ = std::thread([this] { sample(); });
  }
  ~Profile() {
    stop_ = true;
    if (thread_.joinable()) thread_.join();
    if (target_ != nullptr) CloseHandle(target_);
  }
  Profile(const Profile&) = delete;
  Profile& operator=(const Profile&) = delete;
  void take(bool on) { taking_ = on; }
  void print(FILE* to) {
    std::lock_guard lock(mutex_);
    std::vector<std::pair<int, std::wstring>> order;
    int total = 0;
    for (const auto& [module, count] : counts_) {
      order.emplace_back(count, module);
      total += count;
    }
    std::sort(order.rbegin(), order.rend());
    std::fprintf(to, "where the thread was until the window was shown (%d samples):", total);
    for (const auto& [count, module] : order) std::fwprintf(to, L" %ls %.1f%%", module.c_str(), 100.0 * count / total);
    std::fprintf(to, "\n");
    std::vector<std::pair<int, std::uintptr_t>> callers;
    for (const auto& [address, count] : callers_) callers.emplace_back(count, address);
    std::sort(callers.rbegin(), callers.rend());
    std::fprintf(to, "innermost return addresses into vote077.dll on the stack:");
    for (std::size_t i = 0; i < callers.size() && i < 15; ++i)
      std::fprintf(to, " %08lx %.1f%%", static_cast<unsigned long>(callers[i].second),
                   100.0 * callers[i].first / total);
    std::fprintf(to, "\n");
  }

 private:
  void sample() {
    while (!stop_) {
      Sleep(1);
      if (!taking_) continue;
      CONTEXT context{};
      context.ContextFlags = CONTEXT_CONTROL;
      if (SuspendThread(target_) == static_cast<DWORD>(-1)) continue;
      const bool read = GetThreadContext(target_, &context) != FALSE;
      // The top of the stack, copied while the thread stands still.
      std::uintptr_t words[1024];
      std::size_t count = 0;
      if (read && context.Esp < stackBase_) {
        count = std::min<std::size_t>(1024, (stackBase_ - context.Esp) / sizeof(std::uintptr_t));
        std::memcpy(words, reinterpret_cast<const void*>(static_cast<std::uintptr_t>(context.Esp)),
                    count * sizeof(std::uintptr_t));
      }
      ResumeThread(target_);
      if (!read) continue;
      std::uintptr_t caller = 0;
      if (context.Eip >= moduleStart_ && context.Eip < moduleEnd_) caller = context.Eip;
      for (std::size_t i = 0; caller == 0 && i < count; ++i)
        if (words[i] >= moduleStart_ && words[i] < moduleEnd_) caller = words[i];
      HMODULE module = nullptr;
      wchar_t path[MAX_PATH] = L"?";
      if (GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                             reinterpret_cast<LPCWSTR>(static_cast<std::uintptr_t>(context.Eip)), &module))
        GetModuleFileNameW(module, path, MAX_PATH);
      std::wstring name = path;
      name = name.substr(name.find_last_of(L"\\/") + 1);
      std::lock_guard lock(mutex_);
      ++counts_[name];
      if (caller != 0) ++callers_[caller];
    }
  }

  HANDLE target_ = nullptr;
  std::atomic<bool> stop_{false}, taking_{false};
  std::mutex mutex_;
  std::map<std::wstring, int> counts_;
  std::map<std::uintptr_t, int> callers_;
  std::uintptr_t stackBase_ = 0, moduleStart_ = 0, moduleEnd_ = 0;
  std::thread thread_;
};

struct Sample {
  double filledMillis = 0, firstPaintMillis = 0, createdMillis = 0, shownMillis = 0;
  double longestGap = 0;
  UINT gapBefore = 0, gapAfter = 0;
  double windowCallMicros = 0, serverCallMicros = 0;  // measured right after the opening
  int beforeShown[kTallies] = {};
  int inAll[kTallies] = {};
};

double millisSince(Clock::time_point start, Clock::time_point at) {
  return std::chrono::duration<double, std::milli>(at - start).count();
}

// What one window-system call costs at the moment: the mean of 200 moves of a hidden child
// window, each a round trip to the Wine server. The openings' set-up is mostly such calls.
double windowCallMicros() {
  static HWND parent = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 100, 100, nullptr, nullptr, nullptr, nullptr);
  static HWND child = CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, parent, nullptr, nullptr, nullptr);
  constexpr int kMoves = 200;
  const auto start = Clock::now();
  for (int i = 0; i < kMoves; ++i) MoveWindow(child, i % 7, 0, 10 + i % 5, 10, FALSE);
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kMoves;
}

// The same for a call that only the Wine server answers (a window property set), without the
// display: where this is as slow, the time goes to the round trip, not to X.
double serverCallMicros() {
  static HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
  constexpr int kCalls = 200;
  const auto start = Clock::now();
  for (int i = 0; i < kCalls; ++i)
    SetPropW(window, L"BenchProbe", reinterpret_cast<HANDLE>(static_cast<std::intptr_t>(i + 1)));
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count() / kCalls;
}

Profile* profiling = nullptr;

Sample openOnce(OpenManager open, MYSQL* host, std::int64_t expectedEntries, Profile& profile) {
  Opening opening;
  opening.expectedEntries = static_cast<LRESULT>(expectedEntries);
  Hooks hooks;
  current = &opening;
  {
    Watchdog watchdog;
    opening.start = Clock::now();
    profiling = &profile;
    onShown = [] { profiling->take(false); };
    profile.take(true);
    open(reinterpret_cast<std::intptr_t>(host), bench::kEmployee, bench::kMenu);
    profile.take(false);
    onShown = nullptr;
  }
  current = nullptr;
  if (opening.manager == nullptr) throw std::runtime_error("no manager window came up");
  if (!opening.filled)
    throw std::runtime_error("the list showed " + std::to_string(opening.entries) + " entries, not " +
                             std::to_string(expectedEntries));
  if (!opening.firstPaint) throw std::runtime_error("the manager window was never painted");
  Sample sample{millisSince(opening.start, *opening.filled),
                millisSince(opening.start, *opening.firstPaint),
                millisSince(opening.start, *opening.created),
                millisSince(opening.start, *opening.shown),
                opening.longestGap,
                opening.gapBefore,
                opening.gapAfter,
                windowCallMicros(),
                serverCallMicros()};
  std::copy(std::begin(opening.beforeShown), std::end(opening.beforeShown), sample.beforeShown);
  std::copy(std::begin(opening.inAll), std::end(opening.inAll), sample.inAll);
  return sample;
}

double median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

struct Row {
  int size = 0;
  std::int64_t listed = 0;
  std::vector<Sample> samples;
};

void printTable(const std::vector<Row>& rows) {
  std::printf("\nopen manager window under Wine (medians, ms; min..max in brackets)\n");
  std::printf("%9s %8s %8s   %-24s %-24s\n", "ballots", "listed", "samples", "list filled", "first paint");
  for (const Row& row : rows) {
    std::vector<double> filled, painted;
    for (const Sample& s : row.samples) {
      filled.push_back(s.filledMillis);
      painted.push_back(s.firstPaintMillis);
    }
    const auto cell = [](const std::vector<double>& v) {
      char text[64];
      std::snprintf(text, sizeof text, "%8.1f [%.1f..%.1f]", median(v), *std::min_element(v.begin(), v.end()),
                    *std::max_element(v.begin(), v.end()));
      return std::string(text);
    };
    std::printf("%9d %8lld %8zu   %-24s %-24s\n", row.size, static_cast<long long>(row.listed), row.samples.size(),
                cell(filled).c_str(), cell(painted).c_str());
  }
  std::printf("\nwhat one opening asks of the window system (medians; until shown / until filled and painted)\n");
  std::printf("%9s", "ballots");
  for (const char* name : kTallyNames) std::printf(" %13s", name);
  std::printf("\n");
  for (const Row& row : rows) {
    std::printf("%9d", row.size);
    for (int t = 0; t < kTallies; ++t) {
      std::vector<double> before, all;
      for (const Sample& s : row.samples) {
        before.push_back(s.beforeShown[t]);
        all.push_back(s.inAll[t]);
      }
      char text[32];
      std::snprintf(text, sizeof text, "%.0f/%.0f", median(before), median(all));
      std::printf(" %13s", text);
    }
    std::printf("\n");
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) {
  const Options options = parse(argc, argv);
  const OpenManager open = windows::loadOpenManager("vote_wine_bench");
  if (open == nullptr) return 1;
  std::vector<Row> rows;
  try {
    for (int size : options.sizes) {
      std::fprintf(stderr, "seeding %d ballots...\n", size);
      const bench::Seeded seeded = bench::seed(size);
      MYSQL* host = bench::connectTo(seeded.database);
      Row row{size, seeded.listed, {}};
      Profile profile(options.profile);
      timingSent = options.profile;
      openOnce(open, host, seeded.listed, profile);  // left out: the first run through the code
      std::fprintf(stderr,
                   "samples (window's first message / shown / list filled / first paint, ms; a window move and a "
                   "server call after it, us):");
      for (int i = 0; i < options.samples; ++i) {
        row.samples.push_back(openOnce(open, host, seeded.listed, profile));
        const Sample& last = row.samples.back();
        std::fprintf(stderr, " %.0f/%.0f/%.0f/%.0f;%.0f/%.0f", last.createdMillis, last.shownMillis, last.filledMillis,
                     last.firstPaintMillis, last.windowCallMicros, last.serverCallMicros);
        if (options.profile)
          std::fprintf(stderr, " (longest gap %.0f ms, 0x%x..0x%x)", last.longestGap, last.gapBefore, last.gapAfter);
      }
      std::fprintf(stderr, "\n");
      if (options.profile) {
        profile.print(stderr);
        printSentCosts(stderr);
      }
      mysql_close(host);
      rows.push_back(std::move(row));
    }
  } catch (const std::exception& failure) {
    std::fprintf(stderr, "vote_wine_bench: %s\n", failure.what());
    printTable(rows);
    return 1;
  }
  printTable(rows);
  return 0;
}
