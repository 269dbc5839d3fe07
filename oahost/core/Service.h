// Helpers the service libraries share: the texts of the boundary (GB18030 in and out), the
// MySQL handle, escaping, and the host's own lookups in its tables.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Boundary.h"

namespace oahost {

// A GB18030 argument as UTF-8; null is the empty text.
std::string utf8(const char* gb);
// Keeps the GB18030 form of a UTF-8 result in buffer and returns it; the pointer stays valid
// until the buffer is used again.
const char* hostText(std::string& buffer, std::string_view utf8Text);

MYSQL* mysqlOf(VoteHandle handle);
std::string decimal(std::int32_t value);
std::string decimal(std::int64_t value);
std::string decimal(double value);

// The value between single quotes, escaped for this connection's character set.
std::string quoted(MYSQL* connection, std::string_view value);

// mysql_real_query, sent again (a bounded number of times, after a short pause) while the
// server answers that it rolled the statement back for a deadlock or a cluster certification
// conflict. The host runs in autocommit, so the rolled-back statement is the whole transaction
// and sending it again is safe. 0 on success, as mysql_real_query. Behind a server that does
// not answer it fails at once for the back-off (oahost/core/Answering.h).
int queryRetryingConflicts(MYSQL* connection, std::string_view sql);

// First column of the first row of sql; nullopt when the query fails or has no row. NULL is "".
std::optional<std::string> lookup(MYSQL* connection, const std::string& sql);
// Runs a host statement (insert, update); false on failure.
bool execute(MYSQL* connection, const std::string& sql);

// A result set read whole into texts (NULL as "").
struct Rows {
  std::vector<std::string> columns;
  std::vector<std::vector<std::string>> values;
};
std::optional<Rows> readAll(MYSQL* connection, const std::string& sql);

}  // namespace oahost
