// svc_about: the host's about box for a module.
#include <string>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

using namespace oahost;

void 外部接口_关于(VoteHandle mysql, const char* caption, const char* version) {
  std::string heading = utf8(caption), release = utf8(version);
  testing::record("外部接口_关于", {decimal(mysql), heading, release});
  toolkit::ApplicationScope application;
  toolkit::messageBox(heading + "\n版本：" + release, "关于",
                      toolkit::mb::kOk | toolkit::mb::kIconInformation);
}
