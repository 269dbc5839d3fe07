// Sizes and shows the manager window's template controls from the host's configuration.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "host/Boundary.h"

namespace toolkit {
class Window;
}

namespace vote::manager {

// What the eleven keys of section "009" decide, defaults applied.
struct TemplateConfiguration {
  int bannerHeight = 60;
  bool toolBarListStyle = true;
  int toolBarHeight = 55;
  int queryGroupHeight = 46;
  int treeWidth = 180;
  bool showMinimise = true;
  bool showRestore = true;
  bool showMaximise = true;
  bool operator==(const TemplateConfiguration&) const = default;
};

// Reads the keys in their order through lookup(key) and derives the values: trimmed, the
// empty text selects the default, anything else is a decimal number with its fraction dropped.
TemplateConfiguration deriveTemplateConfiguration(const std::function<std::string(std::string_view key)>& lookup);

// The configuration reader: with a MySQL handle of 0 it shows "句柄传递错误" and changes nothing.
void readConfiguration(VoteHandle mysql, toolkit::Window& window);

}  // namespace vote::manager
