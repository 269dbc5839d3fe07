// The addressees of a notification, as the notification service stores them.
#pragma once

#include <string_view>
#include <vector>

namespace oahost::notify {

// The addressees of a recipients text: blanks trimmed, empty entries and repeats left out, in
// byte order. That is the order of the recipient index the rows go into: the employees of whole
// departments then enter it in one sweep instead of one sweep per department.
// The views point into recipients.
std::vector<std::string_view> addressees(std::string_view recipients);

}  // namespace oahost::notify
