// The host's own failure reports. svc_core keeps the error context that modules report before
// they call the host, and a host library that fails shows what failed and names that routine.
#pragma once

#include <string>

namespace oahost {

// The last 外部接口_错误报告 of this process; empty texts before the first one.
struct ErrorContext {
  std::string location;
  std::string employee;
  std::string version;
};
ErrorContext lastErrorContext();

// Shows the host's failure report (an error box): what failed, why, and the reported routine.
void reportFailure(const std::string& what, const std::string& reason);

}  // namespace oahost
