// Logging an employee in: passwords kept as salted Argon2id hashes (libsodium) in the host's
// table host_passwords, one refusal for every wrong part, and a wait that grows with the
// failures since the last good log-in, kept in the database so that a restart does not reset it.
#pragma once

#include <mysql.h>

#include <string>

namespace oahost::login {

enum class Outcome { kAccepted, kRefused, kWait };

struct Attempt {
  Outcome outcome = Outcome::kRefused;
  int waitSeconds = 0;  // kWait: how long before the next try; kRefused: before the next try is taken
};

// The refusal, the same whether the employee, the password or both were wrong.
inline constexpr const char* kRefusal = "员工编号或密码不正确。";

// The salted hash of a password in libsodium's string form, "" when hashing fails.
std::string hashPassword(const std::string& password);
bool passwordMatches(const std::string& hash, const std::string& password);
// Sets (or replaces) the employee's password.
bool setPassword(MYSQL* connection, const std::string& employee, const std::string& password);

// How long the next attempt waits after this many failures in a row: the first three attempts go
// at once, then 2, 4, 8 … seconds, at most five minutes.
int waitAfterFailures(int failures);

Attempt tryLogIn(MYSQL* connection, const std::string& employee, const std::string& password);
// The text shown for an attempt that did not log in.
std::string refusalText(const Attempt& attempt);

}  // namespace oahost::login
