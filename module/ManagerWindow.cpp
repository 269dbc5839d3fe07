/*
 * Shows the window modally from a local object, which is destroyed once showModal returns.
 */
#include "module/ManagerWindow.h"

#include "ui/manager/VoteManagerWindow.h"

namespace vote {

void openManagerWindow() {
  VoteManagerWindow window;
  window.showModal();
}

}  // namespace vote
