// svc_about: the host's about box for a module.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

using namespace oahost;

// The call is journaled before the box opens, so the entry exists while the user is still reading.
void 外部接口_关于(VoteHandle mysql, const char* caption, const char* version) {
  std::string heading = utf8(caption), release = utf8(version);
  testing::record("外部接口_关于", {decimal(mysql), heading, release});
  toolkit::ApplicationScope application;
  std::string about = heading + "\n版本：" + release;
  // Without a connection the box still opens, with the heading, the version and the closing text.
  if (MYSQL* connection = mysqlOf(mysql)) {
    // The host's own title is the row with an empty menu number. When this or the server lookup
    // yields nothing, its line is left out.
    const std::string host = lookup(connection, "SELECT `标题` FROM host_titles WHERE `菜单编号`=''").value_or("");
    const std::string server = lookup(connection, "SELECT CONCAT(VERSION(), '，数据库 ', DATABASE())").value_or("");
    if (!host.empty()) about += "\n\n宿主：" + host + "（oa-host 参考宿主）";
    if (!server.empty()) about += "\n数据库服务器：" + server;
  }
  about += "\n\n投票管理：发起、编辑和删除投票，投票，查看计票。";
  toolkit::messageBox(about, "关于" + heading, toolkit::mb::kOk | toolkit::mb::kIconInformation);
}
