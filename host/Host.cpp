/*
 * Wraps each host import in a function of the same name that speaks UTF-8. An argument text goes
 * through a temporary Gb, whose GB18030 bytes back the pointer the host reads; a text result goes
 * through fromHost and comes back as an owned string, while handles and numbers pass unchanged.
 * The leading :: on a call is essential: inside namespace host the plain name finds the wrapper
 * itself, which would then call itself without end. No state is kept between calls, and failure
 * values such as "{wrong}" are handed on for the caller to test.
 */
#include "host/Host.h"

#include <string>

#include "host/Imports.h"
#include "text/Text.h"

namespace host {

namespace {

// Keeps a GB18030 copy of an argument alive for the duration of one call.
struct Gb {
  // The bytes are owned here, so the pointer from c_str() lasts as long as the Gb. Used as a
  // temporary in an argument list, that is until the end of the whole statement, after the host
  // has returned. Storing the pointer in a variable first would leave it dangling. An empty text
  // still gives a pointer to a terminating NUL, not a null pointer.
  explicit Gb(std::string_view utf8) : bytes(text::toGb18030(utf8)) {}
  const char* c_str() const { return bytes.c_str(); }
  std::string bytes;
};

std::string fromHost(const char* result) { return text::fromGb18030(result); }

}  // namespace

void 外部接口_错误报告(std::string_view location, std::string_view employee, std::string_view version) {
  ::外部接口_错误报告(Gb(location).c_str(), Gb(employee).c_str(), Gb(version).c_str());
}

// fromHost runs before the Gb temporaries die, because all of it is one full expression. The order
// matters should a result point into one of the argument texts.
std::string 外部接口_取权限(Handle mysql, std::string_view employee, std::string_view menu) {
  return fromHost(::外部接口_取权限(mysql, Gb(employee).c_str(), Gb(menu).c_str()));
}

std::string 外部接口_取主标题(Handle mysql) { return fromHost(::外部接口_取主标题(mysql)); }

std::string 外部接口_取副标题(Handle mysql, std::string_view menu) {
  return fromHost(::外部接口_取副标题(mysql, Gb(menu).c_str()));
}

// The result is a handle, not a text, so it goes back unconverted and the caller must check that
// it is above 0.
Handle 外部接口_多项查询(Handle mysql, std::string_view sql) { return ::外部接口_多项查询(mysql, Gb(sql).c_str()); }

std::string 外部接口_单项查询(Handle mysql, std::string_view sql, std::string_view column) {
  return fromHost(::外部接口_单项查询(mysql, Gb(sql).c_str(), Gb(column).c_str()));
}

std::int32_t 外部接口_执行语句(Handle mysql, std::string_view sql) {
  return ::外部接口_执行语句(mysql, Gb(sql).c_str());
}

std::string 外部接口_取服务器时间(Handle mysql) { return fromHost(::外部接口_取服务器时间(mysql)); }

// Skips the conversion and the assignment when the host's answer is byte for byte what time
// already holds. With time at "2007-03-19 10:00:00" and the same answer, it returns false and
// leaves time alone; one second later the bytes differ, so time is replaced and the result is
// true.
bool serverTimeInto(Handle mysql, std::string& time) {
  const char* answer = ::外部接口_取服务器时间(mysql);
  // ASCII bytes are the same text in both encodings; anything else is converted again.
  const std::string_view bytes = answer == nullptr ? std::string_view() : std::string_view(answer);
  // The answer is GB18030 and time is UTF-8, so equal bytes prove equal text only when they are
  // ASCII. A non-ASCII answer is therefore converted each time and reported as new, even if the
  // text did not change.
  if (bytes == time && text::isAscii(bytes)) return false;
  time = fromHost(answer);
  return true;
}

std::string 外部接口_取格式时间(double dateTime, std::int32_t format) {
  return fromHost(::外部接口_取格式时间(dateTime, format));
}

std::string 外部接口_取登陆用户(Handle mysql, std::string_view employee) {
  return fromHost(::外部接口_取登陆用户(mysql, Gb(employee).c_str()));
}

// When extra is left out, its default is an empty view, which reaches the host as an empty text
// rather than a null pointer.
std::int32_t 外部接口_信息框(Handle mysql, std::string_view code, std::string_view extra) {
  return ::外部接口_信息框(mysql, Gb(code).c_str(), Gb(extra).c_str());
}

std::string 外部接口_取配置(Handle mysql, std::string_view key, std::string_view section) {
  return fromHost(::外部接口_取配置(mysql, Gb(key).c_str(), Gb(section).c_str()));
}

// The caller chooses only selection, employee, title and departments; the other arguments are
// fixed here. The literals "" and "bm" need no Gb, since ASCII has the same bytes in GB18030. The
// flag departments travels as 1 or 0 in the last place.
std::string 外部接口_添加人员(Handle mysql, std::string_view selection, std::string_view employee,
                              std::string_view title, bool departments) {
  return fromHost(::外部接口_添加人员(mysql, Gb(selection).c_str(), "", "", Gb(employee).c_str(), 1, 0,
                                      Gb(title).c_str(), "bm", departments ? 1 : 0));
}

// All the conversions finish before the host is entered, so if one of them throws, no notice has
// been sent.
void 外部接口_通知(Handle mysql, std::string_view sender, std::string_view recipients, std::string_view title,
                   std::string_view content, std::string_view module, std::string_view menu, std::int32_t ballotId) {
  ::外部接口_通知(mysql, Gb(sender).c_str(), Gb(recipients).c_str(), Gb(title).c_str(), Gb(content).c_str(),
                  Gb(module).c_str(), Gb(menu).c_str(), ballotId);
}

void 外部接口_关于(Handle mysql, std::string_view caption, std::string_view version) {
  ::外部接口_关于(mysql, Gb(caption).c_str(), Gb(version).c_str());
}

void 外部接口_帮助(Handle mysql, std::string_view employee, std::string_view menu, std::string_view module) {
  ::外部接口_帮助(mysql, Gb(employee).c_str(), Gb(menu).c_str(), Gb(module).c_str());
}

std::int32_t 外部接口_取默认方案编号(Handle mysql, std::string_view key, std::string_view employee) {
  return ::外部接口_取默认方案编号(mysql, Gb(key).c_str(), Gb(employee).c_str());
}

void 外部接口_刷新超表(Handle mysql, Handle table, std::int32_t scheme, std::string_view sql, std::int32_t flag1,
                       std::int32_t flag2, std::string_view employee) {
  ::外部接口_刷新超表(mysql, table, scheme, Gb(sql).c_str(), flag1, flag2, Gb(employee).c_str());
}

void 外部接口_调整窗口_初始化(Handle window, std::string_view splitter, std::string_view panes,
                              std::string_view buttons) {
  ::外部接口_调整窗口_初始化(window, Gb(splitter).c_str(), Gb(panes).c_str(), Gb(buttons).c_str());
}

void 外部接口_调整窗口_执行分割条(Handle window, std::int32_t mode, std::int32_t position) {
  ::外部接口_调整窗口_执行分割条(window, mode, position);
}

void 外部接口_调整窗口_执行(Handle window, std::int32_t buttonSet, std::int32_t action) {
  ::外部接口_调整窗口_执行(window, buttonSet, action);
}

}  // namespace host
