// The module's main window: the ballot list on the left, the selected ballot's details and
// options on the right, every command on the tool bar.
#pragma once

#include "toolkit/Controls.h"
#include "ui/manager/BallotPane.h"
#include "ui/manager/ManagerChrome.h"
#include "ui/manager/ManagerLayout.h"

namespace vote {

class VoteManagerWindow {
 public:
  VoteManagerWindow();
  VoteManagerWindow(const VoteManagerWindow&) = delete;
  VoteManagerWindow& operator=(const VoteManagerWindow&) = delete;

  // Runs the created handler, shows the window and returns when it has closed.
  void showModal();
  toolkit::Window& window() { return window_; }

 private:
  void on_VoteManagerWindow_created();
  void on_超级列表框_标题_selectionChanged();
  void on_选项高级表格_cellChanged();
  void on_选项高级表格_currentCellMoved();
  void on_工具条_选项_clicked(int index);
  void on_投票按钮_clicked();
  void on_查看按钮_clicked();
  void on_VoteManagerWindow_sizeChanged();
  void on_分隔条_横_moved(int position);
  void on_分隔条_纵向_moved(int position);
  void on_图形按钮_最小化1_clicked();
  void on_图形按钮_最小化2_clicked();
  void on_图形按钮_恢复1_clicked();
  void on_图形按钮_恢复2_clicked();
  void on_图形按钮_最大化1_clicked();
  void on_图形按钮_最大化2_clicked();

  // Steps of the created handler, in their order.
  void registerWithAdjuster();
  void applyButtonPictures();
  void applyToolBarAndBannerPictures();
  void initialLayout();
  void applyBackgroundColour();
  void setUpOptionsGrid();
  void setUpBallotList();
  void showBallotDetails();
  void applyRights();
  void setCaption();
  void loadBallotList();

  // The layout's view of the controls, and putting them where it says.
  manager::layout::Geometry layoutGeometry() const;
  void applyLayoutGeometry(const manager::layout::Geometry& g);
  manager::layout::HeadingRow headingRow() const;
  void resizeLayout();
  void chainHeadingRow();
  void showHeadingPairs(const std::array<bool, 3>& shown);
  manager::PaneButtons paneButtons();

  toolkit::Window window_;
  // The third set stands at its design place under the tool bar, which is made after it and
  // so covers it.
  toolkit::PictureButton& 图形按钮_最小化3;
  toolkit::PictureButton& 图形按钮_恢复3;
  toolkit::PictureButton& 图形按钮_最大化3;
  toolkit::PictureBox& 图片框1;
  toolkit::Label& 填充标签;
  toolkit::ToolBar& 工具条_选项;
  toolkit::StatusBar& 状态条_状态;
  toolkit::Label& 标签1;
  toolkit::ListView& 超级列表框_标题;
  toolkit::Splitter& 分隔条_纵向;
  toolkit::Label& 标签2;
  toolkit::Grid& 选项高级表格;
  toolkit::Splitter& 分隔条_横;
  toolkit::Label& 标签3;
  toolkit::EditBox& 投票内容编辑框;
  toolkit::TransparentLabel& 透明标签2;
  toolkit::TransparentLabel& 投票发起人透明标签;
  toolkit::TransparentLabel& 透明标签1;
  toolkit::TransparentLabel& 投票方式透明标签;
  toolkit::TransparentLabel& 透明标签3;
  toolkit::TransparentLabel& 可否重复投票透明标签;
  toolkit::TransparentLabel& 透明标签5;
  toolkit::TransparentLabel& 是否记名透明标签;
  toolkit::TransparentLabel& 透明标签6;
  toolkit::TransparentLabel& 起始时间透明标签;
  toolkit::TransparentLabel& 透明标签7;
  toolkit::TransparentLabel& 结束时间透明标签;
  toolkit::PictureButton& 图形按钮_最小化1;
  toolkit::PictureButton& 图形按钮_恢复1;
  toolkit::PictureButton& 图形按钮_最大化1;
  toolkit::PictureButton& 图形按钮_最小化2;
  toolkit::PictureButton& 图形按钮_恢复2;
  toolkit::PictureButton& 图形按钮_最大化2;
  toolkit::GroupBox& 分组框1;
  toolkit::TreeView& 树型框1;
  toolkit::ComboBox& 组合框1;
  toolkit::ImageButton& 投票按钮;
  toolkit::ImageButton& 查看按钮;
  toolkit::ImageButton& 编辑投票按钮;
  manager::BallotPane pane_;
};

}  // namespace vote
