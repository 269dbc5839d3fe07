// The data floor of each operation: the same rows fetched or written with plain Connector/C in
// as few statements as the data needs, with no window, no host service and no module code.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>
#include <vector>

namespace bench::floor {

// The employee's department, the ballots of the list (the module's own selection) and the
// server's date; returns how many entries the list would show.
std::int64_t openList(MYSQL* connection);
// A ballot's row with its initiator's name, and its options.
std::int64_t selectBallot(MYSQL* connection, std::int32_t ballot);
// Reads what the checks need, then appends the employee to one option and to the ballot.
std::int64_t castVote(MYSQL* connection, std::int32_t ballot, int option);
// The options with their voter counts and the voters' names joined; returns the bytes of names.
std::int64_t tally(MYSQL* connection, std::int32_t ballot);

// A new ballot with four options and its voter row, and one notification for every employee
// of the departments (codes); returns the notifications stored.
std::int64_t publish(MYSQL* connection, const std::vector<std::string>& departmentCodes, const std::string& title);
// The ballot's content and the saving employee's name, the ballot row rewritten with one more
// log entry, and its four options (row ids, read before) rewritten in one statement.
std::int64_t save(MYSQL* connection, std::int32_t ballot, const std::vector<std::string>& optionIds,
                  const std::string& firstOption);

}  // namespace bench::floor
