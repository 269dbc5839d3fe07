// svc_misc: configuration values by section and key, and the department and employee chooser.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"

using namespace oahost;

const char* 外部接口_取配置(VoteHandle mysql, const char* key, const char* section) {
  thread_local std::string result;
  std::string name = utf8(key), part = utf8(section);
  testing::record("外部接口_取配置", {decimal(mysql), name, part});
  MYSQL* connection = mysqlOf(mysql);
  std::optional<std::string> value;
  if (connection != nullptr)
    value = lookup(connection, "SELECT `值` FROM host_config WHERE `节`=" + quoted(connection, part) +
                                   " AND `键`=" + quoted(connection, name));
  return hostText(result, value.value_or(""));
}

const char* 外部接口_添加人员(VoteHandle mysql, const char* selection, const char* empty1, const char* empty2,
                         const char* employee, std::int32_t one, std::int32_t zero, const char* title,
                         const char* bm, std::int32_t departments) {
  thread_local std::string result;
  std::string current = utf8(selection);
  testing::record("外部接口_添加人员", {decimal(mysql), current, utf8(empty1), utf8(empty2), utf8(employee),
                                      decimal(one), decimal(zero), utf8(title), utf8(bm), decimal(departments)});
  if (std::optional<std::string> scripted = testing::takeChooserAnswer()) return hostText(result, *scripted);
  // Until the chooser window exists the selection comes back as it was handed in.
  return hostText(result, current);
}
