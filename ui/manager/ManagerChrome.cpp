/*
 * Dresses the manager window in the host's skin and connects its panes to the host's window
 * adjuster. The splitter, the two panes and the pane buttons are registered with the adjuster by
 * handle; a later click on a pane button is passed on to it as a set number and an action.
 * Pictures and colours are fetched from the skin and handed to the controls.
 */
#include "ui/manager/ManagerChrome.h"

#include <string>

#include "host/Host.h"
#include "host/Skin.h"
#include "ui/CallContext.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

using State = toolkit::PictureButton::State;

// One step of the picture loading: which kind of button, which state, and the host function that
// names the skin file. The function is called when its turn comes in the loop, not when the table
// is built.
struct PictureFetch {
  PaneAction kind;
  State state;
  std::string (*fetch)();
};

// The order in which the skin is asked for the pictures.
constexpr std::array<PictureFetch, 12> kPictureFetches{{
    {PaneAction::Minimise, State::Normal, &host::外部接口_界面色_取最小化正常图片},
    {PaneAction::Minimise, State::Hot, &host::外部接口_界面色_取最小化点燃图片},
    {PaneAction::Minimise, State::Disabled, &host::外部接口_界面色_取最小化禁止图片},
    {PaneAction::Maximise, State::Normal, &host::外部接口_界面色_取最大化正常图片},
    {PaneAction::Maximise, State::Hot, &host::外部接口_界面色_取最大化点燃图片},
    {PaneAction::Maximise, State::Disabled, &host::外部接口_界面色_取最大化禁止图片},
    {PaneAction::Restore, State::Normal, &host::外部接口_界面色_取恢复正常图片},
    {PaneAction::Restore, State::Hot, &host::外部接口_界面色_取恢复点燃图片},
    {PaneAction::Restore, State::Disabled, &host::外部接口_界面色_取恢复禁止图片},
    {PaneAction::Restore, State::Pressed, &host::外部接口_界面色_取恢复按下图片},
    {PaneAction::Maximise, State::Pressed, &host::外部接口_界面色_取最大化按下图片},
    {PaneAction::Minimise, State::Pressed, &host::外部接口_界面色_取最小化按下图片},
}};

// [set - 1][action]
constexpr std::array<std::array<std::string_view, 3>, 2> kPaneButtonLocations{{
    {kLocationMinimise1, kLocationRestore1, kLocationMaximise1},
    {kLocationMinimise2, kLocationRestore2, kLocationMaximise2},
}};

// The adjuster takes window handles as decimal text, joined by commas where there are several.
std::string decimal(toolkit::Handle handle) { return std::to_string(handle); }

}  // namespace

void registerWithAdjuster(const toolkit::Window& window, const toolkit::Control& splitter,
                          const toolkit::Control& upperPane, const toolkit::Control& lowerPane,
                          const PaneButtons& buttons, const toolkit::Control& filler) {
  std::string buttonList;
  // Set by set, and within a set in the order of the outer array. Handles 11, 12, 13 for the first
  // set, 21, 22, 23 for the second and 30 for the filler give "11,12,13,21,22,23,30". Each button
  // adds a trailing comma, so the filler has to come last to close the list.
  for (int set = 0; set < 2; ++set)
    for (const auto& kind : buttons) buttonList += decimal(kind[set]->handle()) + ",";
  buttonList += decimal(filler.handle());
  host::外部接口_调整窗口_初始化(window.handle(), decimal(splitter.handle()),
                                 decimal(upperPane.handle()) + "," + decimal(lowerPane.handle()), buttonList);
}

void applyButtonPictures(const PaneButtons& buttons) {
  bool first = true;
  for (const PictureFetch& f : kPictureFetches) {
    // The location is reported between two fetches, so the first round leaves it out: twelve
    // pictures, eleven reports.
    if (!first) reportLocation(kLocationCreated);
    first = false;
    // The file is read once and the same picture goes to every button of that kind.
    const toolkit::Bytes picture = host::readSkinFile(f.fetch());
    for (toolkit::PictureButton* button : buttons[static_cast<int>(f.kind)]) button->setPicture(f.state, picture);
  }
}

// The toolkit's tool bar takes a new image group by itself, so no button has to be added and
// deleted again to make it rebuild.
void applyToolBarAndBannerPictures(toolkit::ToolBar& toolBar, toolkit::PictureBox& banner) {
  toolBar.setImageGroup(host::readSkinFile(host::外部接口_界面色_取工具条图片组()));
  reportLocation(kLocationCreated);
  banner.setPicture(host::readSkinFile(host::外部接口_界面色_取子窗口图片()));
}

void applyBackgroundColour(toolkit::Window& window, std::initializer_list<toolkit::Control*> targets) {
  // Asked once, so the window and the targets are sure to share one colour.
  const toolkit::Colour colour = host::外部接口_界面色_取背景颜色();
  window.setBackgroundColour(colour);
  for (toolkit::Control* target : targets) target->setBackgroundColour(colour);
}

void paneButtonClicked(const toolkit::Window& window, int set, PaneAction action) {
  // Sets count from 1 but the table from 0, so Restore in set 2 reads the second row and yields
  // kLocationRestore2. The set must be 1 or 2.
  const std::string_view location = kPaneButtonLocations[set - 1][static_cast<int>(action)];
  reportLocation(location);
  // The host receives the numeric value of the action, which also indexes the tables here;
  // reordering PaneAction would change both.
  host::外部接口_调整窗口_执行(window.handle(), set, static_cast<int>(action));
  reportLocation(location);
}

}  // namespace vote::manager
