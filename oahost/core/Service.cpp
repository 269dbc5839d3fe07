#include "oahost/core/Service.h"

#include <charconv>
#include <chrono>
#include <random>
#include <thread>

#include "oahost/core/Answering.h"
#include "oahost/testing/Testing.h"

#include "text/Text.h"

namespace oahost {

std::string utf8(const char* gb) { return gb == nullptr ? std::string() : text::fromGb18030(gb); }

const char* hostText(std::string& buffer, std::string_view utf8Text) {
  // An ASCII answer (a time, a number) reuses the buffer as it is.
  if (text::isAscii(utf8Text)) {
    buffer.assign(utf8Text);
  } else {
    buffer = text::toGb18030(utf8Text);
  }
  return buffer.c_str();
}

MYSQL* mysqlOf(VoteHandle handle) { return reinterpret_cast<MYSQL*>(handle); }

std::string decimal(std::int32_t value) { return std::to_string(value); }
std::string decimal(std::int64_t value) {
  // Mostly a connection handle, the same one call after call: its text is kept, in one
  // per-thread place that needs no construction.
  struct Last {
    std::int64_t value = 0;
    char text[24] = {'0'};
    std::size_t size = 1;
  };
  thread_local Last last;
  if (value != last.value) {
    const auto [end, error] = std::to_chars(last.text, last.text + sizeof last.text, value);
    last.size = static_cast<std::size_t>(end - last.text);
    last.value = value;
  }
  return std::string(last.text, last.size);
}

std::string decimal(double value) {
  char buffer[64];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

std::string quoted(MYSQL* connection, std::string_view value) {
  std::string escaped(value.size() * 2 + 1, '\0');
  unsigned long length = mysql_real_escape_string(connection, escaped.data(), value.data(), value.size());
  escaped.resize(length);
  return "'" + escaped + "'";
}

namespace {

// Enough for a few dozen writers on one row through three cluster nodes; a statement that
// still conflicts then fails as any other does.
constexpr int kConflictAttempts = 16;

// ER_LOCK_DEADLOCK: InnoDB's deadlock victim, and Galera's certification failure ("WSREP
// detected deadlock/conflict"); ER_ERROR_DURING_COMMIT: a conflict found at commit.
bool isConflict(unsigned code) { return code == 1213 || code == 1180; }

}  // namespace

int queryRetryingConflicts(MYSQL* connection, std::string_view sql) {
  thread_local std::minstd_rand jitter(std::random_device{}());
  if (!mayCall(connection)) return 1;
  for (int attempt = 1;; ++attempt) {
    if (mysql_real_query(connection, sql.data(), sql.size()) == 0) {
      callEnded(connection, true);
      return 0;
    }
    if (!isConflict(mysql_errno(connection))) {
      callEnded(connection, false);
      return 1;
    }
    const bool again = attempt < kConflictAttempts;
    testing::noteConflict(mysql_errno(connection), again);
    if (!again) return 1;
    // Growing, jittered pauses keep the competing writers from meeting again at once.
    std::this_thread::sleep_for(std::chrono::milliseconds(attempt * 2 + jitter() % (attempt * 2 + 3)));
  }
}

std::optional<std::string> lookup(MYSQL* connection, const std::string& sql) {
  std::optional<Rows> rows = readAll(connection, sql);
  if (!rows || rows->values.empty() || rows->values.front().empty()) return std::nullopt;
  return rows->values.front().front();
}

bool execute(MYSQL* connection, const std::string& sql) {
  if (connection == nullptr || queryRetryingConflicts(connection, sql) != 0) return false;
  if (MYSQL_RES* result = mysql_store_result(connection)) mysql_free_result(result);
  return true;
}

std::optional<Rows> readAll(MYSQL* connection, const std::string& sql) {
  if (connection == nullptr || queryRetryingConflicts(connection, sql) != 0) return std::nullopt;
  MYSQL_RES* result = mysql_store_result(connection);
  if (result == nullptr) return std::nullopt;
  Rows rows;
  unsigned count = mysql_num_fields(result);
  MYSQL_FIELD* fields = mysql_fetch_fields(result);
  for (unsigned i = 0; i < count; ++i) rows.columns.emplace_back(fields[i].name, fields[i].name_length);
  while (MYSQL_ROW row = mysql_fetch_row(result)) {
    unsigned long* lengths = mysql_fetch_lengths(result);
    std::vector<std::string> values;
    for (unsigned i = 0; i < count; ++i)
      values.push_back(row[i] == nullptr ? std::string() : std::string(row[i], lengths[i]));
    rows.values.push_back(std::move(values));
  }
  mysql_free_result(result);
  return rows;
}

}  // namespace oahost
