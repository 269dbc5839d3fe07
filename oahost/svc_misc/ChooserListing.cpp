/*
 * Reads departments and employees from the database into groups, and turns a selection or the
 * chosen entries into a comma-separated answer. The groups own the entries that answerFor receives
 * as pointers, so the listing must outlive them. A selection comes in as row ids in both modes,
 * but employees are answered by number, which is why keptAnswer needs the listing to translate.
 */
#include "oahost/svc_misc/ChooserListing.h"

#include <algorithm>
#include <map>

#include "oahost/core/Service.h"
#include "text/Text.h"

namespace oahost::chooser {

namespace {

constexpr const char* kNoDepartment = "未分部门";

// Changes only A to Z, so the bytes of Chinese UTF-8 text pass through untouched.
std::string lowered(std::string_view s) {
  std::string out(s);
  std::transform(out.begin(), out.end(), out.begin(),
                 [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
  return out;
}

}  // namespace

std::optional<std::vector<Group>> loadListing(MYSQL* connection, Mode mode) {
  if (connection == nullptr) return std::nullopt;
  std::optional<Rows> departments =
      readAll(connection, "SELECT id,`类别编号`,`类别名称` FROM personmanage_sort ORDER BY id");
  if (!departments) return std::nullopt;
  if (mode == Mode::Departments) {
    Group all;
    for (const auto& row : departments->values) all.entries.push_back(Entry{row[0], row[2], row[1]});
    return std::vector<Group>{std::move(all)};
  }
  std::optional<Rows> employees =
      readAll(connection, "SELECT id,`员工编号`,`姓名`,`所属部门` FROM personnel_file ORDER BY id");
  if (!employees) return std::nullopt;

  std::vector<Group> groups;
  std::map<std::string, std::size_t> groupOfCode;  // the first department with that code
  for (const auto& row : departments->values) {
    if (groupOfCode.count(row[1]) != 0) continue;
    // Holds an index rather than a pointer, because a later push_back may reallocate groups.
    groupOfCode[row[1]] = groups.size();
    groups.push_back(Group{row[2], {}});
  }
  Group unplaced{kNoDepartment, {}};
  for (const auto& row : employees->values) {
    auto found = groupOfCode.find(row[3]);
    Group& group = found == groupOfCode.end() ? unplaced : groups[found->second];
    group.entries.push_back(Entry{row[0], row[2], row[1]});
  }
  // Appended last, then filtered with the rest: given departments A and B, with employees only in
  // B and under an unknown code, the result is B followed by 未分部门.
  groups.push_back(std::move(unplaced));
  groups.erase(std::remove_if(groups.begin(), groups.end(), [](const Group& g) { return g.entries.empty(); }),
               groups.end());
  return groups;
}

std::vector<std::string> selectedIds(const std::string& selection) { return text::entries(selection, ","); }

std::string answerFor(Mode mode, const std::vector<const Entry*>& chosen) {
  std::vector<std::string> entries;
  for (const Entry* entry : chosen) entries.push_back(mode == Mode::Departments ? entry->id : entry->number);
  return text::join(entries, ",");
}

std::string keptAnswer(Mode mode, const std::string& selection, const std::vector<Group>& listing) {
  std::vector<std::string> ids = selectedIds(selection);
  if (mode == Mode::Departments) return text::join(ids, ",");
  std::map<std::string, std::string> numberOfId;
  for (const Group& group : listing)
    for (const Entry& entry : group.entries) numberOfId.emplace(entry.id, entry.number);
  std::vector<std::string> numbers;
  // The answer follows the selection's order: if the listing holds only id 7 with number 0012,
  // "9,7" gives "0012". An empty listing therefore gives an empty answer.
  for (const std::string& id : ids) {
    auto found = numberOfId.find(id);
    if (found != numberOfId.end()) numbers.push_back(found->second);
  }
  return text::join(numbers, ",");
}

bool matches(const Entry& entry, const std::string& search) {
  std::string wanted = lowered(text::trim(search));
  return wanted.empty() || text::contains(lowered(entry.name), wanted) || text::contains(lowered(entry.number), wanted);
}

}  // namespace oahost::chooser
