// svc_misc: configuration values by section and key, and the department and employee chooser.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"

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

namespace {

// The selection as the chooser answers it when the user keeps it: departments as
// personmanage_sort ids, employees as the 员工编号 of the personnel_file ids handed in.
std::string keptSelection(MYSQL* connection, const std::string& current, bool departments) {
  std::string answer;
  for (const std::string& piece : text::split(current, ",")) {
    std::string id = text::trim(piece);
    if (id.empty()) continue;
    std::string entry = id;
    if (!departments) {
      if (connection == nullptr) continue;
      std::optional<std::string> number =
          lookup(connection, "SELECT `员工编号` FROM personnel_file WHERE id=" + quoted(connection, id));
      if (!number) continue;
      entry = *number;
    }
    if (!answer.empty()) answer += ",";
    answer += entry;
  }
  return answer;
}

}  // namespace

const char* 外部接口_添加人员(VoteHandle mysql, const char* selection, const char* empty1, const char* empty2,
                         const char* employee, std::int32_t one, std::int32_t zero, const char* title,
                         const char* bm, std::int32_t departments) {
  thread_local std::string result;
  std::string current = utf8(selection);
  testing::record("外部接口_添加人员", {decimal(mysql), current, utf8(empty1), utf8(empty2), utf8(employee),
                                      decimal(one), decimal(zero), utf8(title), utf8(bm), decimal(departments)});
  if (std::optional<std::string> scripted = testing::takeChooserAnswer()) return hostText(result, *scripted);
  // Until the chooser has a window of its own, the user keeps the selection the chooser opened with.
  return hostText(result, keptSelection(mysqlOf(mysql), current, departments != 0));
}
