// svc_core: the error context. The host only keeps the report in its journal.
#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"

using namespace oahost;

void 外部接口_错误报告(const char* location, const char* employee, const char* version) {
  testing::record("外部接口_错误报告", {utf8(location), utf8(employee), utf8(version)});
}
