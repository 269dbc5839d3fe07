// A ballot's option rows read whole from the options query and put in the order of their
// numbers, ties by row id: the query asks for no order and the server returns the rows by id,
// which puts an option inserted in the middle last.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "store/RecordSet.h"

namespace store {

struct OptionRow {
  std::int32_t id = 0;
  std::int32_t number = 0;
  std::string numberText;  // `选项序号` as stored
  std::string text;        // `投票选项`
  std::string voters;      // `投票人`
};

// Every row of the record set, from its current row on; the caller releases the set.
std::vector<OptionRow> optionRowsInNumberOrder(RecordSet& options);

}  // namespace store
