// What the host's department and employee chooser lists, what it opens with ticked, and the
// forms of its answers: department ids, or employee numbers, separated by ",".
#pragma once

#include <mysql.h>

#include <optional>
#include <string>
#include <vector>

namespace oahost::chooser {

enum class Mode { Departments, Employees };

struct Entry {
  std::string id;      // personmanage_sort.id or personnel_file.id, in decimal
  std::string name;    // 类别名称 or 姓名
  std::string number;  // 类别编号 or 员工编号
};

// Departments: one group without heading. Employees: a group per department that has any, in
// the departments' order, then one for employees whose department has no row.
struct Group {
  std::string heading;  // 类别名称
  std::vector<Entry> entries;
};

// nullopt when the host cannot read its tables.
std::optional<std::vector<Group>> loadListing(MYSQL* connection, Mode mode);

// The row ids of a selection as modules hand it in: separated by ",", blanks trimmed, empty
// entries left out.
std::vector<std::string> selectedIds(const std::string& selection);

// The answer for the chosen entries, in their order.
std::string answerFor(Mode mode, const std::vector<const Entry*>& chosen);

// The answer that keeps the selection handed in: department ids as they are, employee row ids
// as their numbers (an id the listing does not hold is left out).
std::string keptAnswer(Mode mode, const std::string& selection, const std::vector<Group>& listing);

// True when the entry's name or number holds the search text (trimmed, Latin letters in any
// case); the empty search finds every entry.
bool matches(const Entry& entry, const std::string& search);

// Runs the chooser's window over the listing with the given entries ticked: the ticked entries,
// in list order, when the user pressed OK; nullopt when it was cancelled or closed.
std::optional<std::vector<const Entry*>> choose(Mode mode, const std::vector<Group>& listing,
                                                const std::vector<std::string>& tickedIds, const std::string& caption);

}  // namespace oahost::chooser
