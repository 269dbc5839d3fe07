// The host's configuration values kept per connection, so that a window reading a dozen keys as
// it opens costs the server one statement at most: the keys of a section that were asked for are
// read again together, in one query, once their answers are a second old. A connection is told
// apart by its handle and its server thread id, so a handle reused for a new connection starts
// afresh.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <string>

namespace oahost::configuration {

// The value stored for key in section, the texts compared as the server compares them; "" when
// there is none or the server cannot be asked (a failed read is not kept).
std::string value(MYSQL* connection, const std::string& section, const std::string& key);

}  // namespace oahost::configuration
