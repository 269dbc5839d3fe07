/*
 * Builds the ballot manager's window and turns its events into layout work and ballot commands.
 * The constructor creates the controls and connects the handlers; the creation event then
 * registers the panes, applies the skin, lays out the controls and fills the list. Layout runs as
 * a round trip: rectangles are read from the controls, recomputed by the layout routines and
 * written back. The call context carries the splitter ratio from a drop to later size changes.
 * Ballot commands receive pane_, which groups the controls they read and update, and handlers
 * report their location to the host as they go.
 */
#include "ui/manager/VoteManagerWindow.h"

#include <array>
#include <string>

#include "host/Host.h"
#include "text/DateTime.h"
#include "ui/CallContext.h"
#include "ui/Constants.h"
#include "ui/manager/BallotDetails.h"
#include "ui/manager/BallotList.h"
#include "ui/manager/ConfigurationReader.h"
#include "ui/manager/ManagerConstants.h"
#include "ui/manager/ToolBarCommands.h"
#include "ui/manager/VoteCommand.h"
#include "ui/tally/ViewCommand.h"

namespace vote {

using namespace manager;

namespace {

// One entry of the tool bar table. A separator takes up an index too, so 查看投票 is button 4 and not
// 3; kEditButton, kViewButton and kDeleteButton depend on this order.
struct ToolBarButton {
  const char* caption;
  int style;
  int imageIndex;
};

// The designed buttons in index order; the separators count as buttons.
constexpr std::array<ToolBarButton, 11> kToolBarButtons{{
    {"发起投票", toolkit::ToolBar::kButton, 0},
    {"投票", toolkit::ToolBar::kButton, 3},
    {"编辑投票", toolkit::ToolBar::kButton, 4},
    {"", toolkit::ToolBar::kSeparator, -1},
    {"查看投票", toolkit::ToolBar::kButton, 9},
    {"删除投票", toolkit::ToolBar::kButton, 227},
    {"", toolkit::ToolBar::kSeparator, -1},
    {"打印", 8, 228},
    {"帮助", toolkit::ToolBar::kButton, 229},
    {"关于", toolkit::ToolBar::kButton, 230},
    {"退出", toolkit::ToolBar::kButton, 231},
}};

// Returns the control it was given, so that a caption can be set inside the constructor's
// initializer list, where the result initialises the member.
template <class C>
C& captioned(C& control, const char* caption) {
  control.setCaption(caption);
  return control;
}

// Works like captioned and can wrap it, as for 投票按钮, which gets its caption first and is then
// hidden.
template <class C>
C& hidden(C& control) {
  control.setVisible(false);
  return control;
}

// A setting of the host's configuration, read on behalf of the routine at location.
std::string configValue(std::string_view key, std::string_view section, std::string_view location) {
  // The location is reported after the host call, so it marks the read as completed; the value is
  // already held in a local string by then.
  const std::string value = host::外部接口_取配置(callContext().mysql, key, section);
  reportLocation(location);
  return value;
}

}  // namespace

// The rectangles given here are only starting values for the controls that the layout routines
// place, though the widths of the labels and the list are carried on from them. The handlers are
// connected in the body, once every control exists.
VoteManagerWindow::VoteManagerWindow()
    : window_("VoteManagerWindow", {50, 50, 800, 600}),
      图形按钮_最小化3(window_.create<toolkit::PictureButton>("图形按钮_最小化3", {8, 66, 16, 16})),
      图形按钮_恢复3(window_.create<toolkit::PictureButton>("图形按钮_恢复3", {40, 66, 16, 16})),
      图形按钮_最大化3(window_.create<toolkit::PictureButton>("图形按钮_最大化3", {72, 66, 16, 16})),
      图片框1(window_.create<toolkit::PictureBox>("图片框1", {104, 8, 48, 48})),
      填充标签(window_.create<toolkit::Label>("填充标签", {128, 16, 16, 60})),
      工具条_选项(window_.create<toolkit::ToolBar>("工具条_选项", {224, 8, 800, 55})),
      状态条_状态(window_.create<toolkit::StatusBar>("状态条_状态", {8, 8, 654, 20})),
      标签1(captioned(window_.create<toolkit::Label>("标签1", {16, 160, 128, 20}), "投票标题：")),
      超级列表框_标题(window_.create<toolkit::ListView>("超级列表框_标题", {16, 192, 180, 216})),
      分隔条_纵向(window_.create<toolkit::Splitter>("分隔条_纵向", {208, 144, 11, 184})),
      标签2(captioned(window_.create<toolkit::Label>("标签2", {304, 176, 104, 20}), "投票选项：")),
      选项高级表格(window_.create<toolkit::Grid>("选项高级表格", {304, 207, 314, 73})),
      分隔条_横(window_.create<toolkit::Splitter>("分隔条_横", {267, 320, 184, 8})),
      标签3(captioned(window_.create<toolkit::Label>("标签3", {312, 344, 128, 20}), "投票内容：")),
      投票内容编辑框(window_.create<toolkit::MultiLineEditBox>("投票内容编辑框", {304, 379, 314, 45})),
      透明标签2(captioned(window_.create<toolkit::TransparentLabel>("透明标签2", {58, 208, 60, 20}), "发 起 人：")),
      投票发起人透明标签(window_.create<toolkit::TransparentLabel>("投票发起人透明标签", {52, 232, 60, 20})),
      透明标签1(captioned(window_.create<toolkit::TransparentLabel>("透明标签1", {37, 264, 60, 20}), "投票方式：")),
      投票方式透明标签(window_.create<toolkit::TransparentLabel>("投票方式透明标签", {53, 280, 60, 20})),
      透明标签3(captioned(window_.create<toolkit::TransparentLabel>("透明标签3", {80, 160, 80, 24}), "可否重复投票：")),
      可否重复投票透明标签(window_.create<toolkit::TransparentLabel>("可否重复投票透明标签", {139, 147, 60, 20})),
      透明标签5(captioned(window_.create<toolkit::TransparentLabel>("透明标签5", {14, 464, 56, 20}), "是否记名：")),
      是否记名透明标签(window_.create<toolkit::TransparentLabel>("是否记名透明标签", {86, 464, 122, 20})),
      透明标签6(captioned(window_.create<toolkit::TransparentLabel>("透明标签6", {14, 496, 56, 20}), "起始时间：")),
      起始时间透明标签(window_.create<toolkit::TransparentLabel>("起始时间透明标签", {86, 496, 122, 20})),
      透明标签7(captioned(window_.create<toolkit::TransparentLabel>("透明标签7", {14, 520, 56, 20}), "结束时间：")),
      结束时间透明标签(window_.create<toolkit::TransparentLabel>("结束时间透明标签", {86, 520, 122, 20})),
      图形按钮_最小化1(window_.create<toolkit::PictureButton>("图形按钮_最小化1", {8, 16, 16, 16})),
      图形按钮_恢复1(window_.create<toolkit::PictureButton>("图形按钮_恢复1", {40, 16, 16, 16})),
      图形按钮_最大化1(window_.create<toolkit::PictureButton>("图形按钮_最大化1", {72, 16, 16, 16})),
      图形按钮_最小化2(window_.create<toolkit::PictureButton>("图形按钮_最小化2", {8, 40, 16, 16})),
      图形按钮_恢复2(window_.create<toolkit::PictureButton>("图形按钮_恢复2", {40, 40, 16, 16})),
      图形按钮_最大化2(window_.create<toolkit::PictureButton>("图形按钮_最大化2", {72, 40, 16, 16})),
      分组框1(hidden(window_.create<toolkit::GroupBox>("分组框1", {8, 120, 24, 16}))),
      树型框1(hidden(window_.create<toolkit::TreeView>("树型框1", {40, 88, 8, 48}))),
      组合框1(hidden(window_.create<toolkit::ComboBox>("组合框1", {88, 96, 32, 20}))),
      投票按钮(hidden(captioned(window_.create<toolkit::ImageButton>("投票按钮", {98, 130, 80, 20}), "投票"))),
      查看按钮(hidden(captioned(window_.create<toolkit::ImageButton>("查看按钮", {32, 106, 80, 20}), "查看投票"))),
      编辑投票按钮(
          hidden(captioned(window_.create<toolkit::ImageButton>("编辑投票按钮", {28, 130, 80, 20}), "编辑投票"))),
      pane_{超级列表框_标题,      选项高级表格,     投票内容编辑框,   投票发起人透明标签, 投票方式透明标签,
            可否重复投票透明标签, 是否记名透明标签, 起始时间透明标签, 结束时间透明标签} {
  // Buttons are added in table order, which makes a button's index equal to its place in
  // kToolBarButtons.
  for (const ToolBarButton& b : kToolBarButtons) 工具条_选项.addButton(b.caption, b.style, b.imageIndex);
  分隔条_纵向.setOrientation(toolkit::Splitter::Orientation::Vertical);
  分隔条_横.setOrientation(toolkit::Splitter::Orientation::Horizontal);
  // The parts must exist before they get widths and text. The 50 pixel widths last until
  // resizeLayout divides the bar into thirds.
  状态条_状态.setPartCount(3);
  for (int part = 0; part < 3; ++part) 状态条_状态.setPartWidth(part, 50);
  状态条_状态.setPartText(0, "用户名：");
  // The handlers capture this, so the object must stay at its address for as long as the window
  // can raise events.
  window_.onCreated = [this] { on_VoteManagerWindow_created(); };
  超级列表框_标题.onSelectionChanged = [this] { on_超级列表框_标题_selectionChanged(); };
  选项高级表格.onCellChanged = [this] { on_选项高级表格_cellChanged(); };
  选项高级表格.onCurrentCellMoved = [this] { on_选项高级表格_currentCellMoved(); };
  工具条_选项.onClicked = [this](int index) { on_工具条_选项_clicked(index); };
  投票按钮.onClicked = [this] { on_投票按钮_clicked(); };
  查看按钮.onClicked = [this] { on_查看按钮_clicked(); };
  window_.onSizeChanged = [this] { on_VoteManagerWindow_sizeChanged(); };
  分隔条_横.onMoved = [this](int position) { on_分隔条_横_moved(position); };
  分隔条_纵向.onMoved = [this](int position) { on_分隔条_纵向_moved(position); };
  图形按钮_最小化1.onClicked = [this] { on_图形按钮_最小化1_clicked(); };
  图形按钮_最小化2.onClicked = [this] { on_图形按钮_最小化2_clicked(); };
  图形按钮_恢复1.onClicked = [this] { on_图形按钮_恢复1_clicked(); };
  图形按钮_恢复2.onClicked = [this] { on_图形按钮_恢复2_clicked(); };
  图形按钮_最大化1.onClicked = [this] { on_图形按钮_最大化1_clicked(); };
  图形按钮_最大化2.onClicked = [this] { on_图形按钮_最大化2_clicked(); };
}

void VoteManagerWindow::showModal() { window_.showModal(); }

// The order matters in several places. The layout runs before setUpOptionsGrid because the text
// column's width comes from the grid's width, and the list's columns are inserted before ballots
// are loaded. Details are shown once while the list is still empty, which clears the right pane.
// Some steps report a location of their own, so the handler's location is reported again between
// them.
void VoteManagerWindow::on_VoteManagerWindow_created() {
  reportLocation(kLocationCreated);
  registerWithAdjuster();
  reportLocation(kLocationCreated);
  applyButtonPictures();
  reportLocation(kLocationCreated);
  readConfiguration(callContext().mysql, window_);
  reportLocation(kLocationCreated);
  applyToolBarAndBannerPictures();
  reportLocation(kLocationCreated);
  initialLayout();
  reportLocation(kLocationCreated);
  applyBackgroundColour();
  reportLocation(kLocationCreated);
  setUpOptionsGrid();
  setUpBallotList();
  showBallotDetails();
  reportLocation(kLocationCreated);
  reportLocation(kLocationCreated);
  applyRights();
  setCaption();
  loadBallotList();
}

// Hands the window's panes and picture buttons to the host's layout adjuster.
void VoteManagerWindow::registerWithAdjuster() {
  manager::registerWithAdjuster(window_, 分隔条_横, 选项高级表格, 投票内容编辑框, paneButtons(), 填充标签);
}

// The skin's pictures of the nine picture buttons.
void VoteManagerWindow::applyButtonPictures() { manager::applyButtonPictures(paneButtons()); }

// The skin's tool bar image group and banner picture.
void VoteManagerWindow::applyToolBarAndBannerPictures() {
  manager::applyToolBarAndBannerPictures(工具条_选项, 图片框1);
}

// Places the controls below the banner and the tool bar.
void VoteManagerWindow::initialLayout() {
  // The status bar's top serves as the lower limit of the layout. The grid height setting is
  // passed as a function because the host is asked only after the available height has been stored
  // in the call context. The detail rows are read into the geometry but not changed here, so they
  // stay where they are until the first size change.
  reportLocation(kLocationInitialLayout);
  layout::Geometry g = layoutGeometry();
  layout::initialLayout(
      g, window_.clientWidth(), 状态条_状态.top(),
      [] { return configValue(kGridHeightKey, kLayoutSection, kLocationInitialLayout); },
      callContext().availablePaneHeight);
  applyLayoutGeometry(g);
}

// The skin's background colour on the window and its chrome.
void VoteManagerWindow::applyBackgroundColour() {
  manager::applyBackgroundColour(window_,
                                 {&工具条_选项, &标签3, &标签2, &标签1, &状态条_状态, &分隔条_横, &分隔条_纵向});
}

// Row 0 is the heading row and the only one at this point; options start at row 1, which is why
// castVote counts from there. The two narrow columns take 50 pixels each and the text column gets
// the grid's width less 120, so a grid 592 wide gives it 472. on_VoteManagerWindow_sizeChanged
// applies the same subtraction later, but only to grids wider than 200.
void VoteManagerWindow::setUpOptionsGrid() {
  选项高级表格.setColumnCount(3);
  选项高级表格.setRowCount(1);
  选项高级表格.setChecked(0, kTickColumn, false);
  选项高级表格.setColumnWidth(kTickColumn, 50);
  选项高级表格.setColumnWidth(kVoteNumberColumn, 50);
  选项高级表格.setColumnWidth(kVoteOptionColumn, 选项高级表格.width() - 120);
  选项高级表格.setColumnKind(kTickColumn, toolkit::Grid::CellKind::Check);
  选项高级表格.setColumnKind(kVoteNumberColumn, toolkit::Grid::CellKind::Text);
  选项高级表格.setColumnKind(kVoteOptionColumn, toolkit::Grid::CellKind::Text);
  选项高级表格.setCellText(0, kVoteNumberColumn, "序号");
  选项高级表格.setCellText(0, kVoteOptionColumn, "选项");
  for (int column : {kTickColumn, kVoteNumberColumn, kVoteOptionColumn}) 选项高级表格.setHeaderFormat(0, column);
}

// The columns take up 165 pixels together, which fits the list's starting width of 180.
void VoteManagerWindow::setUpBallotList() {
  超级列表框_标题.insertColumn(0, "标题", 125);
  超级列表框_标题.insertColumn(1, "状态", 40);
}

// The right pane for the selected ballot (empty while nothing is selected).
void VoteManagerWindow::showBallotDetails() { manager::showBallotDetails(pane_); }

// Rights are only ever taken away here: a missing one disables its button, and a right that is
// held leaves the button as it was. The other tool bar buttons are not tested, so a new restricted
// command needs a pair of its own in this table.
void VoteManagerWindow::applyRights() {
  const std::array<std::pair<std::string_view, int>, 3> rights{
      {{kRightManage, kEditButton}, {kRightView, kViewButton}, {kRightDelete, kDeleteButton}}};
  for (const auto& [right, button] : rights) {
    if (!holdsRight(right)) 工具条_选项.setButtonEnabled(button, false);
  }
}

void VoteManagerWindow::setCaption() {
  const VoteHandle mysql = callContext().mysql;
  // Two statements: the main title is asked for first, as the host expects.
  const std::string title = host::外部接口_取主标题(mysql);
  // Joining both calls in one expression would leave their order open, as C++ does not fix the
  // order in which the operands of + are evaluated. The caption reads "title - subtitle".
  const std::string subtitle = host::外部接口_取副标题(mysql, callContext().menu);
  window_.setCaption(title + " - " + subtitle);
}

// Fills the ballot list with the ballots that concern the employee.
void VoteManagerWindow::loadBallotList() { manager::loadBallotList(超级列表框_标题); }

// Fires for selection changes made by the user. reloadBallotList detaches this handler while it
// refills the list and then calls it once if an entry is selected.
void VoteManagerWindow::on_超级列表框_标题_selectionChanged() { showBallotDetails(); }

void VoteManagerWindow::on_选项高级表格_cellChanged() { untickOtherOptions(pane_); }

void VoteManagerWindow::on_选项高级表格_currentCellMoved() { lockToTickColumn(选项高级表格); }

// One handler serves every button: the pressed button's caption names the command.
void VoteManagerWindow::on_工具条_选项_clicked(int index) {
  // The comparisons must match the captions in kToolBarButtons exactly; changing a text in one
  // place alone disconnects the command. A caption without a branch, such as a separator's empty
  // one, has no effect. The branch that destroys the window comes last and nothing after it
  // touches the window or its controls.
  reportLocation(kLocationToolBar);
  const std::string caption = 工具条_选项.buttonCaption(index);
  if (caption == "发起投票") {
    initiateBallot(window_, pane_);
  } else if (caption == "投票") {
    castVote(pane_);
  } else if (caption == "编辑投票") {
    editBallot(window_, pane_);
  } else if (caption == "查看投票") {
    tally::runViewCommand(window_, pane_.selectedBallotId());
    // The view command has run in between, so the tool bar's location is reported again before the
    // handler ends.
    reportLocation(kLocationToolBar);
  } else if (caption == "删除投票") {
    deleteBallot(pane_);
  } else if (caption == "帮助") {
    showHelp(window_);
  } else if (caption == "关于") {
    showAbout(window_);
  } else if (caption == "退出") {
    // Destroyed directly, not by a close request, so no close guard can hold it.
    window_.destroy();
  }
}

// Runs the same command as the tool bar's 投票 entry, on the same pane_, so both routes follow the
// same voting rules.
void VoteManagerWindow::on_投票按钮_clicked() { castVote(pane_); }

void VoteManagerWindow::on_查看按钮_clicked() { tally::runViewCommand(window_, pane_.selectedBallotId()); }

// Rows follow PaneAction and columns the set number less one, so [1][0] is 图形按钮_恢复1. The
// registration and the pictures both rely on this arrangement. The pointers refer to controls
// created by window_ and are not owned by the array.
manager::PaneButtons VoteManagerWindow::paneButtons() {
  return {{{&图形按钮_最小化1, &图形按钮_最小化2, &图形按钮_最小化3},
           {&图形按钮_恢复1, &图形按钮_恢复2, &图形按钮_恢复3},
           {&图形按钮_最大化1, &图形按钮_最大化2, &图形按钮_最大化3}}};
}

// The values are matched to Geometry's members by position. They are all rectangles, so two
// swapped entries would still compile and would move the wrong controls; a change to the order in
// Geometry has to be repeated here.
layout::Geometry VoteManagerWindow::layoutGeometry() const {
  return {图片框1.rect(),
          填充标签.rect(),
          工具条_选项.rect(),
          标签1.rect(),
          超级列表框_标题.rect(),
          分隔条_纵向.rect(),
          标签2.rect(),
          选项高级表格.rect(),
          分隔条_横.rect(),
          标签3.rect(),
          投票内容编辑框.rect(),
          {透明标签5.rect(), 透明标签6.rect(), 透明标签7.rect()},
          {是否记名透明标签.rect(), 起始时间透明标签.rect(), 结束时间透明标签.rect()}};
}

// Puts the controls where the layout computed them; a control already in place is left alone.
void VoteManagerWindow::applyLayoutGeometry(const layout::Geometry& g) {
  // The counterpart of layoutGeometry: each rectangle of the geometry is paired with the control
  // it was read from. A member added to Geometry needs an entry here as well, or its new position
  // would be computed and never applied.
  const std::pair<toolkit::Control*, const toolkit::Rect*> targets[] = {{&图片框1, &g.banner},
                                                                        {&填充标签, &g.filler},
                                                                        {&工具条_选项, &g.toolBar},
                                                                        {&标签1, &g.label1},
                                                                        {&超级列表框_标题, &g.list},
                                                                        {&分隔条_纵向, &g.vSplitter},
                                                                        {&透明标签5, &g.detailCaptions[0]},
                                                                        {&是否记名透明标签, &g.detailValues[0]},
                                                                        {&透明标签6, &g.detailCaptions[1]},
                                                                        {&起始时间透明标签, &g.detailValues[1]},
                                                                        {&透明标签7, &g.detailCaptions[2]},
                                                                        {&结束时间透明标签, &g.detailValues[2]},
                                                                        {&标签2, &g.label2},
                                                                        {&选项高级表格, &g.grid},
                                                                        {&分隔条_横, &g.hSplitter},
                                                                        {&标签3, &g.label3},
                                                                        {&投票内容编辑框, &g.content}};
  for (const auto& [control, rect] : targets)
    if (control->rect() != *rect) control->move(*rect);
}

// Captions sit at even indexes and their values right after them. chainHeadingRow and the two
// visibility tests in the layout code count on this order.
layout::HeadingRow VoteManagerWindow::headingRow() const {
  return {{透明标签2.rect(), 投票发起人透明标签.rect(), 透明标签1.rect(), 投票方式透明标签.rect(), 透明标签3.rect(),
           可否重复投票透明标签.rect()}};
}

// Recomputes the geometry with the stored ratio, so a splitter position chosen by the user keeps
// its share of the window's width.
void VoteManagerWindow::resizeLayout() {
  reportLocation(kLocationResizeLayout);
  layout::Geometry g = layoutGeometry();
  layout::resizeLayout(g, window_.clientWidth(), 状态条_状态.top(), callContext().verticalSplitterRatio);
  applyLayoutGeometry(g);

  // Integer division can leave up to two pixels over: a bar 800 wide gets three parts of 266,
  // together 798.
  const int third = 状态条_状态.width() / 3;
  状态条_状态.setPartWidth(0, third);
  状态条_状态.setPartWidth(1, third);
  // The date is written only here, so it shows the day of the latest size change.
  const text::CalendarDate today = text::toCalendar(text::localNow());
  状态条_状态.setPartText(2, layout::dateText(today.year, today.month, today.day));
  状态条_状态.setPartWidth(2, third);

  // The adjuster is called after the controls have been moved, so it starts from the new
  // positions. This call passes two zeros, where a drop of the horizontal splitter passes 1 and
  // the position.
  host::外部接口_调整窗口_执行分割条(window_.handle(), 0, 0);
  reportLocation(kLocationResizeLayout);
}

// Needs 标签2 in its final place, so it runs after resizeLayout. The pointer array repeats the order
// of headingRow, because index i has to mean the same label in both.
void VoteManagerWindow::chainHeadingRow() {
  layout::HeadingRow row = headingRow();
  layout::chainHeadingRow(row, 标签2.rect());
  toolkit::TransparentLabel* labels[] = {&透明标签2,        &投票发起人透明标签, &透明标签1,
                                         &投票方式透明标签, &透明标签3,          &可否重复投票透明标签};
  for (std::size_t i = 0; i < row.labels.size(); ++i) labels[i]->move(row.labels[i]);
}

// The caption and value of a pair are switched together, so neither is left standing alone. The
// index follows kInitiatorPair, kChoicePair and kRepeatPair.
void VoteManagerWindow::showHeadingPairs(const std::array<bool, 3>& shown) {
  const std::array<std::pair<toolkit::Control*, toolkit::Control*>, 3> pairs{
      {{&透明标签2, &投票发起人透明标签}, {&透明标签1, &投票方式透明标签}, {&透明标签3, &可否重复投票透明标签}}};
  for (std::size_t pair = 0; pair < pairs.size(); ++pair) {
    pairs[pair].first->setVisible(shown[pair]);
    pairs[pair].second->setVisible(shown[pair]);
  }
}

// Each step uses the result of the one before. resizeLayout places 标签2 and the grid, the heading
// row is chained from 标签2, and headingRow() is then read afresh so that visibility is judged on
// the new positions. The text column comes last because it depends on the new grid width; a result
// of -1 leaves it unchanged.
void VoteManagerWindow::on_VoteManagerWindow_sizeChanged() {
  reportLocation(kLocationSizeChanged);
  resizeLayout();
  reportLocation(kLocationSizeChanged);
  chainHeadingRow();
  showHeadingPairs(layout::pairsShownBeforeButtons(headingRow(), 图形按钮_最小化1.left()));
  const int optionWidth = layout::optionColumnWidth(选项高级表格.width());
  if (optionWidth >= 0) 选项高级表格.setColumnWidth(kVoteOptionColumn, optionWidth);
}

// The adjuster moves the panes; the module only tells it where the splitter was dropped.
void VoteManagerWindow::on_分隔条_横_moved(int position) {
  // The switch is read at every drop, so a changed setting takes effect without reopening the
  // window. It has the same key as the vertical splitter's but sits in kConfigSection instead of
  // kLayoutSection, so the two splitters can be set separately.
  reportLocation(kLocationHorizontalSplitter);
  const std::string moves = configValue(kSplitterMovesKey, kConfigSection, kLocationHorizontalSplitter);
  if (!layout::splitterResponds(moves)) return;
  host::外部接口_调整窗口_执行分割条(window_.handle(), 1, position);
  reportLocation(kLocationHorizontalSplitter);
}

// With the switch off, the handler returns before any control is moved or the ratio is replaced.
// Otherwise the layout limits the position, so the splitter may end up somewhere other than where
// it was dropped.
void VoteManagerWindow::on_分隔条_纵向_moved(int position) {
  reportLocation(kLocationVerticalSplitter);
  const std::string moves = configValue(kSplitterMovesKey, kLayoutSection, kLocationVerticalSplitter);
  if (!layout::splitterResponds(moves)) return;
  layout::Geometry g = layoutGeometry();
  const float ratio = layout::verticalDrop(g, window_.clientWidth(), position);
  applyLayoutGeometry(g);
  选项高级表格.repaint();
  投票内容编辑框.repaint();
  window_.repaint();
  // Kept for the next size change, when resizeLayout places the splitter from this ratio.
  callContext().verticalSplitterRatio = ratio;
  // The heading row has not been moved by the drop, so the test compares its old positions with
  // the new right edge of 标签2. The next size change chains the row again and applies the test
  // against the minimise button instead.
  showHeadingPairs(layout::pairsShownRightOfHeading(headingRow(), 标签2.rect()));
}

// Each of these six handlers passes its own set number and action. The number is the digit at the
// end of the button's name, counted from 1, unlike the column index in paneButtons, which starts
// at 0.
void VoteManagerWindow::on_图形按钮_最小化1_clicked() { paneButtonClicked(window_, 1, PaneAction::Minimise); }
void VoteManagerWindow::on_图形按钮_最小化2_clicked() { paneButtonClicked(window_, 2, PaneAction::Minimise); }
void VoteManagerWindow::on_图形按钮_恢复1_clicked() { paneButtonClicked(window_, 1, PaneAction::Restore); }
void VoteManagerWindow::on_图形按钮_恢复2_clicked() { paneButtonClicked(window_, 2, PaneAction::Restore); }
void VoteManagerWindow::on_图形按钮_最大化1_clicked() { paneButtonClicked(window_, 1, PaneAction::Maximise); }
void VoteManagerWindow::on_图形按钮_最大化2_clicked() { paneButtonClicked(window_, 2, PaneAction::Maximise); }

}  // namespace vote
