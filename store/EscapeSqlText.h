// The escaping of every text value that goes between quotes, or into a LOCATE pattern, of a
// statement built in this folder.
#pragma once

#include <string>
#include <string_view>

namespace store {

// Reports its location code to the host first, then doubles every "'" and afterwards every "\".
// Works on UTF-8, where both are always whole characters: the trail byte 0x5C of a GBK
// character such as 乗 only appears after the host's conversion, so it is never doubled and no
// value can close its quotes early.
std::string EscapeSqlText(std::string_view text);

}  // namespace store
