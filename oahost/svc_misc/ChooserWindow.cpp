#include "oahost/svc_misc/ChooserWindow.h"

#include <algorithm>

namespace oahost::chooser {

namespace {

// Small enough for a low screen, large enough that the buttons stay whole and clear of the count.
constexpr int kSmallestWidth = 320;
constexpr int kSmallestHeight = 240;

template <class C>
C& captioned(C& control, const std::string& caption) {
  control.setCaption(caption);
  return control;
}

}  // namespace

ChooserWindow::ChooserWindow(Mode mode, const std::vector<Group>& listing, const std::vector<std::string>& tickedIds,
                             const std::string& caption)
    : mode_(mode),
      window_("PersonnelChooserWindow", {240, 120, 380, 480}, caption),
      标签_查找(captioned(window_.create<toolkit::Label>("标签_查找", {12, 13, 44, 24}), "查找：")),
      编辑框_查找(window_.create<toolkit::EditBox>("编辑框_查找", {56, 12, 312, 26})),
      树型框_选择(window_.create<toolkit::TreeView>("树型框_选择", {12, 48, 356, 376})),
      标签_已选(window_.create<toolkit::Label>("标签_已选", {12, 438, 176, 28})),
      按钮_确定(captioned(window_.create<toolkit::ImageButton>("按钮_确定", {200, 438, 80, 28}), "确定")),
      按钮_取消(captioned(window_.create<toolkit::ImageButton>("按钮_取消", {288, 438, 80, 28}), "取消")) {
  const bool departments = mode_ == Mode::Departments;
  树型框_选择.addColumn(departments ? "部门名称" : "姓名", 220);
  树型框_选择.addColumn(departments ? "部门编号" : "员工编号", 110);
  树型框_选择.setRootDecorated(!departments);
  auto addEntry = [this, &tickedIds](int parent, const Entry& entry) {
    const int item = 树型框_选择.addItem(parent, entry.name);
    树型框_选择.setItemText(item, 1, entry.number);
    树型框_选择.setItemCheckable(item, true);
    树型框_选择.setItemChecked(item, std::find(tickedIds.begin(), tickedIds.end(), entry.id) != tickedIds.end());
    entries_.emplace_back(item, &entry);
    return item;
  };
  for (const Group& group : listing) {
    if (departments) {
      for (const Entry& entry : group.entries) addEntry(0, entry);
      continue;
    }
    const int heading = 树型框_选择.addItem(0, group.heading);
    std::vector<int> items;
    for (const Entry& entry : group.entries) items.push_back(addEntry(heading, entry));
    headings_.emplace_back(heading, std::move(items));
  }
  树型框_选择.expandAll();
  showTickedCount();
  编辑框_查找.onTextChanged = [this] { on_编辑框_查找_textChanged(); };
  树型框_选择.onItemChecked = [this] { on_树型框_选择_itemChecked(); };
  按钮_确定.onClicked = [this] { on_按钮_确定_clicked(); };
  按钮_取消.onClicked = [this] { on_按钮_取消_clicked(); };
  // Enter in the search box or the list answers with the ticked entries, as 确定 does.
  window_.setDefaultButton(&按钮_确定);
  window_.setSmallestSize(kSmallestWidth, kSmallestHeight);
  window_.onSizeChanged = [this] { on_窗口_sizeChanged(); };
}

std::optional<std::vector<const Entry*>> ChooserWindow::run() {
  window_.showModal();
  if (!accepted_) return std::nullopt;
  std::vector<const Entry*> chosen;
  for (const auto& [item, entry] : entries_)
    if (树型框_选择.isItemChecked(item)) chosen.push_back(entry);
  return chosen;
}

// Hides what does not match; a department heading stays while one of its employees shows.
// Ticks of hidden entries are kept.
void ChooserWindow::on_编辑框_查找_textChanged() {
  const std::string search = 编辑框_查找.text();
  for (const auto& [item, entry] : entries_) 树型框_选择.setItemHidden(item, !matches(*entry, search));
  for (const auto& [heading, items] : headings_) {
    const bool anyShown =
        std::any_of(items.begin(), items.end(), [this](int item) { return !树型框_选择.isItemHidden(item); });
    树型框_选择.setItemHidden(heading, !anyShown);
  }
}

// The list takes what the window gains; the search box widens with it and the count and the
// buttons keep to the bottom edge. A window made smaller all the same (a display without a
// window manager ignores the smallest size) keeps that size's places and is cut off.
void ChooserWindow::on_窗口_sizeChanged() {
  const int width = std::max(window_.clientWidth(), kSmallestWidth);
  const int height = std::max(window_.clientHeight(), kSmallestHeight);
  编辑框_查找.move(56, 12, width - 68, 26);
  树型框_选择.move(12, 48, width - 24, height - 104);
  标签_已选.move(12, height - 42, width - 204, 28);
  按钮_确定.move(width - 180, height - 42, 80, 28);
  按钮_取消.move(width - 92, height - 42, 80, 28);
}

void ChooserWindow::on_树型框_选择_itemChecked() { showTickedCount(); }

void ChooserWindow::on_按钮_确定_clicked() {
  accepted_ = true;
  window_.destroy();
}

void ChooserWindow::on_按钮_取消_clicked() { window_.requestClose(); }

void ChooserWindow::showTickedCount() {
  const auto ticked = std::count_if(entries_.begin(), entries_.end(),
                                    [this](const auto& pair) { return 树型框_选择.isItemChecked(pair.first); });
  const std::string count = std::to_string(ticked);
  标签_已选.setCaption(mode_ == Mode::Departments ? "已选 " + count + " 个部门" : "已选 " + count + " 人");
}

}  // namespace oahost::chooser

namespace oahost::chooser {

std::optional<std::vector<const Entry*>> choose(Mode mode, const std::vector<Group>& listing,
                                                const std::vector<std::string>& tickedIds, const std::string& caption) {
  ChooserWindow window(mode, listing, tickedIds, caption);
  return window.run();
}

}  // namespace oahost::chooser
