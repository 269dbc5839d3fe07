// The version and interface texts that the module hands to the host, in UTF-8.
#pragma once

#include <string>

namespace vote {

// Twelve "label：value" lines, each ending with CR LF.
const std::string& versionText();
// The declaration of the three window exports: 21 lines joined by CR LF, none after the last.
const std::string& interfaceText();

}  // namespace vote
