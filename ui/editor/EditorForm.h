// The editor's controls as its commands see them, and the checks publishing and saving share.
#pragma once

#include <string>

#include "toolkit/Controls.h"

namespace vote::editor {

struct EditorForm {
  toolkit::EditBox& 编辑框_接收部门;
  toolkit::EditBox& 编辑框_接收职工;
  toolkit::EditBox& 投票标题编辑框;
  toolkit::EditBox& 投票内容编辑框;
  toolkit::Grid& 选项高级表格;
  toolkit::RadioButton& 记名单选框;
  toolkit::RadioButton& 不记名单选框;
  toolkit::RadioButton& 单选框;
  toolkit::RadioButton& 多选框;
  toolkit::RadioButton& 不重复单选框;
  toolkit::RadioButton& 重复单选框;
  toolkit::DateBox& 起始日期框;
  toolkit::DateBox& 结束日期框;
  // The manager's ballot list: its selected entry is the ballot being edited.
  const toolkit::ListView& 超级列表框_标题;

  // The stored settings as the radio buttons give them; empty when neither of a pair is set.
  std::string choiceType() const;
  std::string namedFlag() const;
  std::string repeatFlag() const;
  // The date boxes in the host's time format.
  std::string startTimeText() const;
  std::string endTimeText() const;
  // The ballot id of the manager list's selected entry, read anew at each call.
  std::int32_t editedBallotId() const;
};

// The checks that come first when publishing and saving, each with its host message: the end
// date not before the start date nor before the server's date, and a title. The focus goes to
// the title box when it is empty.
bool datesAndTitleAccepted(EditorForm& form);

}  // namespace vote::editor
