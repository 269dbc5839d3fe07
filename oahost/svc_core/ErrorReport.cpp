// svc_core: the error context, kept in the journal and as the last report, and the host's
// failure reports that name it.
#include <mutex>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/svc_core/FailureReport.h"
#include "oahost/testing/Testing.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"

using namespace oahost;

namespace {

// Only the newest report is kept, and last is read and written under mutex.
struct Context {
  std::mutex mutex;
  ErrorContext last;
};

Context& context() {
  static Context instance;
  return instance;
}

}  // namespace

// Conversion and journaling come before the lock, so the lock covers just the replacement of the
// last report.
void 外部接口_错误报告(const char* location, const char* employee, const char* version) {
  ErrorContext reported{utf8(location), utf8(employee), utf8(version)};
  testing::record("外部接口_错误报告", {reported.location, reported.employee, reported.version});
  std::lock_guard lock(context().mutex);
  context().last = std::move(reported);
}

namespace oahost {

ErrorContext lastErrorContext() {
  std::lock_guard lock(context().mutex);
  return context().last;
}

// Works on a copy of the context, so the lock is free while the box is open and other threads can
// report meanwhile. The place named is the one reported last; its line is left out when that
// report's location is empty or none was made.
void reportFailure(const std::string& what, const std::string& reason) {
  ErrorContext where = lastErrorContext();
  std::string message = what;
  if (!reason.empty()) message += "\n原因：" + reason;
  if (!where.location.empty())
    message += "\n调用位置：" + where.location + "（" + where.employee + "，" + where.version + "）";
  toolkit::ApplicationScope application;
  toolkit::messageBox(message, "系统错误", toolkit::mb::kOk | toolkit::mb::kIconError);
}

}  // namespace oahost
