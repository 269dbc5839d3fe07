#include "store/RecordSet.h"

#include <mysql.h>

#include <limits>
#include <optional>
#include <utility>

#include "text/Text.h"

namespace store {

namespace {

constexpr unsigned int kBinary = 63;

// The Chinese sets whose bytes GB18030 reads unchanged: gbk (28, 87), gb2312 (24, 86), their
// MariaDB no-pad collations (the same numbers plus 1024) and MySQL's gb18030 (248 to 250).
bool isChinese(unsigned int charset) {
  const unsigned int base = charset >= 1024 && charset < 2048 ? charset - 1024 : charset;
  switch (base) {
    case 24:
    case 28:
    case 86:
    case 87:
    case 248:
    case 249:
    case 250:
      return true;
    default:
      return false;
  }
}

// Chinese sets are decoded; UTF-8 (utf8 33, 83, 192…; utf8mb4 45, 46, 224…), binary (63) and
// every other set are taken as they come.
std::string decode(std::string_view bytes, unsigned int charset) {
  return isChinese(charset) ? text::fromGb18030(bytes) : std::string(bytes);
}

// Column names come in the connection's set, which only the text columns report; a result of
// numbers and blobs alone names its columns in UTF-8 or, failing that, in GBK.
std::string decodeName(std::string_view bytes, std::optional<unsigned int> connectionCharset) {
  if (connectionCharset) return decode(bytes, *connectionCharset);
  return text::isUtf8(bytes) ? std::string(bytes) : text::fromGb18030(bytes);
}

MYSQL_RES* asResult(void* result) { return static_cast<MYSQL_RES*>(result); }

}  // namespace

RecordSet::RecordSet(std::intptr_t handle) : handle_(handle) {
  if (handle_ <= 0) return;
  result_ = reinterpret_cast<MYSQL_RES*>(handle_);
  MYSQL_RES* result = asResult(result_);
  const unsigned int count = mysql_num_fields(result);
  // Each field through mysql_fetch_field_direct, never by indexing the field array: the host's
  // client library may lay MYSQL_FIELD out otherwise than the one we build with.
  std::optional<unsigned int> nameCharset;
  for (unsigned int i = 0; i < count && !nameCharset; ++i) {
    const MYSQL_FIELD* field = mysql_fetch_field_direct(result, i);
    if (field->charsetnr != kBinary) nameCharset = field->charsetnr;
  }
  columns_.reserve(count);
  for (unsigned int i = 0; i < count; ++i) {
    const MYSQL_FIELD* field = mysql_fetch_field_direct(result, i);
    columns_.push_back({decodeName(std::string_view(field->name, field->name_length), nameCharset), field->charsetnr});
  }
  fetch();
}

RecordSet::~RecordSet() { release(); }

RecordSet::RecordSet(RecordSet&& other) noexcept
    : handle_(std::exchange(other.handle_, 0)),
      result_(std::exchange(other.result_, nullptr)),
      row_(std::exchange(other.row_, nullptr)),
      lengths_(std::exchange(other.lengths_, nullptr)),
      columns_(std::move(other.columns_)),
      rowCount_(std::exchange(other.rowCount_, std::nullopt)),
      found_(std::move(other.found_)),
      lastDateText_(std::move(other.lastDateText_)),
      lastDate_(other.lastDate_) {}

RecordSet& RecordSet::operator=(RecordSet&& other) noexcept {
  if (this != &other) {
    release();
    handle_ = std::exchange(other.handle_, 0);
    result_ = std::exchange(other.result_, nullptr);
    row_ = std::exchange(other.row_, nullptr);
    lengths_ = std::exchange(other.lengths_, nullptr);
    columns_ = std::move(other.columns_);
    found_ = std::move(other.found_);
    lastDateText_ = std::move(other.lastDateText_);
    lastDate_ = other.lastDate_;
    rowCount_ = std::exchange(other.rowCount_, std::nullopt);
  }
  return *this;
}

bool RecordSet::usable() const { return result_ != nullptr; }

std::int32_t RecordSet::rowCount() {
  if (!usable()) return 0;
  if (!rowCount_) {
    const my_ulonglong rows = mysql_num_rows(asResult(result_));
    constexpr auto kMax = static_cast<my_ulonglong>(std::numeric_limits<std::int32_t>::max());
    rowCount_ = static_cast<std::int32_t>(rows > kMax ? kMax : rows);
  }
  return *rowCount_;
}

std::string RecordSet::text(std::string_view column) const {
  return textAt(row_ == nullptr ? -1 : columnIndex(column));
}

std::int32_t RecordSet::integer(std::string_view column) const {
  return integerAt(row_ == nullptr ? -1 : columnIndex(column));
}

text::OleDate RecordSet::dateTime(std::string_view column) const {
  return dateTimeAt(row_ == nullptr ? -1 : columnIndex(column));
}

int RecordSet::columnAt(std::string_view column) const { return usable() ? columnIndex(column) : -1; }

std::optional<std::string_view> RecordSet::bytesAt(int index) const {
  if (row_ == nullptr || index < 0 || static_cast<std::size_t>(index) >= columns_.size() || row_[index] == nullptr)
    return std::nullopt;
  return std::string_view(row_[index], lengths_[index]);
}

std::string RecordSet::textAt(int index) const {
  const std::optional<std::string_view> bytes = bytesAt(index);
  return bytes ? decode(*bytes, columns_[static_cast<std::size_t>(index)].charset) : std::string();
}

// Only a Chinese set needs decoding (a copy) first.
std::int32_t RecordSet::integerAt(int index) const {
  const std::optional<std::string_view> bytes = bytesAt(index);
  if (!bytes) return 0;
  if (isChinese(columns_[static_cast<std::size_t>(index)].charset)) return text::toInteger(textAt(index));
  return text::toInteger(*bytes);
}

text::OleDate RecordSet::dateTimeAt(int index) const {
  const std::optional<std::string_view> bytes = bytesAt(index);
  if (!bytes) return text::kNoDate;
  if (isChinese(columns_[static_cast<std::size_t>(index)].charset)) return text::toDateTime(textAt(index));
  if (*bytes != lastDateText_) {
    lastDate_ = text::toDateTime(*bytes);
    lastDateText_.assign(*bytes);
  }
  return lastDate_;
}

// Checked with or without a current row: the columns are known either way.
std::string RecordSet::text(Column column) const { return textAt(checkedIndex(column)); }

std::int32_t RecordSet::integer(Column column) const { return integerAt(checkedIndex(column)); }

text::OleDate RecordSet::dateTime(Column column) const { return dateTimeAt(checkedIndex(column)); }

int RecordSet::columnAt(Column column) const { return usable() ? checkedIndex(column) : -1; }

int RecordSet::checkedIndex(Column column) const {
  const int index = columnIndex(column.name);
  if (index < 0 && usable()) {
    if (const UnknownColumnHook hook = unknownColumnHook.load()) hook(column.name);
  }
  return index;
}

void RecordSet::next() {
  if (row_ != nullptr) fetch();
}

void RecordSet::release() {
  if (result_ != nullptr) mysql_free_result(asResult(result_));
  result_ = nullptr;
  row_ = nullptr;
  lengths_ = nullptr;
}

void RecordSet::fetch() {
  MYSQL_RES* result = asResult(result_);
  row_ = mysql_fetch_row(result);
  lengths_ = row_ != nullptr ? mysql_fetch_lengths(result) : nullptr;
}

int RecordSet::columnIndex(std::string_view column) const {
  // A remembered column still holds when its name equals the one asked now: the first exact
  // match of a name never changes.
  for (const Found& found : found_) {
    if (found.data == column.data() && found.size == column.size() &&
        columns_[static_cast<std::size_t>(found.index)].name == column)
      return found.index;
  }
  constexpr std::size_t kRemembered = 16;
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (columns_[i].name == column) {
      if (found_.size() < kRemembered) found_.push_back({column.data(), column.size(), static_cast<int>(i)});
      return static_cast<int>(i);
    }
  }
  for (std::size_t i = 0; i < columns_.size(); ++i) {
    if (text::equalsIgnoringAsciiCase(columns_[i].name, column)) return static_cast<int>(i);
  }
  return -1;
}

}  // namespace store
