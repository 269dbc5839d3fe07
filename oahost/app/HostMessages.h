// The host window's own messages, shown as every message of the host is: through the toolkit's
// message box, with Chinese buttons, centred on the window that raised it.
#pragma once

#include <string>

namespace oahost::app {

void inform(const std::string& title, const std::string& text);
void warn(const std::string& title, const std::string& text);
// True when the user answers yes.
bool confirm(const std::string& title, const std::string& text);

}  // namespace oahost::app
