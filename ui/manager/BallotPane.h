// The right pane of the manager window as the ballot details and the vote command see it.
#pragma once

#include "toolkit/Controls.h"

namespace vote::manager {

struct BallotPane {
  toolkit::ListView& 超级列表框_标题;
  toolkit::Grid& 选项高级表格;
  toolkit::EditBox& 投票内容编辑框;
  toolkit::TransparentLabel& 投票发起人透明标签;
  toolkit::TransparentLabel& 投票方式透明标签;
  toolkit::TransparentLabel& 可否重复投票透明标签;
  toolkit::TransparentLabel& 是否记名透明标签;
  toolkit::TransparentLabel& 起始时间透明标签;
  toolkit::TransparentLabel& 结束时间透明标签;

  // The ballot id of the selected list entry; 0 when nothing is selected.
  std::int32_t selectedBallotId() const { return 超级列表框_标题.entryValue(超级列表框_标题.selectedIndex()); }
};

}  // namespace vote::manager
