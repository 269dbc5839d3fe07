// The ballots that concern an employee, as the host's latest-vote table shows them: no window
// of the module's own is involved.
#include "host/Host.h"
#include "store/Columns.h"
#include "store/Statements.h"
#include "ui/manager/BallotList.h"

namespace vote::manager {

std::string departmentOf(VoteHandle mysql, const std::string& employee) {
  return host::外部接口_单项查询(mysql, store::departmentOfEmployee(employee), store::column::所属部门);
}

void refreshLatestVoteTable(VoteHandle mysql, const std::string& employee, VoteHandle table) {
  const std::string department = departmentOf(mysql, employee);
  const std::int32_t scheme = host::外部接口_取默认方案编号(mysql, "001_007", employee);
  host::外部接口_刷新超表(mysql, table, scheme, store::latestVoteSelection(employee, department), 1, 1, employee);
}

}  // namespace vote::manager
