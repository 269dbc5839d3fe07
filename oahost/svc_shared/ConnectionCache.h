// Answers svc_shared keeps per connection, so that services a module calls once per listed row
// or once per voter cost no server round trip each: the server's clock as an offset from the
// local steady clock, employee names, message texts and titles. A connection is told apart by
// its handle and its server thread id, so a handle reused for a new connection starts afresh.
#pragma once

#include <mysql.h>

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace oahost::shared {

// The server's current date-time as this connection sees it (NOW(3)), in milliseconds since
// 1970-01-01 00:00:00 of the server's calendar; nullopt when the server cannot be asked.
std::optional<std::int64_t> serverMillis(MYSQL* connection);
// "YYYY-MM-DD HH:MM:SS", the form of the server's NOW(), for milliseconds as above.
// The text stays valid until the next call on the same thread.
const std::string& formatServerSeconds(std::int64_t millis);
// Reads "YYYY-MM-DD HH:MM:SS[.fff]"; nullopt for anything else.
std::optional<std::int64_t> parseServerMillis(const std::string& text);

// The name of the first employee (by row id) with this number; nullopt when there is none.
// A name asked on its own costs one small query; names asked one right after the other (a
// list of voters) are read with the whole table, once per lifetime.
std::optional<std::string> employeeName(MYSQL* connection, std::string_view number);

struct Message {
  std::string text, icon, buttons;
};
// The host's message for a code; nullopt when the code is unknown. While the database does not
// answer, or when the lookup fails, the text kept from the catalogue (or built in) instead.
std::optional<Message> message(MYSQL* connection, const std::string& code);
// Reads the whole catalogue once per process and keeps it, so that the boxes shown while the
// database does not answer have their texts.
void keepMessageCatalogue(MYSQL* connection);
std::optional<Message> keptMessage(const std::string& code);
// The title of a menu entry ("" for the main title); nullopt when there is none.
std::optional<std::string> title(MYSQL* connection, const std::string& menu);

}  // namespace oahost::shared
