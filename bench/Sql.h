// Plain Connector/C for the benchmark: statements, whole results, and the server's own count of
// the statements a connection sent.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace bench {

// Runs a statement and drops any result; throws on failure.
void exec(MYSQL* connection, const std::string& sql);
// Every row as it arrives, without keeping the result: values and their lengths.
void eachRow(MYSQL* connection, const std::string& sql,
             const std::function<void(MYSQL_ROW row, const unsigned long* lengths)>& take);
// First column of the first row ("" without one).
std::string scalar(MYSQL* connection, const std::string& sql);
// Every row, every value as text (NULL as "").
std::vector<std::vector<std::string>> rows(MYSQL* connection, const std::string& sql);
// Statements this connection has sent before this call, as the server counts them
// ('Questions'); the asking is counted from the next call on.
std::int64_t statementsSent(MYSQL* connection);
// A text between single quotes for the benchmark's own SQL.
std::string quote(MYSQL* connection, const std::string& value);

}  // namespace bench
