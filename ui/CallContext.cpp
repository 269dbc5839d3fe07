#include "ui/CallContext.h"

#include "host/Host.h"
#include "text/Text.h"
#include "ui/Constants.h"

namespace vote {

// Built on first use, so that the module's start-up routine in another file finds it ready.
CallContext& callContext() {
  static CallContext context;
  return context;
}

bool holdsRight(std::string_view right) { return text::contains(callContext().permission, right); }

void reportLocation(std::string_view location) {
  host::外部接口_错误报告(location, callContext().employee, kModuleVersion);
}

bool executeOrShow(std::string_view statement, std::string_view failureMessage) {
  const VoteHandle mysql = callContext().mysql;
  if (host::外部接口_执行语句(mysql, statement) != 0) return true;
  host::外部接口_信息框(mysql, failureMessage);
  return false;
}

}  // namespace vote
