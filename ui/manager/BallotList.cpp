/*
 * Fills the manager's list with the ballots visible to the current employee and marks each as open
 * or closed by comparing its closing date with the server's date. The employee's department is
 * looked up first because the ballot query needs it. Each entry carries its ballot id as its
 * value, which is how the details pane finds the ballot later.
 */
#include "ui/manager/BallotList.h"

#include <string>
#include <utility>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "toolkit/ListView.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

using namespace manager;

constexpr int kStatusColumn = 1;
// Made once: every listed row gets one of them.
const std::string kOpenText = "有效", kClosedText = "无效";

}  // namespace

bool ballotIsOpen(text::OleDate serverTime, text::OleDate closingTime) {
  // Without the server's date nobody can tell the ballot is still open.
  if (serverTime == text::kNoDate) return false;
  // Both times are cut to their dates first. Closing on 10 May at 08:00 and asked on 10 May at
  // 17:00, the difference is 0 days and the ballot is open; on 11 May it is 1 and the ballot is
  // closed.
  return !(text::daysBetween(text::datePart(closingTime), text::datePart(serverTime)) > kTolerance);
}

void loadBallotList(toolkit::ListView& list) {
  const CallContext& context = callContext();
  // Cleared ahead of the query, so a failed query leaves an empty list, not an outdated one.
  list.clear();
  const std::string department = departmentOf(context.mysql, context.employee);
  store::RecordSet ballots(
      host::外部接口_多项查询(context.mysql, store::ballotsVisibleToEmployee(context.employee, department)));
  reportLocation(kLocationCreated);
  if (!ballots.usable()) return;

  const bool refresh = context.editorMode == kModeRefresh;
  // -1 means the latest ballot has not been met among the listed rows.
  int latest = -1;
  // The server's time is asked once per row; the same answer is read into a date only once.
  std::string serverTime;
  text::OleDate serverDate = text::toDateTime(serverTime);
  const int titleAt = ballots.columnAt(store::column::投票名称), idAt = ballots.columnAt(store::column::id),
            closingAt = ballots.columnAt(store::column::结束时间);
  const std::int32_t rows = ballots.rowCount();
  list.reserveEntries(rows);
  // The record cursor moves in the loop header, so a row skipped by continue still advances it
  // together with the counter.
  for (std::int32_t row = 0; row < rows; ++row, ballots.next()) {
    std::string title = ballots.textAt(titleAt);
    const std::int32_t id = ballots.integerAt(idAt);
    const text::OleDate closing = ballots.dateTimeAt(closingAt);
    if (text::trimmedView(title).empty()) continue;
    const int entry = list.addEntry(std::move(title));
    list.setEntryValue(entry, id);
    if (refresh && id == context.latestBallotId) latest = entry;
    // When the call answers false, the date read for an earlier row stays in use.
    if (host::serverTimeInto(context.mysql, serverTime)) serverDate = text::toDateTime(serverTime);
    const bool open = ballotIsOpen(serverDate, closing);
    list.setEntryText(entry, kStatusColumn, open ? kOpenText : kClosedText);
  }
  ballots.release();

  if (refresh && list.entryCount() > 0) {
    // Falls back to the first entry when the latest ballot is not listed, for instance because its
    // title is blank.
    const int entry = latest >= 0 ? latest : 0;
    list.select(entry);
    list.ensureVisible(entry);
  }
}

}  // namespace vote::manager
