// The host's own word that the database does not answer: one small box beside the windows,
// shown when an outage begins and again when a later call meets the back-off after the box was
// closed; never a second box while one is open, and nothing that waits on the server.
#pragma once

#include <mysql.h>

#include <string_view>

namespace oahost::shared {

inline constexpr std::string_view kOutageNoticeWindow = "HostDatabaseNotice";
inline constexpr std::string_view kOutageNoticeText = "数据库没有响应，刚才的操作未能完成。请稍后再试。";

// Shows the box when the connection's answer state has news for the user.
void tellIfUnanswered(MYSQL* connection);

}  // namespace oahost::shared
