#include "module/CallContext.h"

#include "host/Host.h"
#include "module/Constants.h"
#include "text/Text.h"

namespace vote {

namespace {

CallContext context;

// The start-up routine: the one thing the module does when it is loaded. Unloading destroys
// the context, which releases every module-wide text and list.
struct StartUp {
  StartUp() { reportLocation(kLocationStartUp); }
} const startUp;

}  // namespace

CallContext& callContext() { return context; }

bool holdsRight(std::string_view right) { return text::contains(context.permission, right); }

void reportLocation(std::string_view location) {
  host::外部接口_错误报告(location, context.employee, kModuleVersion);
}

}  // namespace vote
