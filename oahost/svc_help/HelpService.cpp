// svc_help: the help text of a module, kept in the configuration table under section "帮助".
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

using namespace oahost;

// Looks the module number up through the given connection and shows the text found in a message
// box; employee and menu are only recorded and do not affect what is shown.
void 外部接口_帮助(VoteHandle mysql, const char* employee, const char* menu, const char* module) {
  std::string who = utf8(employee), entry = utf8(menu), moduleNumber = utf8(module);
  testing::record("外部接口_帮助", {decimal(mysql), who, entry, moduleNumber});
  std::string help;
  if (MYSQL* connection = mysqlOf(mysql))
    help = lookup(connection,
                  "SELECT `值` FROM host_config WHERE `节`='帮助' AND `键`=" + quoted(connection, moduleNumber))
               .value_or("");
  // No connection, no stored row and an empty stored value all arrive here as empty help and get
  // the same notice.
  if (help.empty()) help = "模块 " + moduleNumber + " 暂无帮助说明。";
  toolkit::ApplicationScope application;
  toolkit::messageBox(help, "帮助", toolkit::mb::kOk | toolkit::mb::kIconInformation);
}
