// What the host's home page and result reports read and write in the database, every statement
// text of them in one place. The ballots are selected as the module's own list selects them:
// addressed by number, to the employee's department, or initiated by the employee.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/Boundary.h"
#include "oahost/report/BallotResult.h"

namespace oahost::report {

// The module's menu entry in this host: the rights of the results are read for it.
inline constexpr const char* kMenuNumber = "077";
inline constexpr const char* kModuleNumber = "077";

struct EmployeeChoice {
  std::string number, name, department;  // department: its name
};
// Every employee once (the first personnel row of a number), by number.
std::optional<std::vector<EmployeeChoice>> employees(MYSQL* connection);
// The name of the employee's first personnel row; nullopt without one.
std::optional<std::string> employeeName(MYSQL* connection, const std::string& employee);

// The department code of the employee's first personnel row, "" without one.
std::string departmentOf(MYSQL* connection, const std::string& employee);
// The ballots the module lists for the employee, newest first, with the ballot's voter list
// (options not read).
std::optional<std::vector<BallotFacts>> visibleBallots(MYSQL* connection, const std::string& employee);
// One ballot with its options and voter list, when the module lists it for the employee.
std::optional<BallotFacts> visibleBallot(MYSQL* connection, const std::string& employee, std::int32_t id);
DepartmentMembers membersOf(MYSQL* connection, const BallotFacts& ballot);
// Names by employee number; a number without a personnel row is missing.
std::map<std::string, std::string> namesOf(MYSQL* connection, const std::vector<std::string>& numbers);
// The server's current time, "" when it cannot be asked.
std::string serverNow(MYSQL* connection);

// A configuration value of the host's table ("" when none is stored), and storing one: the empty
// text removes the row, so that the module's default applies again.
std::optional<std::string> configurationValue(MYSQL* connection, const std::string& section, const std::string& key);
bool storeConfiguration(MYSQL* connection, const std::string& section, const std::string& key,
                        const std::string& value);

struct Notification {
  std::int64_t id = 0;
  std::string sender, senderName, title, content, time;
  std::int32_t ballotId = 0;
  bool read = false;
};
// The notifications stored for the employee, newest first (at most the latest 500).
std::optional<std::vector<Notification>> inbox(MYSQL* connection, const std::string& employee);
bool markRead(MYSQL* connection, std::int64_t id, const std::string& employee);

// Reminds the addressees of the employee's own open ballot who have not voted, one
// notification each through the host's notification service; the number reminded, or
// nullopt with the reason when the employee may not (not the initiator, ballot not listed
// or closed).
std::optional<int> remindNonVoters(VoteHandle mysql, const std::string& employee, std::int32_t id, std::string& reason);

}  // namespace oahost::report
