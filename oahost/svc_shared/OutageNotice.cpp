/*
 * Puts up a small modeless window with one label when the connection has outage news, unless a
 * window of that name is already open.
 */
#include "oahost/svc_shared/OutageNotice.h"

#include <memory>
#include <string>

#include "oahost/core/Answering.h"
#include "toolkit/Label.h"
#include "toolkit/Window.h"

namespace oahost::shared {

void tellIfUnanswered(MYSQL* connection) {
  bool outageBegan = false;
  if (!takeOutageNews(connection, outageBegan)) return;
  // An open box is known by its name alone, so the window made below must carry this same
  // constant.
  for (toolkit::Window* open : toolkit::Window::openWindows())
    if (open->name() == kOutageNoticeWindow) return;
  auto notice =
      std::make_shared<toolkit::Window>(std::string(kOutageNoticeWindow), toolkit::Rect{200, 200, 360, 90}, "提示");
  notice->create<toolkit::Label>("数据库无响应标签", toolkit::Rect{16, 24, 328, 40})
      .setCaption(std::string(kOutageNoticeText));
  notice->showModeless(notice);
}

}  // namespace oahost::shared
