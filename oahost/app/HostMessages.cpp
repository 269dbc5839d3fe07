/*
 * Forwards to the toolkit's message box, which takes the text before the title, the reverse of
 * these functions; confirm counts an answer other than yes as no.
 */
#include "oahost/app/HostMessages.h"

#include "toolkit/MessageBox.h"

namespace oahost::app {

void inform(const std::string& title, const std::string& text) {
  toolkit::messageBox(text, title, toolkit::mb::kOk | toolkit::mb::kIconInformation);
}

void warn(const std::string& title, const std::string& text) {
  toolkit::messageBox(text, title, toolkit::mb::kOk | toolkit::mb::kIconWarning);
}

bool confirm(const std::string& title, const std::string& text) {
  return toolkit::messageBox(text, title, toolkit::mb::kYesNo | toolkit::mb::kIconQuestion) == toolkit::mb::kIdYes;
}

}  // namespace oahost::app
