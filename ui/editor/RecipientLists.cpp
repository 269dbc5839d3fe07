#include "ui/editor/RecipientLists.h"

#include <algorithm>
#include <cstdint>
#include <functional>

#include "host/Host.h"
#include "store/Columns.h"
#include "store/RecordSet.h"
#include "store/Statements.h"
#include "text/Text.h"
#include "ui/editor/EditorConstants.h"

namespace vote::editor {

void ClearRecipients(EditorState& state) {
  state.deptChooserText.clear();
  state.deptIds.clear();
  state.deptListText.clear();
  state.staffListText.clear();
  state.staffNumbers.clear();
  state.staffNames.clear();
  state.staffIdsText.clear();
}

std::vector<std::string> departmentIdsFromAnswer(std::string_view answer) {
  if (answer.empty()) return {};
  return text::split(answer, kListSeparator);
}

std::string staffListFromAnswer(std::string_view answer) {
  // Built by appending: GCC 12's -Wrestrict misreads an insert at the front under -O2.
  std::string list;
  if (answer.empty() || answer.front() != ',') list += kListSeparator;
  list += answer;
  if (list.back() != ',') list += kListSeparator;
  return list;
}

std::string shownNames(const std::vector<std::string>& names) {
  std::string shown;
  for (const std::string& name : names) {
    if (name.empty()) continue;
    shown += name;
    shown += kShownNameEnd;
  }
  return shown;
}

namespace {

// The parts of a text between its commas, as views into it.
std::vector<std::string_view> pieces(std::string_view list) {
  std::vector<std::string_view> found;
  for (std::size_t start = 0; start <= list.size();) {
    const std::size_t comma = std::min(list.find(kListSeparator, start), list.size());
    found.push_back(list.substr(start, comma - start));
    start = comma + 1;
  }
  return found;
}

// The recipients list as it grows, with every entry's start in it kept in an open-addressed hash
// table beside it: a whole department's members are looked up there instead of searched for in
// the growing text, and no entry is copied or allocated on its own.
class RecipientsList {
 public:
  void addOnce(std::string_view number) {
    if (number.empty()) return;
    const std::size_t start = list_.size();
    if (number.find(kListSeparator) == std::string_view::npos) {
      if (!remember(number, start)) return;
      list_ += number;
      list_ += kListSeparator;
      return;
    }
    // A number holding a comma spans several entries: only the text can tell.
    if (text::contains(list_, "," + std::string(number) + ",")) return;
    list_ += number;
    list_ += kListSeparator;
    std::size_t at = start;
    for (std::string_view entry : pieces(number)) {
      if (!entry.empty()) remember(entry, at);
      at += entry.size() + 1;
    }
  }

  // Each entry of a list text such as ",1002,1003,".
  void addEach(std::string_view list) {
    for (std::string_view number : pieces(list)) addOnce(number);
  }

  // Without its leading and trailing comma; a list of nobody is the empty text.
  std::string text() const { return list_.size() < 2 ? std::string() : list_.substr(1, list_.size() - 2); }

 private:
  // A slot holds the upper half of an entry's hash and the entry's start (lists stay far below
  // 4 GB); 0 is a free slot, as no entry starts at the list's leading comma. The hash half
  // spares most reads of the list.
  static constexpr std::uint64_t kOffsetBits = 0xFFFFFFFFu;

  std::string_view entryAt(std::size_t start) const {
    const std::string_view list(list_);
    return list.substr(start, list.find(kListSeparator, start) - start);
  }

  // Records that entry starts at start, unless it is there already: true when it was not.
  bool remember(std::string_view entry, std::size_t start) {
    if ((count_ + 1) * 2 > slots_.size()) grow();
    const std::uint64_t hash = std::hash<std::string_view>{}(entry);
    const std::size_t mask = slots_.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
      const std::uint64_t held = slots_[slot];
      if (held == 0) {
        slots_[slot] = (hash >> 32) << 32 | start;
        ++count_;
        return true;
      }
      if (held >> 32 == hash >> 32 && entryAt(held & kOffsetBits) == entry) return false;
    }
  }

  void grow() {
    std::vector<std::uint64_t> old(std::max<std::size_t>(slots_.size() * 2, 1024), 0);
    old.swap(slots_);
    const std::size_t mask = slots_.size() - 1;
    for (std::uint64_t held : old) {
      if (held == 0) continue;
      std::size_t slot = std::hash<std::string_view>{}(entryAt(held & kOffsetBits)) & mask;
      while (slots_[slot] != 0) slot = (slot + 1) & mask;
      slots_[slot] = held;
    }
  }

  std::string list_{kListSeparator};
  std::vector<std::uint64_t> slots_;
  std::size_t count_ = 0;
};

}  // namespace

std::string notifyRecipients(const std::vector<std::string>& departmentMembers, std::string_view staffListText) {
  RecipientsList list;
  for (const std::string& member : departmentMembers) list.addOnce(member);
  list.addEach(staffListText);
  return list.text();
}

std::string CollectNotifyRecipients(const EditorState& state) {
  const VoteHandle mysql = callContext().mysql;
  RecipientsList list;
  // Each department's members go into the list as they are read, before its record set is freed.
  for (const std::string& code : text::split(state.deptListText, kListSeparator)) {
    if (code.empty()) continue;
    store::RecordSet employees(host::外部接口_多项查询(mysql, store::employeesOfDepartment(code)));
    if (!employees.usable()) continue;
    const std::int32_t rows = employees.rowCount();
    for (std::int32_t row = 0; row < rows; ++row, employees.next())
      list.addOnce(employees.text(store::column::员工编号));
    employees.release();
  }
  list.addEach(state.staffListText);
  return list.text();
}

}  // namespace vote::editor
