// svc_layout: the layout adjuster. A registered window hands over its horizontal splitter, the
// two panes on either side of it and its two sets of pane buttons; the adjuster then sizes the
// panes on the buttons' minimise, restore and maximise, follows the splitter, keeps the
// buttons at the right end of each pane's heading row and the lower pane's heading above it.
// Restored, the upper pane keeps its share of the height the panes share, so a window made
// small and then large again gets its panes back. It works through the toolkit's handle API
// alone, as a host library works through the operating system.
#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/Imports.h"
#include "oahost/core/Service.h"
#include "oahost/testing/Testing.h"
#include "text/Text.h"
#include "toolkit/Types.h"
#include "toolkit/WindowProc.h"

using namespace oahost;

namespace {

constexpr int kButtonSize = 16;
constexpr int kButtonStep = 18;      // a button and the gap to its neighbour
constexpr int kUpperRowOffset = 23;  // from the upper pane's top up to the buttons of set 1
constexpr int kLowerRowOffset = 18;  // from the lower pane's top up to the buttons of set 2

enum class PaneState { Restored, UpperMinimised, UpperMaximised };

struct Managed {
  VoteHandle splitter = 0;
  VoteHandle upper = 0;
  VoteHandle lower = 0;
  // Minimise, restore, maximise of set 1 (the upper pane's), then of set 2 (the lower pane's).
  std::array<VoteHandle, 6> buttons{};
  VoteHandle filler = 0;  // taken with the buttons; it stays where the window puts it
  PaneState state = PaneState::Restored;
  // The restored upper pane's share of the height the panes share: set by the window's own
  // layout and by a drop of the splitter; what a resize and restore go back to.
  double upperShare = 0.0;
  // The upper pane's height as the adjuster last left it restored; -1 before the first fit.
  // Another height means that the window laid the pane out itself.
  int fittedUpperHeight = -1;
};

std::map<VoteHandle, Managed>& managedWindows() {
  static std::map<VoteHandle, Managed> windows;
  return windows;
}

Managed* managed(VoteHandle window) {
  auto found = managedWindows().find(window);
  return found == managedWindows().end() ? nullptr : &found->second;
}

std::optional<VoteHandle> handleOf(std::string_view decimalText) {
  VoteHandle value = 0;
  const char* end = decimalText.data() + decimalText.size();
  auto [stop, error] = std::from_chars(decimalText.data(), end, value);
  if (error != std::errc() || stop != end || value <= 0) return std::nullopt;
  return value;
}

std::optional<std::vector<VoteHandle>> handleList(const std::string& joined, std::size_t count) {
  std::vector<VoteHandle> handles;
  for (const std::string& piece : text::split(joined, ",")) {
    std::optional<VoteHandle> handle = handleOf(piece);
    if (!handle) return std::nullopt;
    handles.push_back(*handle);
  }
  if (handles.size() != count) return std::nullopt;
  return handles;
}

toolkit::Rect rectOf(VoteHandle handle) {
  toolkit::Rect r;
  toolkit_get_rect(handle, &r.left, &r.top, &r.width, &r.height);
  return r;
}

void moveTo(VoteHandle handle, const toolkit::Rect& r) { toolkit_move(handle, r.left, r.top, r.width, r.height); }

bool alive(const Managed& m) {
  return toolkit_exists(m.splitter) != 0 && toolkit_exists(m.upper) != 0 && toolkit_exists(m.lower) != 0;
}

// The column the panes share: from the upper pane's top to the lower pane's bottom, with the
// splitter and whatever stands between the splitter and the lower pane (its heading row).
struct Column {
  toolkit::Rect upper, splitter, lower;
  int top() const { return upper.top; }
  int bottom() const { return lower.bottom(); }
  int gap() const { return std::max(0, lower.top - splitter.bottom()); }
  // The height the two panes share.
  int available() const { return std::max(0, bottom() - top() - splitter.height - gap()); }
};

Column columnOf(const Managed& m) { return Column{rectOf(m.upper), rectOf(m.splitter), rectOf(m.lower)}; }

bool registered(const Managed& m, VoteHandle handle) {
  return handle == m.splitter || handle == m.upper || handle == m.lower || handle == m.filler ||
         std::find(m.buttons.begin(), m.buttons.end(), handle) != m.buttons.end();
}

// The lower pane's heading: the window's other controls that stand between the splitter and
// the lower pane, over the lower pane. They travel with the pane.
std::vector<VoteHandle> lowerHeading(const Managed& m, const Column& c) {
  const VoteHandle window = toolkit_window_of(m.splitter);
  std::vector<std::intptr_t> children(static_cast<std::size_t>(toolkit_children(window, nullptr, 0)));
  toolkit_children(window, children.data(), static_cast<int>(children.size()));
  std::vector<VoteHandle> heading;
  for (const std::intptr_t child : children) {
    if (registered(m, child)) continue;
    const toolkit::Rect r = rectOf(child);
    if (r.top >= c.splitter.bottom() && r.bottom() <= c.lower.top && r.left < c.lower.right() &&
        r.right() > c.lower.left)
      heading.push_back(child);
  }
  return heading;
}

// Gives the upper pane height (within what the panes share) and the lower pane the rest.
void setUpperHeight(const Managed& m, int height) {
  Column c = columnOf(m);
  const std::vector<VoteHandle> heading = lowerHeading(m, c);
  const int bottom = c.bottom();
  const int gap = c.gap();
  const int lowerTop = c.lower.top;
  c.upper.height = std::clamp(height, 0, c.available());
  c.splitter.top = c.upper.bottom();
  c.lower.top = c.splitter.bottom() + gap;
  c.lower.height = bottom - c.lower.top;
  moveTo(m.upper, c.upper);
  moveTo(m.splitter, c.splitter);
  moveTo(m.lower, c.lower);
  for (const VoteHandle control : heading) {
    toolkit::Rect r = rectOf(control);
    r.top += c.lower.top - lowerTop;
    moveTo(control, r);
  }
}

// Set 1 at the right end of the upper pane's heading row, set 2 at that of the lower pane's.
void placeButtons(const Managed& m) {
  const Column c = columnOf(m);
  const std::array<int, 2> tops{c.upper.top - kUpperRowOffset, c.lower.top - kLowerRowOffset};
  const std::array<int, 2> rights{c.upper.right(), c.lower.right()};
  for (std::size_t set = 0; set < 2; ++set) {
    for (std::size_t kind = 0; kind < 3; ++kind) {
      const int left = rights[set] - kButtonSize - static_cast<int>(2 - kind) * kButtonStep;
      moveTo(m.buttons[set * 3 + kind], {left, tops[set], kButtonSize, kButtonSize});
    }
  }
}

// Takes the upper pane's height as it stands as the share to keep.
void keepShare(Managed& m) {
  const Column c = columnOf(m);
  m.fittedUpperHeight = c.upper.height;
  if (c.available() > 0) m.upperShare = std::clamp(static_cast<double>(c.upper.height) / c.available(), 0.0, 1.0);
}

// The restored layout: the upper pane at its share of what the panes share now. Coming from
// restored, a height the window gave the pane itself becomes the share.
void restore(Managed& m, bool wasRestored) {
  if (wasRestored && rectOf(m.upper).height != m.fittedUpperHeight) keepShare(m);
  setUpperHeight(m, static_cast<int>(std::lround(m.upperShare * columnOf(m).available())));
  m.fittedUpperHeight = rectOf(m.upper).height;
}

// Sizes the panes for the state they are in, within the column as it stands now.
void fit(Managed& m) {
  switch (m.state) {
    case PaneState::Restored:
      restore(m, true);
      break;
    case PaneState::UpperMinimised:
      setUpperHeight(m, 0);
      break;
    case PaneState::UpperMaximised:
      setUpperHeight(m, columnOf(m).available());
      break;
  }
  placeButtons(m);
}

void enter(Managed& m, PaneState state) {
  const bool wasRestored = m.state == PaneState::Restored;
  if (wasRestored && state != PaneState::Restored && rectOf(m.upper).height != m.fittedUpperHeight) keepShare(m);
  m.state = state;
  if (state == PaneState::Restored && !wasRestored) {
    restore(m, false);
    placeButtons(m);
    return;
  }
  fit(m);
}

}  // namespace

void 外部接口_调整窗口_初始化(VoteHandle window, const char* splitter, const char* panes, const char* buttons) {
  const std::string splitterText = utf8(splitter), paneText = utf8(panes), buttonText = utf8(buttons);
  testing::record("外部接口_调整窗口_初始化", {decimal(window), splitterText, paneText, buttonText});

  auto& windows = managedWindows();
  std::erase_if(windows, [](const auto& entry) { return toolkit_exists(entry.first) == 0; });
  windows.erase(window);
  std::optional<VoteHandle> splitterHandle = handleOf(splitterText);
  std::optional<std::vector<VoteHandle>> paneHandles = handleList(paneText, 2);
  std::optional<std::vector<VoteHandle>> buttonHandles = handleList(buttonText, 7);
  if (toolkit_exists(window) == 0 || !splitterHandle || !paneHandles || !buttonHandles) return;

  Managed m;
  m.splitter = *splitterHandle;
  m.upper = (*paneHandles)[0];
  m.lower = (*paneHandles)[1];
  std::copy_n(buttonHandles->begin(), 6, m.buttons.begin());
  m.filler = (*buttonHandles)[6];
  if (!alive(m)) return;
  keepShare(m);
  // The window's own layout, which follows, sets the share.
  m.fittedUpperHeight = -1;
  placeButtons(m);
  windows[window] = m;
}

// Mode 1: the splitter was dropped at position (its new top edge); the panes follow and the
// result is the restored layout. Mode 0: the window was laid out anew; the panes are fitted
// to the column again in the state they were in.
void 外部接口_调整窗口_执行分割条(VoteHandle window, std::int32_t mode, std::int32_t position) {
  testing::record("外部接口_调整窗口_执行分割条", {decimal(window), decimal(mode), decimal(position)});
  Managed* m = managed(window);
  if (m == nullptr || !alive(*m)) return;
  if (mode == 1) {
    m->state = PaneState::Restored;
    setUpperHeight(*m, position - rectOf(m->upper).top);
    keepShare(*m);
    placeButtons(*m);
  } else if (mode == 0) {
    fit(*m);
  }
}

// Set 1 acts on the upper pane, set 2 on the lower one; minimising one pane maximises the
// other. Action 0 minimise, 1 restore, 2 maximise.
void 外部接口_调整窗口_执行(VoteHandle window, std::int32_t buttonSet, std::int32_t action) {
  testing::record("外部接口_调整窗口_执行", {decimal(window), decimal(buttonSet), decimal(action)});
  Managed* m = managed(window);
  if (m == nullptr || !alive(*m) || (buttonSet != 1 && buttonSet != 2) || action < 0 || action > 2) return;
  static constexpr std::array<PaneState, 3> kUpperPane{PaneState::UpperMinimised, PaneState::Restored,
                                                       PaneState::UpperMaximised};
  static constexpr std::array<PaneState, 3> kLowerPane{PaneState::UpperMaximised, PaneState::Restored,
                                                       PaneState::UpperMinimised};
  enter(*m, (buttonSet == 1 ? kUpperPane : kLowerPane)[action]);
}
