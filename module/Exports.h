// The module's six exports, declared once with their GBK names. Only these six stand in the
// library's export table.
#pragma once

#include <cstdint>

#include "host/Boundary.h"

// On Windows the module's .def names the exports (dllexport as well would double them).
#if defined(_WIN32)
#define VOTE_VISIBLE
#else
#define VOTE_VISIBLE __attribute__((visibility("default")))
#endif
#define VOTE_EXPORT(ret, name, ...) extern "C" VOTE_VISIBLE ret VOTE_STDCALL name(__VA_ARGS__) VOTE_SYMBOL(name)

VOTE_EXPORT(void, 外部接口_投票管理, VoteHandle 参数_MySql句柄, const char* 参数_员工编号, const char* 参数_菜单编号);
VOTE_EXPORT(void, 外部接口_最新投票, VoteHandle 参数_MySql句柄, const char* 参数_员工编号, const char* 参数_菜单编号,
            std::int32_t id);
VOTE_EXPORT(void, 外部接口_刷新最新投票, VoteHandle 参数_MY句柄, const char* 参数_员工编号, VoteHandle 参数_投票超句柄);
VOTE_EXPORT(void, 外部接口_调用dll, VoteHandle mysql, const char* employee, const char* menu, const char* function,
            VoteHandle argumentBlock, std::int32_t argumentCount);
VOTE_EXPORT(const char*, 系统接口_取版本信息, void);
VOTE_EXPORT(const char*, 系统接口_取接口信息, void);
