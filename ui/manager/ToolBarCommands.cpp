/*
 * Carries out the commands that create, edit or delete a ballot and those that show help and
 * program information. Creating and editing share one path: set the mode, block closing, run the
 * modal editor, reload the list and allow closing again. Deleting works on the selected entry and
 * changes the list only after the database statements have succeeded.
 */
#include "ui/manager/ToolBarCommands.h"

#include <functional>
#include <string>
#include <utility>

#include "host/Host.h"
#include "store/Statements.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"
#include "ui/Constants.h"
#include "ui/editor/VoteEditorWindow.h"
#include "ui/manager/BallotList.h"
#include "ui/manager/ManagerConstants.h"

namespace vote::manager {

namespace {

// The editor in the given mode, modal; the manager ignores close requests until its list is
// reloaded.
void runEditor(toolkit::Window& manager, BallotPane& pane, std::string_view mode) {
  // The mode travels through the shared call context, so it is set before the editor is
  // constructed.
  callContext().editorMode = std::string(mode);
  CloseGuardOn(manager.handle());
  const int selected = pane.超级列表框_标题.selectedIndex();
  {
    // The inner block ends the editor's lifetime before the list it was given is refilled.
    VoteEditorWindow editor(pane.超级列表框_标题);
    editor.showModal();
  }
  reloadBallotList(pane.超级列表框_标题, selected);
  CloseGuardOff(manager.handle());
}

}  // namespace

void reloadBallotList(toolkit::ListView& list, int index) {
  // Clearing and refilling would otherwise show the details of every passing selection,
  // among them ballot 0 while the list is empty.
  std::function<void()> showDetails = std::exchange(list.onSelectionChanged, nullptr);
  loadBallotList(list);
  list.select(index);
  list.onSelectionChanged = std::move(showDetails);
  if (list.selectedIndex() >= 0 && list.onSelectionChanged) list.onSelectionChanged();
}

void initiateBallot(toolkit::Window& manager, BallotPane& pane) { runEditor(manager, pane, kModeInitiate); }

void editBallot(toolkit::Window& manager, BallotPane& pane) {
  if (pane.超级列表框_标题.selectedIndex() < 0) return;
  runEditor(manager, pane, kModeEdit);
}

// The first statement that fails shows its message and ends the command, with the entry still
// listed and the content box unchanged. After success the entry is removed directly, without a
// reload.
void deleteBallot(BallotPane& pane) {
  const VoteHandle mysql = callContext().mysql;
  toolkit::ListView& list = pane.超级列表框_标题;
  const int selected = list.selectedIndex();
  if (selected < 0) {
    host::外部接口_信息框(mysql, kMessageNothingToDelete);
    return;
  }
  if (host::外部接口_信息框(mysql, kMessageConfirmDelete) == kAnswerKeep) return;
  for (const std::string& statement : store::deletingBallot(list.entryValue(selected)))
    if (!executeOrShow(statement, kMessageDeleteFailed)) return;
  host::外部接口_信息框(mysql, kMessageDeleted);
  list.removeEntry(selected);
  list.repaint();
  pane.投票内容编辑框.setText({});
}

void showHelp(toolkit::Window& manager) {
  const CallContext& context = callContext();
  // The guard spans the whole help call, so close requests to the manager are ignored until it has
  // returned.
  CloseGuardOn(manager.handle());
  host::外部接口_帮助(context.mysql, context.employee, context.menu, kModuleNumber);
  reportLocation(kLocationAfterHelp);
  CloseGuardOff(manager.handle());
}

void showAbout(toolkit::Window& manager) {
  host::外部接口_关于(callContext().mysql, manager.caption(), kModuleVersion);
}

}  // namespace vote::manager
