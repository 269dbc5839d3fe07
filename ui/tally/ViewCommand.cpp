/*
 * Lets only holders of the view right open the tally. The ballot's named flag travels through the
 * shared call context, since openBeside takes just an id and a rectangle.
 */
#include "ui/tally/ViewCommand.h"

#include <string>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/Statements.h"
#include "ui/CallContext.h"
#include "ui/CloseGuard.h"
#include "ui/Constants.h"
#include "ui/tally/TallyConstants.h"
#include "ui/tally/VoteTallyWindow.h"

namespace vote::tally {

using namespace tally;

void runViewCommand(toolkit::Window& manager, std::int32_t ballotId) {
  CallContext& context = callContext();
  reportLocation(kLocationViewCommand);
  if (!holdsRight(kRightView)) {
    host::外部接口_信息框(context.mysql, kNoViewRightMessage);
    return;
  }
  const std::string named =
      host::外部接口_单项查询(context.mysql, store::ballotById(ballotId), store::column::是否记名);
  if (named == host::kWrong) return;
  // Must be set before openBeside, because fillOptionRows reads it; any answer but kNamed counts
  // as anonymous.
  context.tallyNamedFlag = named == kNamed ? kNamed : kAnonymous;

  CloseGuardOn(manager.handle());
  VoteTallyWindow::openBeside(ballotId, manager.rect());
  CloseGuardOff(manager.handle());
}

}  // namespace vote::tally
