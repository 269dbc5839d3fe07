// The reference host's testing interface: a journal of every host call, scripted answers for
// the message box and the chooser, failures injected into chosen SQL, a fixed server time and
// empty skin paths. State is process-wide and shared by
// the nine service libraries; every function is thread-safe. No secret is ever journaled.
#pragma once

#include <cstdint>
#include <functional>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Boundary.h"
#include "oahost/testing/Journal.h"

namespace oahost::testing {

// Every call since the last clear, in order. The journal keeps the newest 100000 calls.
std::vector<Call> journal();
// Only the calls of one function, in order.
std::vector<Call> journalOf(std::string_view function);
// How many calls were made since the last clear, the ones the journal no longer keeps included.
std::int64_t callCount();
void clearJournal();
// Whether the calls are journaled (they are unless this is told otherwise); they are counted
// either way. A process that never reads the journal, the application, keeps none: it costs a
// lock and a copy at every call, and a list asks the host at every row. reset() leaves it as it is.
void keepJournal(bool kept);
bool journalKept();

// The next 外部接口_信息框 with this code returns answer at once and shows nothing. Answers for
// one code are used in the order they were scripted.
void scriptMessageAnswer(const std::string& code, std::int32_t answer);
// The next 外部接口_添加人员 returns answer (UTF-8) and shows nothing.
void scriptChooserAnswer(const std::string& answer);

// SQL (UTF-8) containing sqlSubstring fails in 外部接口_多项查询 (0), 外部接口_单项查询
// ("{wrong}") and 外部接口_执行语句 (0), for the next `times` matching calls (-1: always).
void injectFailure(const std::string& sqlSubstring, int times = -1);
void clearFailures();

// Runs action once, just before the next SQL containing sqlSubstring goes to the server from
// 外部接口_多项查询, 外部接口_单项查询 or 外部接口_执行语句: to stop or kill the server at
// that moment, say. The action runs on the calling thread, outside the interface's lock.
void onSending(const std::string& sqlSubstring, std::function<void()> action);

// The next `times` calls of the host function (-1: every call) are journaled and then throw
// std::bad_alloc out of the host library, as a host that runs out of memory would.
void injectThrow(const std::string& function, int times = 1);

// 外部接口_取服务器时间 answers text instead of the server's NOW(); "" returns to NOW().
void setServerTime(const std::string& text);

// While on, every skin path function returns "".
void setSkinPathsEmpty(bool empty);

// Conflicts (deadlocks, cluster certification failures) the host's statements met, and how
// many of them it sent again; counted since the process started, never reset.
struct ConflictCounts {
  std::int64_t conflicts = 0;
  std::int64_t retries = 0;
  std::int64_t lastError = 0;  // the server's error number of the newest conflict
};
ConflictCounts conflictCounts();

// Tells the host that configuration values changed: its next 外部接口_取配置 asks the server
// instead of answering from what it keeps (which may otherwise be up to a second old).
void configurationChanged();

// Back to the start: empty journal, no scripts, no failures or throws, no actions before
// sending, real time, paths to the skin, and the host's live state reset too (no tables,
// the shipped skin).
void reset();

// The host side, used by the service libraries.
// The arguments are copied into the journal's reused storage, so a call costs no allocation of
// its own once the journal is full.
void record(std::string_view function, std::initializer_list<std::string_view> arguments);
std::optional<std::int32_t> takeMessageAnswer(const std::string& code);
std::optional<std::string> takeChooserAnswer();
// True when sql matches an injected failure; uses up one of its times.
bool takeFailure(std::string_view sql);
std::string serverTimeOverride();
bool skinPathsEmpty();
void noteConflict(unsigned errorNumber, bool retried);
void sending(std::string_view sql);
// Goes up with every configurationChanged() and reset(): what was kept before is stale.
std::int64_t configurationGeneration();

}  // namespace oahost::testing
