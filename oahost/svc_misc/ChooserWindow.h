// The chooser's window: the entries in a tree with tick boxes (employees under their
// departments), a search box that hides what does not match, OK and cancel; the list grows
// with the window. In the list Space ticks an entry and Enter answers as OK does.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "oahost/svc_misc/ChooserListing.h"
#include "toolkit/EditBox.h"
#include "toolkit/ImageButton.h"
#include "toolkit/Label.h"
#include "toolkit/TreeView.h"
#include "toolkit/Window.h"

namespace oahost::chooser {

class ChooserWindow {
 public:
  ChooserWindow(Mode mode, const std::vector<Group>& listing, const std::vector<std::string>& tickedIds,
                const std::string& caption);

  // Runs the window modally. The ticked entries, in list order, when the user pressed OK;
  // nullopt when the window was cancelled or closed.
  std::optional<std::vector<const Entry*>> run();

 private:
  void on_窗口_sizeChanged();
  void on_编辑框_查找_textChanged();
  void on_树型框_选择_itemChecked();
  void on_按钮_确定_clicked();
  void on_按钮_取消_clicked();
  void showTickedCount();

  Mode mode_;
  toolkit::Window window_;
  toolkit::Label& 标签_查找;
  toolkit::EditBox& 编辑框_查找;
  toolkit::TreeView& 树型框_选择;
  toolkit::Label& 标签_已选;
  toolkit::ImageButton& 按钮_确定;
  toolkit::ImageButton& 按钮_取消;
  // Each tickable item with its entry, in list order; group headings with their items.
  std::vector<std::pair<int, const Entry*>> entries_;
  std::vector<std::pair<int, std::vector<int>>> headings_;
  bool accepted_ = false;
};

}  // namespace oahost::chooser
