/*
 * Keeps one process-wide state that a test fills in advance and the host's service functions
 * consult while they run. Scripted answers and injected failures wait in it until a matching host
 * call takes them, and record() journals the host's calls and raises the injected throws. One
 * mutex guards the plain data; a few atomic flags beside it let frequent calls skip the lock when
 * nothing is set.
 */
#include "oahost/testing/Testing.h"

#include <atomic>
#include <cstdint>
#include <deque>
#include <map>
#include <mutex>
#include <new>

#include "oahost/state/HostState.h"
#include "oahost/testing/Journal.h"

namespace oahost::testing {

namespace {

// A negative times never runs out; a positive one counts down to 0, and a spent entry stays in the
// list but is passed over.
struct Failure {
  std::string substring;
  int times;
};

struct State {
  std::mutex mutex;
  Journal journal;
  std::atomic<bool> journalKept{true};
  std::atomic<std::int64_t> calls{0};
  std::map<std::string, std::deque<std::int32_t>> messageAnswers;
  std::deque<std::string> chooserAnswers;
  std::vector<Failure> failures;
  std::string serverTime;
  // Whether serverTime is set, read without the mutex: the host asks at every row of a list.
  std::atomic<bool> serverTimeSet{false};
  bool skinPathsEmpty = false;
  ConflictCounts conflicts;
  std::vector<std::pair<std::string, std::function<void()>>> sendingActions;
  std::map<std::string, int> throwing;   // function -> calls left that throw
  std::atomic<bool> anyThrowing{false};  // throwing has an entry, read without the mutex
  // Counts the configuration changes the host was told of, and resets.
  std::atomic<std::int64_t> configurationGeneration{0};
};

// Built on first use, so it is ready even for a call made while other globals are still being
// initialised.
State& state() {
  static State instance;
  return instance;
}

}  // namespace

// size() counts repeats and each() hands them out one by one, so the reserved room fits the copy
// exactly.
std::vector<Call> journal() {
  std::lock_guard lock(state().mutex);
  std::vector<Call> calls;
  calls.reserve(state().journal.size());
  state().journal.each([&](const Call& call) { calls.push_back(call); });
  return calls;
}

std::vector<Call> journalOf(std::string_view function) {
  std::lock_guard lock(state().mutex);
  std::vector<Call> calls;
  state().journal.each([&](const Call& call) {
    if (call.function == function) calls.push_back(call);
  });
  return calls;
}

std::int64_t callCount() { return state().calls.load(); }

void keepJournal(bool kept) { state().journalKept = kept; }

bool journalKept() { return state().journalKept.load(std::memory_order_relaxed); }

void clearJournal() {
  std::lock_guard lock(state().mutex);
  state().journal.clear();
  state().calls = 0;
}

void scriptMessageAnswer(const std::string& code, std::int32_t answer) {
  std::lock_guard lock(state().mutex);
  state().messageAnswers[code].push_back(answer);
}

void scriptChooserAnswer(const std::string& answer) {
  std::lock_guard lock(state().mutex);
  state().chooserAnswers.push_back(answer);
}

void injectFailure(const std::string& sqlSubstring, int times) {
  std::lock_guard lock(state().mutex);
  state().failures.push_back({sqlSubstring, times});
}

void clearFailures() {
  std::lock_guard lock(state().mutex);
  state().failures.clear();
}

// The text is written before the flag, so a reader that sees the flag then finds the text under
// the lock.
void setServerTime(const std::string& text) {
  std::lock_guard lock(state().mutex);
  state().serverTime = text;
  state().serverTimeSet = !text.empty();
}

void setSkinPathsEmpty(bool empty) {
  std::lock_guard lock(state().mutex);
  state().skinPathsEmpty = empty;
}

void reset() {
  std::lock_guard lock(state().mutex);
  State& s = state();
  s.journal.clear();
  s.calls = 0;
  s.messageAnswers.clear();
  s.chooserAnswers.clear();
  s.failures.clear();
  s.serverTime.clear();
  s.serverTimeSet = false;
  s.skinPathsEmpty = false;
  s.sendingActions.clear();
  s.throwing.clear();
  s.anyThrowing = false;
  // Raised rather than zeroed: a generation remembered from before the reset must not match again.
  ++s.configurationGeneration;
  // Runs with the mutex held, and the mutex is not recursive: nothing reached from here may call
  // back into this interface.
  oahost::state::reset();
}

void configurationChanged() { ++state().configurationGeneration; }

std::int64_t configurationGeneration() { return state().configurationGeneration.load(); }

// Sets the count rather than adding to it, so a second call for the same function replaces what
// was left of the first.
void injectThrow(const std::string& function, int times) {
  std::lock_guard lock(state().mutex);
  state().throwing[function] = times;
  state().anyThrowing = true;
}

void record(std::string_view function, std::initializer_list<std::string_view> arguments) {
  State& s = state();
  // With no journal and no throws set up, a call costs one atomic increment and no lock.
  // anyThrowing stays true until reset(), even once the counts are used up.
  if (!s.journalKept.load(std::memory_order_relaxed) && !s.anyThrowing.load(std::memory_order_relaxed)) {
    s.calls.fetch_add(1, std::memory_order_relaxed);
    return;
  }
  bool fails = false;
  {
    std::lock_guard lock(s.mutex);
    if (!s.throwing.empty()) {
      auto found = s.throwing.find(std::string(function));
      // With times 2, two calls throw and leave the entry at 0, which no longer matches; -1 is not
      // counted down and goes on throwing.
      if (found != s.throwing.end() && found->second != 0) {
        fails = true;
        if (found->second > 0) --found->second;
      }
    }
    ++s.calls;
    if (s.journalKept.load(std::memory_order_relaxed)) s.journal.add(function, arguments);
  }
  // Thrown last, so that the failing call is already counted and journaled.
  if (fails) throw std::bad_alloc();
}

std::optional<std::int32_t> takeMessageAnswer(const std::string& code) {
  std::lock_guard lock(state().mutex);
  auto found = state().messageAnswers.find(code);
  // A code whose answers are used up keeps its empty queue in the map, so both cases mean no
  // answer.
  if (found == state().messageAnswers.end() || found->second.empty()) return std::nullopt;
  std::int32_t answer = found->second.front();
  found->second.pop_front();
  return answer;
}

std::optional<std::string> takeChooserAnswer() {
  std::lock_guard lock(state().mutex);
  if (state().chooserAnswers.empty()) return std::nullopt;
  std::string answer = std::move(state().chooserAnswers.front());
  state().chooserAnswers.pop_front();
  return answer;
}

bool takeFailure(std::string_view sql) {
  std::lock_guard lock(state().mutex);
  for (Failure& failure : state().failures) {
    // The earliest live match pays: after injecting "A" once and "A" twice, the first call uses up
    // the first entry, the next two the second, and a fourth goes through.
    if (failure.times == 0 || sql.find(failure.substring) == std::string_view::npos) continue;
    if (failure.times > 0) --failure.times;
    return true;
  }
  return false;
}

void onSending(const std::string& sqlSubstring, std::function<void()> action) {
  std::lock_guard lock(state().mutex);
  state().sendingActions.emplace_back(sqlSubstring, std::move(action));
}

void sending(std::string_view sql) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(state().mutex);
    auto& actions = state().sendingActions;
    for (auto it = actions.begin(); it != actions.end();) {
      if (sql.find(it->first) == std::string_view::npos) {
        ++it;
        continue;
      }
      // Taken out of the list before it runs, so an action whose own SQL matches again does not
      // start itself anew.
      due.push_back(std::move(it->second));
      it = actions.erase(it);
    }
  }
  // The lock is released by now, so an action may use this interface itself; actions run in the
  // order they were added.
  for (const auto& action : due) action();
}

std::string serverTimeOverride() {
  if (!state().serverTimeSet.load(std::memory_order_acquire)) return {};
  std::lock_guard lock(state().mutex);
  // If the time was cleared since the flag was read, this gives an empty string, which callers
  // take as no override.
  return state().serverTime;
}

bool skinPathsEmpty() {
  std::lock_guard lock(state().mutex);
  return state().skinPathsEmpty;
}

ConflictCounts conflictCounts() {
  std::lock_guard lock(state().mutex);
  return state().conflicts;
}

void noteConflict(unsigned errorNumber, bool retried) {
  std::lock_guard lock(state().mutex);
  ++state().conflicts.conflicts;
  if (retried) ++state().conflicts.retries;
  state().conflicts.lastError = errorNumber;
}

}  // namespace oahost::testing
