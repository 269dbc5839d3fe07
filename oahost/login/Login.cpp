/*
 * Checks a log-in against a stored password hash and slows down repeated failures. An attempt
 * first reads the employee's failure row and, while a wait is still running, ends before any
 * password is verified. Otherwise one verification runs, against the stored hash or a decoy, and
 * the outcome deletes the failure row or raises its count. The count lives in the database, so
 * every host process on it sees the same wait.
 */
#include "oahost/login/Login.h"

#include <sodium.h>

#include <algorithm>
#include <optional>

#include "oahost/core/Service.h"
#include "text/Text.h"

namespace oahost::login {

namespace {

constexpr int kFreeFailures = 3;
constexpr int kLongestWait = 300;

// sodium_init() returns 1 when the library was already initialised, so only a negative value is a
// failure. The static keeps the first answer for the life of the process.
bool sodiumReady() {
  static const bool ready = sodium_init() >= 0;
  return ready;
}

// A hash of no password anyone has, checked when the employee has none, so that an unknown
// employee costs the same time as a wrong password.
const std::string& decoyHash() {
  static const std::string hash = hashPassword("\x01 no password \x01");
  return hash;
}

}  // namespace

std::string hashPassword(const std::string& password) {
  if (!sodiumReady()) return {};
  char hash[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str(hash, password.data(), password.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                        crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
    return {};
  return hash;
}

// The salt is random, so hashing the password again gives another string; only the verify call,
// which reads salt and cost from the hash, can compare them.
bool passwordMatches(const std::string& hash, const std::string& password) {
  if (!sodiumReady() || hash.empty() || hash.size() >= crypto_pwhash_STRBYTES) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

bool setPassword(MYSQL* connection, const std::string& employee, const std::string& password) {
  const std::string hash = hashPassword(password);
  if (hash.empty()) return false;
  return execute(connection, "INSERT INTO host_passwords (`员工编号`,`密码散列`) VALUES (" +
                                 quoted(connection, employee) + "," + quoted(connection, hash) +
                                 ") ON DUPLICATE KEY UPDATE `密码散列`=VALUES(`密码散列`)");
}

int waitAfterFailures(int failures) {
  if (failures < kFreeFailures) return 0;
  // The cap of 9 keeps the shift small for any count: 3 failures give 2 s, 10 give 256 s, and from
  // 11 on 512 is cut to 300 s.
  const int doublings = std::min(failures - kFreeFailures + 1, 9);
  return std::min(1 << doublings, kLongestWait);
}

Attempt tryLogIn(MYSQL* connection, const std::string& employee, const std::string& password) {
  const std::string who = text::trim(employee);
  // The failures so far and the milliseconds since the latest one, as the server counts them.
  std::optional<Rows> failures = readAll(
      connection,
      "SELECT `次数`,TIMESTAMPDIFF(MICROSECOND,`时间`,NOW(3)) DIV 1000 FROM host_login_failures WHERE `员工编号`=" +
          quoted(connection, who));
  // Without the failure count no wait can be enforced, so a failed read refuses before the
  // password is looked at.
  if (!failures) return {Outcome::kRefused, 0};
  int count = 0;
  if (!failures->values.empty()) {
    count = text::toInteger(failures->values[0][0]);
    const double waitedMillis = text::toNumber(failures->values[0][1]);
    const double dueMillis = waitAfterFailures(count) * 1000.0;
    // Rounded up to whole seconds: with 1200 ms left the answer is 2, not 1. An attempt made too
    // early is not counted and does not lengthen the wait.
    if (waitedMillis < dueMillis) return {Outcome::kWait, static_cast<int>((dueMillis - waitedMillis + 999) / 1000)};
  }
  std::optional<std::string> hash =
      who.empty()
          ? std::nullopt
          : lookup(connection, "SELECT `密码散列` FROM host_passwords WHERE `员工编号`=" + quoted(connection, who));
  const bool known = hash.has_value() && !hash->empty();
  // The verification stands before "&& known" so that it runs for unknown employees too; known
  // then keeps a match with the decoy from logging anyone in.
  const bool matches = passwordMatches(known ? *hash : decoyHash(), password) && known;
  if (matches) {
    execute(connection, "DELETE FROM host_login_failures WHERE `员工编号`=" + quoted(connection, who));
    return {Outcome::kAccepted, 0};
  }
  execute(connection, "INSERT INTO host_login_failures (`员工编号`,`次数`,`时间`) VALUES (" + quoted(connection, who) +
                          ",1,NOW(3)) ON DUPLICATE KEY UPDATE `次数`=`次数`+1,`时间`=NOW(3)");
  // count was read before the insert above, so this failure is added here.
  return {Outcome::kRefused, waitAfterFailures(count + 1)};
}

std::string refusalText(const Attempt& attempt) {
  if (attempt.outcome == Outcome::kWait)
    return "登录失败的次数过多，请 " + std::to_string(attempt.waitSeconds) + " 秒后再试。";
  std::string shown = kRefusal;
  if (attempt.waitSeconds > 0) shown += "\n下次登录须等待 " + std::to_string(attempt.waitSeconds) + " 秒。";
  return shown;
}

}  // namespace oahost::login
