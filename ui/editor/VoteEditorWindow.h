// The modal window in which a ballot is initiated or the ballot selected in the manager's list
// is edited: recipients, title, content, options, settings and dates.
#pragma once

#include "toolkit/Controls.h"
#include "ui/editor/EditorForm.h"

namespace vote {

// Takes the three images of an image button out of the skin's button image group.
void SetButtonImages(toolkit::ImageButton& button, int first, int second, int third);

class VoteEditorWindow {
 public:
  // managerList: the manager window's ballot list, whose selected entry edit mode loads.
  explicit VoteEditorWindow(const toolkit::ListView& managerList);
  VoteEditorWindow(const VoteEditorWindow&) = delete;
  VoteEditorWindow& operator=(const VoteEditorWindow&) = delete;

  // Runs the set-up, shows the window and returns when it has been closed or destroyed.
  void showModal();
  toolkit::Window& window() { return window_; }

 private:
  void on_VoteEditorWindow_created();
  void on_超级按钮_添加部门_clicked();
  void on_超级按钮_添加职工_clicked();
  void on_添加超级按钮_clicked();
  void on_删除超级按钮_clicked();
  void on_发表超级按钮_clicked();
  void on_编辑超级按钮_clicked();

  // Steps of the set-up.
  void applyColours();
  void applyButtonImages();
  void setUpGridHeader();
  void setUpNewBallot();
  // False when the window was destroyed because the ballot could not be loaded.
  bool loadEditedBallot();
  bool loadDepartments();
  bool loadEmployees(const std::string& staffList);
  bool loadOptions(std::int32_t ballotId);

  bool editing() const;

  toolkit::Window window_;
  toolkit::TransparentLabel& 透明标签4;
  toolkit::EditBox& 编辑框_接收部门;
  toolkit::ImageButton& 超级按钮_添加部门;
  toolkit::TransparentLabel& 透明标签5;
  toolkit::EditBox& 编辑框_接收职工;
  toolkit::ImageButton& 超级按钮_添加职工;
  toolkit::TransparentLabel& 透明标签1;
  toolkit::EditBox& 投票标题编辑框;
  toolkit::TransparentLabel& 透明标签2;
  toolkit::EditBox& 投票内容编辑框;
  toolkit::ImageButton& 编辑超级按钮;
  toolkit::ImageButton& 发表超级按钮;
  toolkit::TransparentLabel& 透明标签3;
  toolkit::Grid& 选项高级表格;
  toolkit::GroupBox& 分组框2;
  toolkit::RadioButton& 记名单选框;
  toolkit::RadioButton& 不记名单选框;
  toolkit::GroupBox& 分组框1;
  toolkit::RadioButton& 单选框;
  toolkit::RadioButton& 多选框;
  toolkit::GroupBox& 分组框3;
  toolkit::RadioButton& 不重复单选框;
  toolkit::RadioButton& 重复单选框;
  toolkit::TransparentLabel& 透明标签6;
  toolkit::DateBox& 起始日期框;
  toolkit::TransparentLabel& 透明标签7;
  toolkit::DateBox& 结束日期框;
  toolkit::ImageButton& 添加超级按钮;
  toolkit::ImageButton& 删除超级按钮;
  editor::EditorForm form_;
};

}  // namespace vote
