// Names each case of a table-driven test after its row's `name`, so a failure says which row.
#pragma once

#include <string>
#include "tests/support/RowName.h"

namespace vote::testing {

struct RowName {
  template <class Info>
  std::string operator()(const Info& info) const {
    return std::string(info.param.name);
  }
};

}  // namespace vote::testing
