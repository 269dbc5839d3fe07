/*
 * Turns the host's configuration texts into sizes and switches, then applies them to the manager
 * window's controls. Deriving the values is kept apart from applying them: the derivation knows
 * only a lookup function, so it runs without a window or a database handle. The banner, tool bar,
 * query group and tree are hidden by a size of 0, while the window buttons are hidden through
 * their visibility.
 */
#include "ui/manager/ConfigurationReader.h"

#include <array>

#include "host/Host.h"
#include "text/Text.h"
#include "toolkit/Controls.h"
#include "toolkit/MessageBox.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

// A configured number, or the default for the empty text.
int numberOr(const std::string& value, int fallback) {
  // " 60 " gives 60 and a text of blanks gives the default; "0" is a real value and does not fall
  // back.
  const std::string trimmed = text::trim(value);
  return trimmed.empty() ? fallback : text::toInteger(trimmed);
}

// Position and width are read back from the control, so only the height changes.
void setHeight(toolkit::Control& control, int height) {
  const toolkit::Rect r = control.rect();
  control.move(r.left, r.top, r.width, height);
}

void setWidth(toolkit::Control& control, int width) {
  const toolkit::Rect r = control.rect();
  control.move(r.left, r.top, width, r.height);
}

}  // namespace

TemplateConfiguration deriveTemplateConfiguration(const std::function<std::string(std::string_view key)>& lookup) {
  // Read every key first, in the configured order, then derive.
  const int bannerShown = numberOr(lookup("界面图片是否存在"), 1);
  const int bannerHeight = numberOr(lookup("界面图片存在高度"), 60);
  const int listStyle = numberOr(lookup("工具条列表方式"), 1);
  const int toolBarHeight = numberOr(lookup("工具条高度"), 55);
  const int toolBarShown = numberOr(lookup("工具条是否存在"), 1);
  const int queryGroupShown = numberOr(lookup("查询分组框是否存在"), 1);
  const int minimiseShown = numberOr(lookup("是否显示最小化"), 1);
  const int restoreShown = numberOr(lookup("是否显示恢复"), 1);
  const int maximiseShown = numberOr(lookup("是否显示最大化"), 1);
  const int treeShown = numberOr(lookup("树型框是否存在"), 1);
  const int treeWidth = numberOr(lookup("树型框存在宽度"), 180);

  // Two kinds of switch: most are off only for 0; list style and tree view are on only for 1.
  TemplateConfiguration c;
  // A switch of 0 overrides the configured size: shown 0 with height 60 gives 0, while shown 2
  // keeps the 60.
  c.bannerHeight = bannerShown == 0 ? 0 : bannerHeight;
  c.toolBarListStyle = listStyle == 1;
  c.toolBarHeight = toolBarShown == 0 ? 0 : toolBarHeight;
  // Unlike the banner and the tool bar, the group has no height key: it is either 46 or 0.
  c.queryGroupHeight = queryGroupShown == 0 ? 0 : 46;
  // Here a switch of 2 means off, because only 1 keeps the configured width.
  c.treeWidth = treeShown == 1 ? treeWidth : 0;
  c.showMinimise = minimiseShown != 0;
  c.showRestore = restoreShown != 0;
  c.showMaximise = maximiseShown != 0;
  return c;
}

void readConfiguration(VoteHandle mysql, toolkit::Window& window) {
  // Checked before the first lookup, since every key is read through this handle.
  if (mysql == 0) {
    toolkit::messageBox(std::string(kHandleErrorText), std::string(kHandleErrorTitle),
                        toolkit::mb::kIconError | toolkit::mb::kOk);
    return;
  }
  const TemplateConfiguration c = deriveTemplateConfiguration(
      [mysql](std::string_view key) { return host::外部接口_取配置(mysql, key, kConfigSection); });

  // The controls are found by name, so renaming one in the window means changing it here as well.
  setHeight(*window.findAs<toolkit::PictureBox>("图片框1"), c.bannerHeight);
  auto& toolBar = *window.findAs<toolkit::ToolBar>("工具条_选项");
  toolBar.setListStyle(c.toolBarListStyle);
  setHeight(toolBar, c.toolBarHeight);
  setHeight(*window.findAs<toolkit::GroupBox>("分组框1"), c.queryGroupHeight);
  setWidth(*window.find("树型框1"), c.treeWidth);
  // The combo box takes the tree's width, so the two stay equally wide and disappear together.
  setWidth(*window.find("组合框1"), c.treeWidth);
  const std::array<std::pair<const char*, bool>, 3> kinds{
      {{"图形按钮_最小化", c.showMinimise}, {"图形按钮_恢复", c.showRestore}, {"图形按钮_最大化", c.showMaximise}}};
  for (const auto& [kind, shown] : kinds) {
    // The set number completes the name: "图形按钮_恢复" and "2" address "图形按钮_恢复2". One switch governs
    // a kind of button in all three sets.
    for (const char* set : {"1", "2", "3"}) window.find(std::string(kind) + set)->setVisible(shown);
  }
}

}  // namespace vote::manager
