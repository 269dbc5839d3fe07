// The reference host's skin files, read for the toolkit's picture tests.
#pragma once

#include <fstream>
#include <iterator>
#include <string>

#include "toolkit/Types.h"

namespace vote::testing {

inline toolkit::Bytes skinFile(const std::string& name) {
  std::ifstream in(std::string(VOTE_SKIN_DIR) + "/" + name, std::ios::binary);
  return toolkit::Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace vote::testing
