/*
 * Turns the editor's controls into the values a ballot is stored with, and runs the date and title
 * checks that come before a write. Nothing is kept between calls, so a later call sees later
 * input. The checks stop at the first failure, so one message appears at a time.
 */
#include "ui/editor/EditorForm.h"

#include "host/Host.h"
#include "text/DateTime.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/editor/EditorConstants.h"

namespace vote::editor {

namespace {

std::string radioValue(const toolkit::RadioButton& first, std::string_view firstValue,
                       const toolkit::RadioButton& second, std::string_view secondValue) {
  // The first button wins should both be checked.
  if (first.isChecked()) return std::string(firstValue);
  if (second.isChecked()) return std::string(secondValue);
  return {};
}

}  // namespace

std::string EditorForm::choiceType() const { return radioValue(单选框, kSingle, 多选框, kMultiple); }
std::string EditorForm::namedFlag() const { return radioValue(记名单选框, kNamed, 不记名单选框, kAnonymous); }
std::string EditorForm::repeatFlag() const { return radioValue(不重复单选框, kOnce, 重复单选框, kRepeated); }

std::string EditorForm::startTimeText() const { return host::外部接口_取格式时间(起始日期框.value(), kTimeFormat); }
std::string EditorForm::endTimeText() const { return host::外部接口_取格式时间(结束日期框.value(), kTimeFormat); }

std::int32_t EditorForm::editedBallotId() const { return 超级列表框_标题.entryValue(超级列表框_标题.selectedIndex()); }

bool datesAndTitleAccepted(EditorForm& form) {
  const VoteHandle mysql = callContext().mysql;
  // Dates are compared without the time of day, and today is the server's date, not this
  // machine's.
  const text::OleDate serverDate = text::datePart(text::toDateTime(host::外部接口_取服务器时间(mysql)));
  const text::OleDate start = text::datePart(form.起始日期框.value());
  const text::OleDate end = text::datePart(form.结束日期框.value());
  // Start on the 10th and end on the 9th gives -1 and is refused; the same day gives 0 and passes.
  if (text::daysBetween(start, end) < -kTolerance) {
    host::外部接口_信息框(mysql, kMessageEndBeforeStart);
    return false;
  }
  if (text::daysBetween(serverDate, end) < -kTolerance) {
    host::外部接口_信息框(mysql, kMessageEndBeforeToday);
    return false;
  }
  if (form.投票标题编辑框.text().empty()) {
    host::外部接口_信息框(mysql, kMessageNoTitle);
    form.投票标题编辑框.setFocus();
    return false;
  }
  return true;
}

}  // namespace vote::editor
