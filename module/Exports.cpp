// The six entry points: copy the arguments, update the call context, run one routine.
#include "module/Exports.h"

#include <cstring>
#include <string>
#include <vector>

#include "host/Host.h"
#include "module/ManagerWindow.h"
#include "module/ModuleTexts.h"
#include "text/Text.h"
#include "toolkit/Application.h"
#include "toolkit/MessageBox.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/manager/BallotList.h"

namespace vote {

namespace {

void storeCaller(VoteHandle mysql, const char* employee, const char* menu) {
  CallContext& context = callContext();
  context.mysql = mysql;
  context.employee = text::fromGb18030(employee);
  context.menu = text::fromGb18030(menu);
}

// Asks the host for the permission text; false (after the module's own box) when refused.
bool passPermissionGate() {
  CallContext& context = callContext();
  context.permission = host::外部接口_取权限(context.mysql, context.employee, context.menu);
  if (context.permission != host::kWrong) return true;
  toolkit::messageBox(std::string(kNoRightText), std::string(kNoRightTitle),
                      toolkit::mb::kIconInformation | toolkit::mb::kOk);
  return false;
}

// The packed argument texts of 外部接口_调用dll: count NUL-terminated GB18030 texts back to
// back, read as UTF-8. A null block holds no texts, whatever the count says.
std::vector<std::string> readArgumentBlock(VoteHandle block, std::int32_t count) {
  std::vector<std::string> texts;
  if (block == 0) return texts;
  const char* at = reinterpret_cast<const char*>(block);
  for (std::int32_t i = 0; i < count; ++i) {
    const std::size_t length = std::strlen(at);
    texts.push_back(text::fromGb18030(std::string_view(at, length)));
    at += length + 1;
  }
  return texts;
}

// Runs one export's work; whatever it throws (memory running out, say) ends the call here,
// because an exception must never reach the host.
template <class Work>
void atEdge(Work&& work) noexcept {
  try {
    work();
  } catch (...) {
  }
}

}  // namespace

}  // namespace vote

using namespace vote;

void 外部接口_投票管理(VoteHandle 参数_MySql句柄, const char* 参数_员工编号, const char* 参数_菜单编号) {
  atEdge([&] {
    toolkit::ApplicationScope application;
    reportLocation(kLocationOpenManagement);
    storeCaller(参数_MySql句柄, 参数_员工编号, 参数_菜单编号);
    if (!passPermissionGate()) return;
    reportLocation(kLocationOpenManagement);
    if (!holdsRight(kRightManage)) return;
    openManagerWindow();
  });
}

void 外部接口_最新投票(VoteHandle 参数_MySql句柄, const char* 参数_员工编号, const char* 参数_菜单编号,
                       std::int32_t id) {
  atEdge([&] {
    toolkit::ApplicationScope application;
    storeCaller(参数_MySql句柄, 参数_员工编号, 参数_菜单编号);
    callContext().latestBallotId = id;
    callContext().editorMode = kModeRefresh;
    if (!passPermissionGate()) return;
    openManagerWindow();
  });
}

void 外部接口_刷新最新投票(VoteHandle 参数_MY句柄, const char* 参数_员工编号, VoteHandle 参数_投票超句柄) {
  atEdge(
      [&] { vote::manager::refreshLatestVoteTable(参数_MY句柄, text::fromGb18030(参数_员工编号), 参数_投票超句柄); });
}

void 外部接口_调用dll(VoteHandle mysql, const char* employee, const char* menu, const char* function,
                      VoteHandle argumentBlock, std::int32_t argumentCount) {
  atEdge([&] {
    const std::vector<std::string> arguments = readArgumentBlock(argumentBlock, argumentCount);
    const std::string name = function == nullptr ? std::string() : std::string(function);
    if (name == GBK_NAME_外部接口_投票管理) {
      外部接口_投票管理(mysql, employee, menu);
    } else if (name == GBK_NAME_外部接口_最新投票) {
      if (!arguments.empty()) 外部接口_最新投票(mysql, employee, menu, text::toInteger(arguments.front()));
    } else if (name == GBK_NAME_外部接口_刷新最新投票) {
      if (!arguments.empty()) 外部接口_刷新最新投票(mysql, employee, text::toInteger(arguments.front()));
    }
  });
}

// When the text cannot be made, the host gets the text kept from before (empty at first).
const char* 系统接口_取版本信息() {
  atEdge([] { callContext().versionTextResult = text::toGb18030(versionText()); });
  return callContext().versionTextResult.c_str();
}

const char* 系统接口_取接口信息() {
  atEdge([] { callContext().interfaceTextResult = text::toGb18030(interfaceText()); });
  return callContext().interfaceTextResult.c_str();
}
