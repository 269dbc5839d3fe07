#include "tests/support/HostSession.h"

#include "oahost/testing/Testing.h"
#include "text/Text.h"

namespace vote::testing {

namespace {

std::string quote(const std::string& value) { return "'" + text::replaceAll(text::replaceAll(value, "\\", "\\\\"), "'", "''") + "'"; }

}  // namespace

HostSession::HostSession() { oahost::testing::reset(); }

HostSession::~HostSession() { oahost::testing::reset(); }

void HostSession::grant(const std::string& employee, const std::string& menu, const std::string& rights) {
  db_.exec("REPLACE INTO host_rights (`员工编号`,`菜单编号`,`权限`) VALUES (" + quote(employee) + "," + quote(menu) +
           "," + quote(rights) + ")");
}

void HostSession::employee(const std::string& number, const std::string& name, const std::string& department) {
  db_.exec("INSERT INTO personnel_file (`员工编号`,`姓名`,`所属部门`) VALUES (" + quote(number) + "," + quote(name) +
           "," + quote(department) + ")");
}

void HostSession::titles(const std::string& mainTitle, const std::string& menu, const std::string& subtitle) {
  db_.exec("REPLACE INTO host_titles (`菜单编号`,`标题`) VALUES ('', " + quote(mainTitle) + "), (" + quote(menu) +
           "," + quote(subtitle) + ")");
}

void HostSession::configure(const std::string& section, const std::string& key, const std::string& value) {
  db_.exec("REPLACE INTO host_config (`节`,`键`,`值`) VALUES (" + quote(section) + "," + quote(key) + "," +
           quote(value) + ")");
}

const char* HostSession::gb(const std::string& utf8) {
  texts_.push_back(text::toGb18030(utf8));
  return texts_.back().c_str();
}

std::vector<std::string> reportedLocations() {
  std::vector<std::string> codes;
  for (const auto& call : oahost::testing::journalOf("外部接口_错误报告")) codes.push_back(call.arguments.at(0));
  return codes;
}

std::vector<std::string> sentSql(const std::string& function) {
  std::vector<std::string> sql;
  for (const auto& call : oahost::testing::journalOf(function)) sql.push_back(call.arguments.at(1));
  return sql;
}

}  // namespace vote::testing
