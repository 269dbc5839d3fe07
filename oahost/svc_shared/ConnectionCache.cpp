#include "oahost/svc_shared/ConnectionCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <utility>
#include <vector>

#include "oahost/core/Answering.h"
#include "oahost/core/PerConnection.h"
#include "oahost/core/Service.h"
#include "oahost/svc_shared/LookupRun.h"
#include "oahost/svc_shared/NameTable.h"
#include "text/DateTime.h"

namespace oahost::shared {

namespace {

using Steady = std::chrono::steady_clock;

std::int64_t millisSince(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

struct Clock {
  Steady::time_point taken;
  std::int64_t serverMillis = 0;
};

// The names kept for one connection, all asked at born or later.
struct Names {
  Steady::time_point born;
  // The whole table was read for this lifetime, or failed to be: it is not asked again.
  bool wholeAsked = false;
  NameTable byNumber;
};

// What one connection's whole-table reads need from the last one: its size, to make room at
// once, and its memory.
struct Pace {
  LookupRun run;
  std::size_t entries = 0, textBytes = 0;
  NameTable spare;
};

struct Entry {
  std::optional<Clock> clock;
  std::optional<Names> names;
  Pace pace;
  std::map<std::string, Message> messages;
  std::map<std::string, std::string> titles;
};

PerConnection<Entry>& connections() {
  static PerConnection<Entry> instance;
  return instance;
}

// Drops the names kept, keeping the memory of a large table for the next whole read.
void retire(Entry& entry) {
  if (!entry.names) return;
  if (entry.names->byNumber.slotCount() > entry.pace.spare.slotCount())
    entry.pace.spare = std::exchange(entry.names->byNumber, NameTable());
  entry.names.reset();
}

std::optional<std::int64_t> askServerMillis(MYSQL* connection) {
  std::optional<std::string> now = lookup(connection, "SELECT NOW(3)");
  return now ? parseServerMillis(*now) : std::nullopt;
}

std::optional<std::string> askName(MYSQL* connection, std::string_view number) {
  return lookup(connection, "SELECT `姓名` FROM personnel_file WHERE `员工编号`=" + quoted(connection, number) +
                                " ORDER BY id LIMIT 1");
}

std::string_view field(MYSQL_ROW row, const unsigned long* lengths, int column) {
  return row[column] ? std::string_view(row[column], lengths[column]) : std::string_view();
}

// The first row (by id) of every group of numbers the server counts as equal, so a number
// found here byte for byte has exactly the name the single lookup would give; other spellings
// that the server's collation folds together are looked up singly.
bool readGroupedNames(MYSQL* connection, Names& names) {
  std::optional<Rows> rows = readAll(connection,
                                     "SELECT p.`员工编号`, p.`姓名` FROM personnel_file p JOIN "
                                     "(SELECT MIN(id) AS id FROM personnel_file GROUP BY `员工编号`) f ON f.id = p.id");
  if (!rows) return false;
  names.byNumber.reserve(rows->values.size(), 0);
  for (const auto& row : rows->values) names.byNumber.put(row[0], row[1]);
  return true;
}

// Digits only: every collation the column may have compares such numbers by their spelling, so
// a number's group is the number itself. Letters, blanks and the rest fold as the collation says.
bool digitsOnly(std::string_view number) {
  return !number.empty() && std::all_of(number.begin(), number.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// The same answers from one scan in row order, grouped here, which costs the server far less
// than grouping; a table holding any other kind of number is grouped by the server instead.
// Rows are taken as they arrive, without a copy of the whole result.
bool readScannedNames(MYSQL* connection, Names& names, const Pace& pace, bool& plain) {
  static constexpr std::string_view kScan = "SELECT `员工编号`, `姓名` FROM personnel_file ORDER BY id";
  if (!mayCall(connection)) return false;
  const bool sent = mysql_real_query(connection, kScan.data(), kScan.size()) == 0;
  callEnded(connection, sent);
  if (!sent) return false;
  MYSQL_RES* result = mysql_use_result(connection);
  if (result == nullptr) return false;
  names.byNumber.reserve(pace.entries, pace.textBytes);
  plain = true;
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    if (!plain) continue;  // the rest is read and dropped
    const unsigned long* lengths = mysql_fetch_lengths(result);
    const std::string_view number = field(row, lengths, 0);
    if (digitsOnly(number)) {
      // The number's group is its own spelling, whose first row comes first.
      names.byNumber.add(number, field(row, lengths, 1));
    } else {
      plain = false;
    }
  }
  const bool complete = mysql_errno(connection) == 0;
  mysql_free_result(result);
  return complete;
}

// Every number's name, read now in place of whatever was kept; false when the read fails,
// which leaves the names kept as they were.
bool readAllNames(MYSQL* connection, Entry& entry) {
  Pace& pace = entry.pace;
  NameTable table = std::exchange(pace.spare, NameTable());
  table.clear();
  Names names{Steady::now(), true, std::move(table)};
  bool plain = true;
  bool read = readScannedNames(connection, names, pace, plain);
  names.byNumber.settle();
  if (read && !plain) {
    names.byNumber.clear();
    read = readGroupedNames(connection, names);
  }
  if (!read) {
    pace.spare = std::move(names.byNumber);
    entry.names->wholeAsked = true;
    return false;
  }
  pace.entries = names.byNumber.size();
  pace.textBytes = names.byNumber.textSize();
  retire(entry);
  entry.names = std::move(names);
  return true;
}

std::optional<std::string> copied(std::optional<std::string_view> name) {
  return name ? std::optional<std::string>(std::in_place, *name) : std::nullopt;
}

// The name of number as employeeName answers it, the run already counted. A name found is
// answered when it was asked; a query moves the time of the answer on.
std::optional<std::string> nameFor(MYSQL* connection, Entry& entry, std::string_view number, Steady::time_point asked) {
  if (!entry.names || millisSince(entry.names->born, asked) >= kFreshMillis) {
    retire(entry);
    entry.names = Names{asked, false, {}};
  }
  LookupRun& run = entry.pace.run;
  run.answered(asked);
  std::optional<std::string_view> kept;
  if (entry.names->byNumber.find(number, kept)) return copied(kept);
  if (!entry.names->wholeAsked && run.readsWholeTable() && readAllNames(connection, entry)) {
    run.answered(Steady::now());
    if (entry.names->byNumber.find(number, kept)) return copied(kept);
  }
  const Steady::time_point sent = Steady::now();
  std::optional<std::string> name = askName(connection, number);
  run.lookedUpSingly(sent, Steady::now());
  // A failed query is not remembered; a number without an employee is, for the lifetime.
  if (name || mysql_errno(connection) == 0) entry.names->byNumber.put(number, name);
  return name;
}

}  // namespace

std::optional<std::int64_t> parseServerMillis(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u %2u:%2u:%2u%n", &year, &month, &day, &hour, &minute, &second, &consumed) !=
      6)
    return std::nullopt;
  if (month < 1 || month > 12 || day < 1 || day > 31 || hour > 23 || minute > 59 || second > 59) return std::nullopt;
  std::int64_t millis = 0;
  std::size_t at = static_cast<std::size_t>(consumed);
  if (at < text.size() && text[at] == '.') {
    int scale = 100;
    for (++at; at < text.size() && text[at] >= '0' && text[at] <= '9'; ++at, scale /= 10)
      millis += (text[at] - '0') * scale;
  }
  const std::int64_t days = text::daysFromCivil(year, static_cast<int>(month), static_cast<int>(day));
  return ((days * 24 + hour) * 60 + minute) * 60000 + second * 1000 + millis;
}

const std::string& formatServerSeconds(std::int64_t millis) {
  std::int64_t seconds = millis >= 0 ? millis / 1000 : (millis - 999) / 1000;
  // A caller going through a list asks many times within one second.
  thread_local std::int64_t lastSeconds = 0;
  thread_local std::string lastText;
  if (!lastText.empty() && seconds == lastSeconds) return lastText;
  std::int64_t days = seconds >= 0 ? seconds / 86400 : (seconds - 86399) / 86400;
  const std::int64_t ofDay = seconds - days * 86400;
  const text::Civil civil = text::civilFromDays(days);
  const int year = static_cast<int>(civil.year);
  const auto month = static_cast<unsigned>(civil.month), day = static_cast<unsigned>(civil.day);
  char buffer[64];  // room for any year the arithmetic can give
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", year, month, day,
                static_cast<int>(ofDay / 3600), static_cast<int>(ofDay / 60 % 60), static_cast<int>(ofDay % 60));
  lastSeconds = seconds;
  lastText = buffer;
  return lastText;
}

std::optional<std::int64_t> serverMillis(MYSQL* connection) {
  if (connection == nullptr) return std::nullopt;
  // A list asks at every row: this thread's copy of the connection's clock answers while it is
  // fresh, without the lock. The copy is told apart by the handle and its server thread like
  // the entry itself, and is never newer than the entry.
  struct Copy {
    MYSQL* connection = nullptr;
    unsigned long thread = 0;
    Clock clock;
  };
  thread_local Copy copy;
  Steady::time_point now = Steady::now();
  const unsigned long thread = mysql_thread_id(connection);
  if (copy.connection == connection && copy.thread == thread && millisSince(copy.clock.taken, now) < kFreshMillis)
    return copy.clock.serverMillis + millisSince(copy.clock.taken, now);
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  if (!entry.clock || millisSince(entry.clock->taken, now) >= kFreshMillis) {
    std::optional<std::int64_t> server = askServerMillis(connection);
    // A server that does not answer keeps its clock: the offset kept is right, and a vote
    // must not be told that its ballot has closed because the time could not be asked.
    if (!server && entry.clock && answerState(connection).outage)
      return entry.clock->serverMillis + millisSince(entry.clock->taken, now);
    if (!server) return std::nullopt;
    // Taken when the answer is in: the server read its clock before, so this never runs ahead.
    now = Steady::now();
    entry.clock = Clock{now, *server};
  }
  copy = Copy{connection, thread, *entry.clock};
  return entry.clock->serverMillis + millisSince(entry.clock->taken, now);
}

std::optional<std::string> employeeName(MYSQL* connection, std::string_view number) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  const Steady::time_point asked = Steady::now();
  entry.pace.run.asked(asked);
  return nameFor(connection, entry, number, asked);
}

namespace {

struct Catalogue {
  std::mutex mutex;
  bool read = false;
  std::map<std::string, Message> messages;
};

Catalogue& catalogue() {
  static Catalogue instance;
  return instance;
}

void keep(const std::string& code, const Message& message) {
  std::lock_guard lock(catalogue().mutex);
  catalogue().messages[code] = message;
}

}  // namespace

void keepMessageCatalogue(MYSQL* connection) {
  {
    std::lock_guard lock(catalogue().mutex);
    if (catalogue().read || connection == nullptr) return;
  }
  auto rows = readAll(connection, "SELECT `代码`,`内容`,`图标`,`按钮` FROM host_messages");
  if (!rows) return;
  std::lock_guard lock(catalogue().mutex);
  for (const auto& row : rows->values) catalogue().messages.emplace(row[0], Message{row[1], row[2], row[3]});
  catalogue().read = true;
}

std::optional<Message> keptMessage(const std::string& code) {
  {
    std::lock_guard lock(catalogue().mutex);
    if (auto found = catalogue().messages.find(code); found != catalogue().messages.end()) return found->second;
  }
  // Built in, for a database that stopped answering before the catalogue could be read.
  if (code == "001_077_00017") return Message{"未能确认投票是否成功，请稍后刷新查看。", "warning", "ok"};
  return std::nullopt;
}

std::optional<Message> message(MYSQL* connection, const std::string& code) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  if (auto found = entry.messages.find(code); found != entry.messages.end()) return found->second;
  // A box never waits on a server that does not answer: it shows the text kept.
  if (answerState(connection).outage) return keptMessage(code);
  auto rows =
      readAll(connection, "SELECT `内容`,`图标`,`按钮` FROM host_messages WHERE `代码`=" + quoted(connection, code));
  if (!rows) return keptMessage(code);
  if (rows->values.empty()) return std::nullopt;
  Message found{rows->values[0][0], rows->values[0][1], rows->values[0][2]};
  entry.messages.emplace(code, found);
  keep(code, found);
  return found;
}

std::optional<std::string> title(MYSQL* connection, const std::string& menu) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  if (auto found = entry.titles.find(menu); found != entry.titles.end()) return found->second;
  if (answerState(connection).outage) return std::nullopt;
  std::optional<std::string> value =
      lookup(connection, "SELECT `标题` FROM host_titles WHERE `菜单编号`=" + quoted(connection, menu));
  if (value) entry.titles.emplace(menu, *value);
  return value;
}

}  // namespace oahost::shared
