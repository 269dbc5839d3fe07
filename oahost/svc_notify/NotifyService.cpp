// svc_notify: one notification row per recipient.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

using namespace oahost;

void 外部接口_通知(VoteHandle mysql, const char* sender, const char* recipients, const char* title,
                 const char* content, const char* module, const char* menu, std::int32_t ballotId) {
  std::string from = utf8(sender), to = utf8(recipients), heading = utf8(title), body = utf8(content),
              moduleNumber = utf8(module), menuNumber = utf8(menu);
  testing::record("外部接口_通知", {decimal(mysql), from, to, heading, body, moduleNumber, menuNumber, decimal(ballotId)});
  MYSQL* connection = mysqlOf(mysql);
  if (connection == nullptr) return;
  for (const std::string& piece : text::split(to, ",")) {
    std::string recipient = text::trim(piece);
    if (recipient.empty()) continue;
    execute(connection,
            "INSERT INTO host_notifications (`发送人`,`接收人`,`标题`,`内容`,`模块编号`,`菜单编号`,`投票id`) VALUES (" +
                quoted(connection, from) + "," + quoted(connection, recipient) + "," + quoted(connection, heading) +
                "," + quoted(connection, body) + "," + quoted(connection, moduleNumber) + "," +
                quoted(connection, menuNumber) + "," + decimal(ballotId) + ")");
  }
}
