// svc_misc: configuration values by section and key (kept up to a second per connection), and
// the department and employee chooser.
#include <mysql.h>

#include <optional>
#include <string>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_core/FailureReport.h"
#include "oahost/svc_misc/ChooserListing.h"
#include "oahost/svc_misc/ConfigurationCache.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"

using namespace oahost;

const char* 外部接口_取配置(VoteHandle mysql, const char* key, const char* section) {
  thread_local std::string result;
  std::string name = utf8(key), part = utf8(section);
  testing::record("外部接口_取配置", {decimal(mysql), name, part});
  return hostText(result, configuration::value(mysqlOf(mysql), part, name));
}

const char* 外部接口_添加人员(VoteHandle mysql, const char* selection, const char* empty1, const char* empty2,
                              const char* employee, std::int32_t one, std::int32_t zero, const char* title,
                              const char* bm, std::int32_t departments) {
  thread_local std::string result;
  std::string current = utf8(selection), caption = utf8(title);
  testing::record("外部接口_添加人员", {decimal(mysql), current, utf8(empty1), utf8(empty2), utf8(employee),
                                        decimal(one), decimal(zero), caption, utf8(bm), decimal(departments)});
  if (std::optional<std::string> scripted = testing::takeChooserAnswer()) return hostText(result, *scripted);

  const chooser::Mode mode = departments != 0 ? chooser::Mode::Departments : chooser::Mode::Employees;
  std::optional<std::vector<chooser::Group>> listing = chooser::loadListing(mysqlOf(mysql), mode);
  if (!listing) {
    // Nothing to choose from: the selection handed in stays, as far as it can be answered.
    reportFailure(mode == chooser::Mode::Departments ? "部门列表未能读取。" : "人员列表未能读取。",
                  mysqlOf(mysql) != nullptr ? mysql_error(mysqlOf(mysql)) : "没有数据库连接");
    return hostText(result, chooser::keptAnswer(mode, current, {}));
  }
  if (caption.empty()) caption = mode == chooser::Mode::Departments ? "选择部门" : "选择人员";
  toolkit::ApplicationScope application;
  std::optional<std::vector<const chooser::Entry*>> chosen =
      chooser::choose(mode, *listing, chooser::selectedIds(current), caption);
  // Cancelled or closed: the answer keeps the selection the chooser opened with.
  return hostText(result, chosen ? chooser::answerFor(mode, *chosen) : chooser::keptAnswer(mode, current, *listing));
}
