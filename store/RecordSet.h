// Reads a result set whose handle the host's multi-row query returned (a MYSQL_RES* as an
// integer): the first row is current from the start, next() moves on, and the set is freed on
// release() or destruction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "store/Columns.h"
#include "text/DateTime.h"

namespace store {

class RecordSet {
 public:
  // Takes ownership of the result set; a handle of 0 or less means there is none.
  explicit RecordSet(std::intptr_t handle);
  ~RecordSet();
  RecordSet(const RecordSet&) = delete;
  RecordSet& operator=(const RecordSet&) = delete;
  RecordSet(RecordSet&& other) noexcept;
  RecordSet& operator=(RecordSet&& other) noexcept;

  // True for a handle greater than 0 that has not been released.
  bool usable() const;

  // Asked of the client library once, then kept. 0 when unusable.
  std::int32_t rowCount();

  // The named column of the current row as UTF-8. A column that cannot be read (no current
  // row, unknown name, NULL) is the empty text.
  std::string text(std::string_view column) const;
  std::int32_t integer(std::string_view column) const;
  text::OleDate dateTime(std::string_view column) const;

  // The place of a column as the reads above find it, -1 when there is none: a caller going
  // through many rows finds its columns once and reads them by place.
  int columnAt(std::string_view column) const;

  // The module's own reads, by a name of store/Columns.h: the same values, but a name the
  // result has no column for is told to unknownColumnHook before it reads as an unknown name.
  std::string text(Column column) const;
  std::int32_t integer(Column column) const;
  text::OleDate dateTime(Column column) const;
  int columnAt(Column column) const;

  // The same reads by place; a place that is no column reads as an unknown name.
  std::string textAt(int index) const;
  std::int32_t integerAt(int index) const;
  text::OleDate dateTimeAt(int index) const;

  // Makes the next row current; past the last row there is no current row.
  void next();

  // Frees the result set; further calls do nothing.
  void release();

 private:
  struct Field {
    std::string name;  // UTF-8
    unsigned int charset = 0;
  };

  void fetch();
  int columnIndex(std::string_view column) const;
  // columnIndex, telling the hook of a name that a usable result lacks.
  int checkedIndex(Column column) const;
  // The current row's bytes at index, nullopt when there is no row, no such column or NULL.
  std::optional<std::string_view> bytesAt(int index) const;

  std::intptr_t handle_ = 0;
  void* result_ = nullptr;            // MYSQL_RES*
  char** row_ = nullptr;              // MYSQL_ROW of the current row
  unsigned long* lengths_ = nullptr;  // byte lengths of the current row's values
  std::vector<Field> columns_;
  std::optional<std::int32_t> rowCount_;
  // The columns found by exact name, by where the name asked for lies: a caller going through
  // the rows asks with the same few names again and again.
  struct Found {
    const char* data = nullptr;
    std::size_t size = 0;
    int index = -1;
  };
  mutable std::vector<Found> found_;
  // The last date-time text read and its value: rows often share a closing time.
  mutable std::string lastDateText_;
  mutable text::OleDate lastDate_ = text::kNoDate;
};

}  // namespace store
