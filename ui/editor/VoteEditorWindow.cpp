/*
 * Builds the ballot editor window, fills it for a new or a stored ballot and passes its button
 * clicks to the commands. The constructor creates the controls, binds them in form_ and connects
 * the events; the created event then does the set-up that the call's editor mode asks for. A new
 * ballot gets defaults, while a stored one is loaded in turn: ballot row, departments, employees,
 * options. A failed load destroys the window and ends the set-up. Recipients and option ids live
 * in the call context's editor state, not in the window, so they are emptied before loading.
 */
#include "ui/editor/VoteEditorWindow.h"

#include <array>
#include <string>
#include <utility>

#include "host/Host.h"
#include "host/Skin.h"
#include "store/Columns.h"
#include "store/OptionRows.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/DateTime.h"
#include "text/Text.h"
#include "toolkit/ImageGroup.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"
#include "ui/Constants.h"
#include "ui/editor/BallotTexts.h"
#include "ui/editor/EditorConstants.h"
#include "ui/editor/OptionsGrid.h"
#include "ui/editor/PublishCommand.h"
#include "ui/editor/RecipientChoosers.h"
#include "ui/editor/RecipientLists.h"
#include "ui/editor/SaveCommand.h"

namespace vote {

using namespace editor;

namespace {

// Returns the control it captions, so that creating, captioning and binding fit in one member
// initialiser. The two box helpers below return their box for the same reason.
template <class C>
C& captioned(C& control, const char* caption) {
  control.setCaption(caption);
  return control;
}

// A read-only box of names that only the choosers fill.
toolkit::EditBox& recipientBox(toolkit::EditBox& box) {
  box.setMultiLine(true);
  box.setReadOnly(true);
  box.setVerticalScrollBar(true);
  box.setBackgroundColour(kRecipientBoxColour);
  return box;
}

toolkit::EditBox& whiteBox(toolkit::EditBox& box, bool multiLine) {
  box.setMultiLine(multiLine);
  box.setBackgroundColour(kWhite);
  return box;
}

// Selects one button of a pair and clears the other.
void selectOf(toolkit::RadioButton& first, toolkit::RadioButton& second, bool firstOne) {
  // Both buttons are set outright, so exactly one is checked whatever was selected before.
  first.setChecked(firstOne);
  second.setChecked(!firstOne);
}

}  // namespace

void SetButtonImages(toolkit::ImageButton& button, int first, int second, int third) {
  reportLocation(kLocationButtonImages);
  // The three numbers pick the pictures for the normal, hot and pressed states from the skin's
  // image group.
  const std::array<std::pair<toolkit::ImageButton::State, int>, 3> images{{
      {toolkit::ImageButton::State::Normal, first},
      {toolkit::ImageButton::State::Hot, second},
      {toolkit::ImageButton::State::Pressed, third},
  }};
  for (const auto& [state, number] : images) {
    const toolkit::Bytes group = host::readSkinFile(host::外部接口_界面色_取超级按钮图片组());
    button.setImage(state, toolkit::imageFromGroup(group, number));
  }
}

// Members are initialised in the order the class declares them, whatever the order here. window_
// must therefore be declared before the controls it creates, each group box before the radio
// buttons that take it as parent, and form_ after the controls it binds. Radio button positions
// count from their group box. form_ holds managerList by reference, so that list must outlive this
// object.
VoteEditorWindow::VoteEditorWindow(const toolkit::ListView& managerList)
    : window_("VoteEditorWindow", {kLeft, kTop, kWidth, kHeight}, std::string(kCaption)),
      透明标签4(captioned(window_.create<toolkit::TransparentLabel>("透明标签4", {8, 8, 60, 20}), "投票部门：")),
      编辑框_接收部门(recipientBox(window_.create<toolkit::EditBox>("编辑框_接收部门", {68, 8, 419, 28}))),
      超级按钮_添加部门(captioned(window_.create<toolkit::ImageButton>("超级按钮_添加部门", {491, 8, 55, 20}), "选择")),
      透明标签5(captioned(window_.create<toolkit::TransparentLabel>("透明标签5", {8, 40, 60, 20}), "投票职工：")),
      编辑框_接收职工(recipientBox(window_.create<toolkit::EditBox>("编辑框_接收职工", {68, 40, 419, 28}))),
      超级按钮_添加职工(
          captioned(window_.create<toolkit::ImageButton>("超级按钮_添加职工", {491, 40, 55, 20}), "选择")),
      透明标签1(captioned(window_.create<toolkit::TransparentLabel>("透明标签1", {8, 72, 60, 20}), "投票标题：")),
      投票标题编辑框(whiteBox(window_.create<toolkit::EditBox>("投票标题编辑框", {68, 72, 477, 20}), false)),
      透明标签2(captioned(window_.create<toolkit::TransparentLabel>("透明标签2", {8, 96, 60, 20}), "内    容：")),
      投票内容编辑框(whiteBox(window_.create<toolkit::EditBox>("投票内容编辑框", {68, 96, 419, 66}), true)),
      编辑超级按钮(captioned(window_.create<toolkit::ImageButton>("编辑超级按钮", {491, 96, 55, 20}), "编辑")),
      发表超级按钮(captioned(window_.create<toolkit::ImageButton>("发表超级按钮", {491, 128, 55, 20}), "发表")),
      透明标签3(captioned(window_.create<toolkit::TransparentLabel>("透明标签3", {8, 166, 60, 20}), "选    项：")),
      选项高级表格(window_.create<toolkit::Grid>("选项高级表格", {68, 166, 477, 136})),
      分组框2(captioned(window_.create<toolkit::GroupBox>("分组框2", {64, 308, 143, 48}), "投票保密选项")),
      记名单选框(captioned(window_.create<toolkit::RadioButton>("记名单选框", {8, 18, 60, 20}, &分组框2), "记名")),
      不记名单选框(
          captioned(window_.create<toolkit::RadioButton>("不记名单选框", {70, 18, 60, 20}, &分组框2), "不记名")),
      分组框1(captioned(window_.create<toolkit::GroupBox>("分组框1", {212, 308, 143, 48}), "投票方式")),
      单选框(captioned(window_.create<toolkit::RadioButton>("单选框", {8, 16, 48, 24}, &分组框1), "单选")),
      多选框(captioned(window_.create<toolkit::RadioButton>("多选框", {77, 16, 56, 24}, &分组框1), "多选")),
      分组框3(captioned(window_.create<toolkit::GroupBox>("分组框3", {360, 308, 143, 48}), "可否重复投票")),
      不重复单选框(
          captioned(window_.create<toolkit::RadioButton>("不重复单选框", {9, 16, 56, 24}, &分组框3), "不重复")),
      重复单选框(captioned(window_.create<toolkit::RadioButton>("重复单选框", {77, 16, 56, 24}, &分组框3), "重复")),
      透明标签6(captioned(window_.create<toolkit::TransparentLabel>("透明标签6", {8, 360, 63, 20}), "起始时间：")),
      起始日期框(window_.create<toolkit::DateBox>("起始日期框", {67, 360, 112, 20})),
      透明标签7(captioned(window_.create<toolkit::TransparentLabel>("透明标签7", {184, 360, 63, 20}), "结束时间：")),
      结束日期框(window_.create<toolkit::DateBox>("结束日期框", {243, 360, 112, 20})),
      添加超级按钮(captioned(window_.create<toolkit::ImageButton>("添加超级按钮", {381, 360, 80, 20}), "添加")),
      删除超级按钮(captioned(window_.create<toolkit::ImageButton>("删除超级按钮", {466, 360, 80, 20}), "删除")),
      form_{编辑框_接收部门, 编辑框_接收职工, 投票标题编辑框, 投票内容编辑框, 选项高级表格, 记名单选框, 不记名单选框,
            单选框,          多选框,          不重复单选框,   重复单选框,     起始日期框,   结束日期框, managerList} {
  // As laid out: the header and four empty option rows.
  选项高级表格.setColumnCount(2);
  选项高级表格.setRowCount(kNewBallotOptionRows + 1);
  // The handlers capture this, so the object must stay at its address as long as the window can
  // raise events.
  window_.onCreated = [this] { on_VoteEditorWindow_created(); };
  超级按钮_添加部门.onClicked = [this] { on_超级按钮_添加部门_clicked(); };
  超级按钮_添加职工.onClicked = [this] { on_超级按钮_添加职工_clicked(); };
  添加超级按钮.onClicked = [this] { on_添加超级按钮_clicked(); };
  删除超级按钮.onClicked = [this] { on_删除超级按钮_clicked(); };
  发表超级按钮.onClicked = [this] { on_发表超级按钮_clicked(); };
  编辑超级按钮.onClicked = [this] { on_编辑超级按钮_clicked(); };
  // The choosers fill the recipient boxes, so Tab passes them by; the action comes last, as in a
  // dialog, and only the one of 发表 and 编辑 that is shown is reached.
  编辑框_接收部门.setTabStop(false);
  编辑框_接收职工.setTabStop(false);
  window_.setTabOrder({&超级按钮_添加部门, &超级按钮_添加职工, &投票标题编辑框, &投票内容编辑框, &选项高级表格,
                       &添加超级按钮, &删除超级按钮, &分组框2, &分组框1, &分组框3, &起始日期框, &结束日期框,
                       &发表超级按钮, &编辑超级按钮});
}

void VoteEditorWindow::showModal() { window_.showModal(); }

// The add and delete buttons pass this on as trackIds, because only a stored ballot has option ids
// to keep in step with the rows.
bool VoteEditorWindow::editing() const { return callContext().editorMode == kModeEdit; }

void VoteEditorWindow::on_VoteEditorWindow_created() {
  // Close requests are ignored until the window is set up.
  CloseGuardOn(window_.handle());
  reportLocation(kLocationSetUp);
  applyColours();
  applyButtonImages();
  // Setting the button images reported a location of its own, so the set-up's is put back.
  reportLocation(kLocationSetUp);
  EditorState& state = callContext().editor;
  // Loading appends to these ids and row k is found at index k - 1, so a leftover entry would tie
  // rows to the wrong stored options.
  state.optionIds.clear();
  state.removedOptionIds.clear();
  setUpGridHeader();
  // This has to come before loading, because the employee lookup appends to the names and ids it
  // finds in the state.
  ClearRecipients(state);
  // These numbers serve a new ballot; in edit mode the grid is cut back to its header before the
  // stored options are inserted.
  for (int row = 1; row <= kNewBallotOptionRows; ++row)
    选项高级表格.setCellText(row, kNumberColumn, std::to_string(row));
  const std::string& mode = callContext().editorMode;
  if (mode == kModeInitiate) {
    setUpNewBallot();
  } else if (mode == kModeEdit) {
    // False means that the window has been destroyed, so the steps below, which use its handle and
    // controls, are skipped.
    if (!loadEditedBallot()) return;
  }
  CloseGuardOff(window_.handle());
  投票标题编辑框.setFocus();
  // On the last row, so that adding appends after the last option.
  选项高级表格.setCurrentCell(选项高级表格.rowCount() - 1, kNumberColumn);
}

void VoteEditorWindow::applyColours() {
  const toolkit::Colour background = host::外部接口_界面色_取背景颜色();
  window_.setBackgroundColour(background);
  // The array size has to match the list: a larger one would add null pointers, which the loop
  // dereferences. The edit boxes are left out because they have colours of their own.
  for (toolkit::Control* control : std::array<toolkit::Control*, 9>{
           &分组框1, &分组框2, &分组框3, &记名单选框, &不记名单选框, &单选框, &多选框, &不重复单选框, &重复单选框})
    control->setBackgroundColour(background);
  const toolkit::Colour border = host::外部接口_界面色_取边框颜色();
  for (toolkit::GroupBox* box : {&分组框1, &分组框2, &分组框3}) box->setBorderColour(border);
}

void VoteEditorWindow::applyButtonImages() {
  // As with the colours, the size must equal the number of entries, or the loop would dereference
  // a null button. Both chooser buttons share one set of images.
  const std::array<std::pair<toolkit::ImageButton*, ButtonImages>, 6> buttons{{
      {&超级按钮_添加部门, kChooseImages},
      {&超级按钮_添加职工, kChooseImages},
      {&发表超级按钮, kPublishImages},
      {&添加超级按钮, kAddImages},
      {&编辑超级按钮, kSaveImages},
      {&删除超级按钮, kDeleteImages},
  }};
  for (const auto& [button, images] : buttons) SetButtonImages(*button, images.first, images.second, images.third);
}

// Row 0 is the header in both modes, and the row counts set later keep at least that row.
void VoteEditorWindow::setUpGridHeader() {
  toolkit::Grid& grid = 选项高级表格;
  grid.setCellText(0, kNumberColumn, "序号");
  grid.setCellText(0, kOptionColumn, "选项");
  grid.setHeaderFormat(0, kNumberColumn);
  grid.setHeaderFormat(0, kOptionColumn);
  grid.setColumnWidth(kNumberColumn, kNumberColumnWidth);
  grid.setColumnWidth(kOptionColumn, kOptionColumnWidth);
}

void VoteEditorWindow::setUpNewBallot() {
  selectOf(单选框, 多选框, true);
  selectOf(记名单选框, 不记名单选框, true);
  selectOf(不重复单选框, 重复单选框, true);
  // Both dates start as the local day without a time. Equal dates differ by 0, so an untouched
  // pair passes the check of end against start.
  const text::OleDate today = text::datePart(text::localNow());
  起始日期框.setValue(today);
  结束日期框.setValue(today);
  选项高级表格.setRowCount(kNewBallotOptionRows + 1);
  // Only one of the two action buttons is shown, so a new ballot can be published but not saved as
  // an edit.
  编辑超级按钮.setVisible(false);
  发表超级按钮.setVisible(true);
}

// Fills the window from the stored ballot. The order matters: the department codes must be in the
// state before loadDepartments reads them, and the ballot row is released only after its last
// column has been read. Each false result comes after the window was destroyed.
bool VoteEditorWindow::loadEditedBallot() {
  const CallContext& context = callContext();
  EditorState& state = callContext().editor;
  // Only the header stays, since loadOptions appends below the existing rows and an empty row left
  // here would have no id.
  选项高级表格.setRowCount(1);
  发表超级按钮.setVisible(false);
  编辑超级按钮.setVisible(true);
  const toolkit::ListView& list = form_.超级列表框_标题;
  // The title is taken from the manager's list entry, the other fields from the ballot row.
  投票标题编辑框.setText(list.entryText(list.selectedIndex(), 0));
  const std::int32_t ballotId = list.entryValue(list.selectedIndex());

  store::RecordSet ballot(host::外部接口_多项查询(context.mysql, store::ballotById(ballotId)));
  reportLocation(kLocationSetUp);
  // A ballot deleted meanwhile gives no row: there is nothing to edit.
  if (!ballot.usable() || ballot.rowCount() == 0) {
    window_.destroy();
    return false;
  }
  const std::string content = ballot.text(store::column::投票内容);
  state.deptListText = ballot.text(store::column::接收部门);
  起始日期框.setValue(ballot.dateTime(store::column::起始时间));
  结束日期框.setValue(ballot.dateTime(store::column::结束时间));
  // A stored value other than the one tested selects the second button, so a pair is never left
  // without a choice.
  selectOf(单选框, 多选框, ballot.text(store::column::投票类型) == kSingle);
  selectOf(记名单选框, 不记名单选框, ballot.text(store::column::是否记名) == kNamed);
  // Here the pair is passed the other way round: only a stored kRepeated selects 重复单选框, and any
  // other value falls to 不重复单选框.
  selectOf(重复单选框, 不重复单选框, ballot.text(store::column::可否重复投票) == kRepeated);
  state.contentParts = text::split(content, kLogMark, 2);
  if (!loadDepartments()) return false;
  if (!loadEmployees(ballot.text(store::column::接收人员))) return false;
  ballot.release();
  // The box gets only what visibleContent returns. Saving reads the stored content again and hands
  // it to savedContent together with the box's text.
  投票内容编辑框.setText(visibleContent(content));
  return loadOptions(ballotId);
}

// The stored codes become row ids, the form the department chooser opens with.
bool VoteEditorWindow::loadDepartments() {
  EditorState& state = callContext().editor;
  // The codes are split into deptIds and replaced there one by one by row ids. For ",A1,B2," with
  // row ids 7 and 9 the chooser text becomes ",7,9,", while deptListText keeps the codes, as
  // saving writes them back.
  state.deptIds = text::split(state.deptListText, kListSeparator);
  state.deptChooserText = std::string(kListSeparator);
  for (std::string& entry : state.deptIds) {
    if (entry.empty()) continue;
    const std::string id =
        host::外部接口_单项查询(callContext().mysql, store::departmentRowIdFromCode(entry), store::column::id);
    if (id == host::kWrong) {
      window_.destroy();
      return false;
    }
    entry = id;
    state.deptChooserText += id + std::string(kListSeparator);
  }
  // By now deptIds must hold row ids, because the names are looked up by them.
  ShowRecipientNames(编辑框_接收部门, RecipientNames::Departments);
  return true;
}

bool VoteEditorWindow::loadEmployees(const std::string& staffList) {
  EditorState& state = callContext().editor;
  // Kept exactly as stored, so saving without a new choice writes the same list back.
  state.staffListText = staffList;
  state.staffNumbers = text::split(staffList, kListSeparator);
  if (!lookUpEmployees(state)) {
    window_.destroy();
    return false;
  }
  ShowRecipientNames(编辑框_接收职工, RecipientNames::Employees);
  return true;
}

bool VoteEditorWindow::loadOptions(std::int32_t ballotId) {
  EditorState& state = callContext().editor;
  store::RecordSet options(host::外部接口_多项查询(callContext().mysql, store::optionsOfBallot(ballotId)));
  reportLocation(kLocationSetUp);
  if (!options.usable()) {
    window_.destroy();
    return false;
  }
  toolkit::Grid& grid = 选项高级表格;
  for (const store::OptionRow& option : store::optionRowsInNumberOrder(options)) {
    // The count includes the header, so it is also the number of the next free row: with two
    // options loaded it is 3, and the new option becomes row 3.
    const int row = grid.rowCount();
    grid.insertRow(row);
    // The stored number is shown as it is; the rows are numbered from 1 again at the next
    // insertion, deletion or save.
    grid.setCellText(row, kNumberColumn, option.numberText);
    grid.setCellText(row, kOptionColumn, option.text);
    // Pushed in the order of the rows, which gives option row k index k - 1, the link that adding,
    // deleting and saving rely on.
    state.optionIds.push_back(option.id);
  }
  options.release();
  return true;
}

void VoteEditorWindow::on_超级按钮_添加部门_clicked() { chooseDepartments(form_); }

void VoteEditorWindow::on_超级按钮_添加职工_clicked() { chooseEmployees(form_); }

void VoteEditorWindow::on_添加超级按钮_clicked() { addOptionRow(选项高级表格, callContext().editor, editing()); }

void VoteEditorWindow::on_删除超级按钮_clicked() { deleteOptionRow(选项高级表格, callContext().editor, editing()); }

void VoteEditorWindow::on_发表超级按钮_clicked() { publishBallot(form_); }

// Saving leaves the window open, so a further click saves again with the option ids the last save
// left in the state.
void VoteEditorWindow::on_编辑超级按钮_clicked() { saveBallot(form_); }

}  // namespace vote
