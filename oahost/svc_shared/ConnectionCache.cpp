#include "oahost/svc_shared/ConnectionCache.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <mutex>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "oahost/core/PerConnection.h"
#include "oahost/core/Service.h"
#include "text/DateTime.h"

namespace oahost::shared {

namespace {

using Steady = std::chrono::steady_clock;

// Below this many different numbers asked one right after the other, names are looked up one
// by one; from then on the whole table is read in one query, because a caller is going through
// a list (a tally of named voters). A person selecting ballots asks with pauses between.
constexpr int kSingleLookups = 8;
constexpr std::int64_t kPauseMillis = 100;

std::int64_t millisSince(Steady::time_point from, Steady::time_point to) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(to - from).count();
}

struct Clock {
  Steady::time_point taken;
  std::int64_t serverMillis = 0;
};

// Employee numbers and their names (or none) in one block of text and one open-addressed
// table of positions: filling it from a whole table of employees costs no allocation per row.
class NameTable {
 public:
  // The name kept for number: nullopt when the number is not kept, an empty optional inside
  // when it is kept as having no employee.
  const std::optional<std::string>* find(std::string_view number) {
    if (slots_.empty()) return nullptr;
    const Slot& slot = slots_[slotOf(number)];
    if (!slot.used) return nullptr;
    found_ = slot.named ? std::optional<std::string>(std::string(textAt(slot.nameAt, slot.nameSize)))
                        : std::optional<std::string>();
    return &found_;
  }
  // Keeps number's name; an existing entry stays unless replace is set.
  void put(std::string_view number, std::optional<std::string_view> name, bool replace) {
    if ((count_ + 1) * 2 > slots_.size()) grow(std::max<std::size_t>(64, slots_.size() * 2));
    Slot& slot = slots_[slotOf(number)];
    if (slot.used && !replace) return;
    if (!slot.used) {
      slot.used = true;
      slot.numberAt = append(number);
      slot.numberSize = static_cast<std::uint32_t>(number.size());
      ++count_;
    }
    slot.named = name.has_value();
    slot.nameAt = name ? append(*name) : 0;
    slot.nameSize = name ? static_cast<std::uint32_t>(name->size()) : 0;
  }
  void reserve(std::size_t entries, std::size_t textBytes) {
    std::size_t size = 64;
    while (size < entries * 2) size *= 2;
    if (size > slots_.size()) grow(size);
    text_.reserve(text_.size() + textBytes);
  }
  std::size_t size() const { return count_; }
  std::size_t textSize() const { return text_.size(); }

 private:
  struct Slot {
    std::size_t numberAt = 0, nameAt = 0;
    std::uint32_t numberSize = 0, nameSize = 0;  // a column holds far less than 4 GB
    bool used = false, named = false;
  };

  std::string_view textAt(std::size_t at, std::uint32_t size) const { return std::string_view(text_).substr(at, size); }
  std::size_t append(std::string_view part) {
    const std::size_t at = text_.size();
    text_.append(part);
    return at;
  }
  // The slot holding number, or the empty slot where it belongs.
  std::size_t slotOf(std::string_view number) const {
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t i = std::hash<std::string_view>{}(number) & mask;; i = (i + 1) & mask) {
      const Slot& slot = slots_[i];
      if (!slot.used || textAt(slot.numberAt, slot.numberSize) == number) return i;
    }
  }
  void grow(std::size_t size) {
    std::vector<Slot> old = std::exchange(slots_, std::vector<Slot>(size));
    for (const Slot& slot : old)
      if (slot.used) slots_[slotOf(textAt(slot.numberAt, slot.numberSize))] = slot;
  }

  std::string text_;
  std::vector<Slot> slots_;  // a power of two in size, at most half used
  std::size_t count_ = 0;
  std::optional<std::string> found_;
};

struct Names {
  Steady::time_point born;
  bool whole = false;  // every number's first row is in byNumber
  int singleLookups = 0;  // since the last pause
  Steady::time_point lastLookup;
  NameTable byNumber;
  // How large the whole table came out last time, to make room at once when it is read again.
  std::size_t entriesHint = 0, textHint = 0;
};

struct Entry {
  std::optional<Clock> clock;
  std::optional<Names> names;
  std::map<std::string, Message> messages;
  std::map<std::string, std::string> titles;
};

PerConnection<Entry>& connections() {
  static PerConnection<Entry> instance;
  return instance;
}

std::optional<std::int64_t> askServerMillis(MYSQL* connection) {
  std::optional<std::string> now = lookup(connection, "SELECT NOW(3)");
  return now ? parseServerMillis(*now) : std::nullopt;
}

std::optional<std::string> askName(MYSQL* connection, const std::string& number) {
  return lookup(connection, "SELECT `姓名` FROM personnel_file WHERE `员工编号`=" + quoted(connection, number) +
                                " ORDER BY id LIMIT 1");
}

// The first row (by id) of every group of numbers the server counts as equal, so a number
// found here byte for byte has exactly the name the single lookup would give; other spellings
// that the server's collation folds together are looked up singly.
bool readGroupedNames(MYSQL* connection, Names& names) {
  std::optional<Rows> rows = readAll(connection,
                                     "SELECT p.`员工编号`, p.`姓名` FROM personnel_file p JOIN "
                                     "(SELECT MIN(id) AS id FROM personnel_file GROUP BY `员工编号`) f ON f.id = p.id");
  if (!rows) return false;
  names.byNumber.reserve(rows->values.size() + names.byNumber.size(), 0);
  for (const auto& row : rows->values) names.byNumber.put(row[0], row[1], true);
  names.whole = true;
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
bool readAllNames(MYSQL* connection, Names& names) {
  static constexpr std::string_view kScan = "SELECT `员工编号`, `姓名` FROM personnel_file ORDER BY id";
  if (mysql_real_query(connection, kScan.data(), kScan.size()) != 0) return false;
  MYSQL_RES* result = mysql_use_result(connection);
  if (result == nullptr) return false;
  names.byNumber.reserve(names.entriesHint, names.textHint);
  bool plain = true;
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    if (!plain) continue;  // the rest is read and dropped
    const unsigned long* lengths = mysql_fetch_lengths(result);
    const std::string_view number(row[0] ? row[0] : "", row[0] ? lengths[0] : 0);
    const std::string_view name(row[1] ? row[1] : "", row[1] ? lengths[1] : 0);
    if (!digitsOnly(number)) {
      plain = false;
    } else {
      // The number's group is its own spelling, whose first row comes first.
      names.byNumber.put(number, name, false);
    }
  }
  const bool complete = mysql_errno(connection) == 0;
  mysql_free_result(result);
  if (!complete) return false;
  if (!plain) return readGroupedNames(connection, names);
  names.whole = true;
  return true;
}

}  // namespace

std::optional<std::int64_t> parseServerMillis(const std::string& text) {
  int year = 0;
  unsigned month = 0, day = 0, hour = 0, minute = 0, second = 0;
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%4d-%2u-%2u %2u:%2u:%2u%n", &year, &month, &day, &hour, &minute, &second,
                  &consumed) != 6)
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
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  Steady::time_point now = Steady::now();
  if (!entry.clock || millisSince(entry.clock->taken, now) >= kFreshMillis) {
    std::optional<std::int64_t> server = askServerMillis(connection);
    if (!server) return std::nullopt;
    // Taken when the answer is in: the server read its clock before, so this never runs ahead.
    now = Steady::now();
    entry.clock = Clock{now, *server};
  }
  return entry.clock->serverMillis + millisSince(entry.clock->taken, now);
}

std::optional<std::string> employeeName(MYSQL* connection, const std::string& number) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  const Steady::time_point now = Steady::now();
  if (!entry.names || millisSince(entry.names->born, now) >= kFreshMillis) {
    std::size_t entries = 0, textBytes = 0;
    if (entry.names) {
      entries = std::max(entry.names->entriesHint, entry.names->byNumber.size());
      textBytes = std::max(entry.names->textHint, entry.names->byNumber.textSize());
    }
    entry.names = Names{now, false, 0, now, {}, entries, textBytes};
  }
  Names& names = *entry.names;
  if (const auto* found = names.byNumber.find(number)) return *found;
  if (millisSince(names.lastLookup, now) > kPauseMillis) names.singleLookups = 0;
  if (!names.whole && ++names.singleLookups > kSingleLookups && readAllNames(connection, names)) {
    if (const auto* found = names.byNumber.find(number)) return *found;
  }
  std::optional<std::string> name = askName(connection, number);
  names.lastLookup = Steady::now();
  // A failed query is not remembered; a number without an employee is, for the lifetime.
  if (name || mysql_errno(connection) == 0) names.byNumber.put(number, name, false);
  return name;
}

std::optional<Message> message(MYSQL* connection, const std::string& code) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  if (auto found = entry.messages.find(code); found != entry.messages.end()) return found->second;
  auto rows = readAll(connection,
                      "SELECT `内容`,`图标`,`按钮` FROM host_messages WHERE `代码`=" + quoted(connection, code));
  if (!rows || rows->values.empty()) return std::nullopt;
  Message found{rows->values[0][0], rows->values[0][1], rows->values[0][2]};
  entry.messages.emplace(code, found);
  return found;
}

std::optional<std::string> title(MYSQL* connection, const std::string& menu) {
  if (connection == nullptr) return std::nullopt;
  std::lock_guard lock(connections().mutex());
  Entry& entry = connections().of(connection);
  if (auto found = entry.titles.find(menu); found != entry.titles.end()) return found->second;
  std::optional<std::string> value =
      lookup(connection, "SELECT `标题` FROM host_titles WHERE `菜单编号`=" + quoted(connection, menu));
  if (value) entry.titles.emplace(menu, *value);
  return value;
}

}  // namespace oahost::shared
