// The module's proxy to the host's libraries: one function per import, taking and returning
// UTF-8 and converting to and from GB18030 at the call. Each comment gives the value the
// module tests for failure; every other result is used as it comes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "host/Boundary.h"

namespace host {

using Handle = VoteHandle;

// The failure text of the permission and single-value services.
inline constexpr std::string_view kWrong = "{wrong}";

// svc_core: names the routine about to call the host. Result ignored.
void 外部接口_错误报告(std::string_view location, std::string_view employee, std::string_view version);

// svc_shared
std::string 外部接口_取权限(Handle mysql, std::string_view employee, std::string_view menu);  // "{wrong}"
std::string 外部接口_取主标题(Handle mysql);
std::string 外部接口_取副标题(Handle mysql, std::string_view menu);
Handle 外部接口_多项查询(Handle mysql, std::string_view sql);                                // usable only when > 0
std::string 外部接口_单项查询(Handle mysql, std::string_view sql, std::string_view column);  // "{wrong}"
std::int32_t 外部接口_执行语句(Handle mysql, std::string_view sql);                          // 0 means failure
std::string 外部接口_取服务器时间(Handle mysql);
// 外部接口_取服务器时间 with its answer put into time; false when time held that answer already,
// so a caller asking once per row reads a new text only when the second has changed.
bool serverTimeInto(Handle mysql, std::string& time);
std::string 外部接口_取格式时间(double dateTime, std::int32_t format);
std::string 外部接口_取登陆用户(Handle mysql, std::string_view employee);
std::int32_t 外部接口_信息框(Handle mysql, std::string_view code, std::string_view extra = {});  // 6: declined

// svc_misc
std::string 外部接口_取配置(Handle mysql, std::string_view key, std::string_view section);
std::string 外部接口_添加人员(Handle mysql, std::string_view selection, std::string_view employee,
                              std::string_view title, bool departments);

// svc_notify
void 外部接口_通知(Handle mysql, std::string_view sender, std::string_view recipients, std::string_view title,
                   std::string_view content, std::string_view module, std::string_view menu, std::int32_t ballotId);

// svc_about, svc_help
void 外部接口_关于(Handle mysql, std::string_view caption, std::string_view version);
void 外部接口_帮助(Handle mysql, std::string_view employee, std::string_view menu, std::string_view module);

// svc_scheme
std::int32_t 外部接口_取默认方案编号(Handle mysql, std::string_view key, std::string_view employee);
void 外部接口_刷新超表(Handle mysql, Handle table, std::int32_t scheme, std::string_view sql, std::int32_t flag1,
                       std::int32_t flag2, std::string_view employee);

// svc_layout (results ignored)
void 外部接口_调整窗口_初始化(Handle window, std::string_view splitter, std::string_view panes,
                              std::string_view buttons);
void 外部接口_调整窗口_执行分割条(Handle window, std::int32_t mode, std::int32_t position);
void 外部接口_调整窗口_执行(Handle window, std::int32_t buttonSet, std::int32_t action);

}  // namespace host
