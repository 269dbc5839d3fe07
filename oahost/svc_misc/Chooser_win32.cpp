// The chooser on Windows comes with the toolkit's Win32 windows; until then it says so and
// answers as a cancelled chooser does.
#include "oahost/svc_misc/ChooserListing.h"

#include "toolkit/MessageBox.h"

namespace oahost::chooser {

std::optional<std::vector<const Entry*>> choose(Mode, const std::vector<Group>&, const std::vector<std::string>&,
                                                const std::string& caption) {
  toolkit::messageBox("此平台的选择窗口尚未构建。", caption, toolkit::mb::kIconInformation | toolkit::mb::kOk);
  return std::nullopt;
}

}  // namespace oahost::chooser
