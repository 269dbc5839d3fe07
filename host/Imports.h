// The host functions, declared once with their GBK names. The module imports them; the
// reference host's libraries define them. Texts are NUL-terminated GB18030; a null pointer is
// the empty text; a text result stays the host's.
#pragma once

#include <cstdint>

#include "host/Boundary.h"

#define VOTE_IMPORT(ret, name, ...) extern "C" ret VOTE_STDCALL name(__VA_ARGS__) VOTE_SYMBOL(name)

// svc_core
VOTE_IMPORT(void, 外部接口_错误报告, const char* location, const char* employee, const char* version);

// svc_shared
VOTE_IMPORT(const char*, 外部接口_取权限, VoteHandle mysql, const char* employee, const char* menu);
VOTE_IMPORT(const char*, 外部接口_取主标题, VoteHandle mysql);
VOTE_IMPORT(const char*, 外部接口_取副标题, VoteHandle mysql, const char* menu);
VOTE_IMPORT(VoteHandle, 外部接口_多项查询, VoteHandle mysql, const char* sql);
VOTE_IMPORT(const char*, 外部接口_单项查询, VoteHandle mysql, const char* sql, const char* column);
VOTE_IMPORT(std::int32_t, 外部接口_执行语句, VoteHandle mysql, const char* sql);
VOTE_IMPORT(const char*, 外部接口_取服务器时间, VoteHandle mysql);
VOTE_IMPORT(const char*, 外部接口_取格式时间, double dateTime, std::int32_t format);
VOTE_IMPORT(const char*, 外部接口_取登陆用户, VoteHandle mysql, const char* employee);
VOTE_IMPORT(std::int32_t, 外部接口_信息框, VoteHandle mysql, const char* code, const char* extra);

// svc_misc
VOTE_IMPORT(const char*, 外部接口_取配置, VoteHandle mysql, const char* key, const char* section);
VOTE_IMPORT(const char*, 外部接口_添加人员, VoteHandle mysql, const char* selection, const char* empty1,
            const char* empty2, const char* employee, std::int32_t one, std::int32_t zero, const char* title,
            const char* bm, std::int32_t departments);

// svc_notify
VOTE_IMPORT(void, 外部接口_通知, VoteHandle mysql, const char* sender, const char* recipients, const char* title,
            const char* content, const char* module, const char* menu, std::int32_t ballotId);

// svc_about, svc_help
VOTE_IMPORT(void, 外部接口_关于, VoteHandle mysql, const char* caption, const char* version);
VOTE_IMPORT(void, 外部接口_帮助, VoteHandle mysql, const char* employee, const char* menu, const char* module);

// svc_scheme
VOTE_IMPORT(std::int32_t, 外部接口_取默认方案编号, VoteHandle mysql, const char* key, const char* employee);
VOTE_IMPORT(void, 外部接口_刷新超表, VoteHandle mysql, VoteHandle table, std::int32_t scheme, const char* sql,
            std::int32_t flag1, std::int32_t flag2, const char* employee);

// svc_layout: the first argument is the window handle of the managed window.
VOTE_IMPORT(void, 外部接口_调整窗口_初始化, VoteHandle window, const char* splitter, const char* panes,
            const char* buttons);
VOTE_IMPORT(void, 外部接口_调整窗口_执行分割条, VoteHandle window, std::int32_t mode, std::int32_t position);
VOTE_IMPORT(void, 外部接口_调整窗口_执行, VoteHandle window, std::int32_t buttonSet, std::int32_t action);

// svc_skin: paths of image and image-group files, and Windows RGB colours.
VOTE_IMPORT(const char*, 外部接口_界面色_取最小化正常图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最小化点燃图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最小化按下图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最小化禁止图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最大化正常图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最大化点燃图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最大化按下图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取最大化禁止图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取恢复正常图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取恢复点燃图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取恢复按下图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取恢复禁止图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取工具条图片组, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取子窗口图片, void);
VOTE_IMPORT(const char*, 外部接口_界面色_取超级按钮图片组, void);
VOTE_IMPORT(std::int32_t, 外部接口_界面色_取背景颜色, void);
VOTE_IMPORT(std::int32_t, 外部接口_界面色_取边框颜色, void);
