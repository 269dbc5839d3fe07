/*
 * Finds the columns once, copies each remaining row of the result into an OptionRow, then sorts
 * the copies by number.
 */
#include "store/OptionRows.h"

#include <algorithm>
#include <utility>

#include "store/Columns.h"
#include "text/Text.h"

namespace store {

std::vector<OptionRow> optionRowsInNumberOrder(RecordSet& options) {
  std::vector<OptionRow> rows;
  const std::int32_t count = options.rowCount();
  if (count <= 0) return rows;
  const int id = options.columnAt(store::column::id);
  const int number = options.columnAt(store::column::选项序号);
  const int text = options.columnAt(store::column::投票选项);
  const int voters = options.columnAt(store::column::投票人);
  rows.reserve(static_cast<std::size_t>(count));
  for (std::int32_t i = 0; i < count; ++i, options.next()) {
    OptionRow row{options.integerAt(id), 0, options.textAt(number), options.textAt(text), options.textAt(voters)};
    // Converted from the text so that the sort compares values: as text, 10 would come before 2.
    row.number = text::toInteger(row.numberText);
    rows.push_back(std::move(row));
  }
  std::sort(rows.begin(), rows.end(), [](const OptionRow& a, const OptionRow& b) {
    // std::sort does not keep equal elements in their order, so the id decides.
    return a.number != b.number ? a.number < b.number : a.id < b.id;
  });
  return rows;
}

}  // namespace store
