// The host's word that the database does not answer, until the toolkit has Win32 windows: a
// message box, which cannot pile up because it holds the thread until it is answered.
#include "oahost/svc_shared/OutageNotice.h"

#include <string>

#include "oahost/core/Answering.h"
#include "toolkit/MessageBox.h"

namespace oahost::shared {

void tellIfUnanswered(MYSQL* connection) {
  bool outageBegan = false;
  if (!takeOutageNews(connection, outageBegan)) return;
  toolkit::messageBox(std::string(kOutageNoticeText), "提示", 0x30);
}

}  // namespace oahost::shared
