// The status bar is comctl32's, docked by the toolkit itself along the bottom edge of what
// holds it at the full width, as high as asked; its parts lie side by side at their widths.
#include "toolkit/StatusBar.h"

#include <windows.h>

#include <commctrl.h>

#include <algorithm>
#include <vector>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Utf16.h"

namespace toolkit {

namespace {

struct StatusBarImpl : Control::Impl {
  StatusBarImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, STATUSCLASSNAMEW,
             CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER),
        height(win32::boundedSize(geometry.height)) {
    focusable = false;
    dock();
    layoutParts();
  }

  void place(const Rect& r) override {
    height = win32::boundedSize(r.height);
    dock();
  }
  void holderResized() override { dock(); }

  void dock() {
    RECT holder{};
    GetClientRect(parentHwnd, &holder);
    geometry = Rect{0, holder.bottom - height, holder.right, height};
    if (hwnd == nullptr) return;
    placing = true;
    MoveWindow(hwnd, 0, holder.bottom - height, holder.right, height, TRUE);
    placing = false;
  }

  void layoutParts() {
    if (hwnd == nullptr) return;
    // SB_SETPARTS takes right edges; a bar of no parts shows one empty part of no width.
    std::vector<int> edges;
    int x = 0;
    for (int width : widths) {
      x = std::min(x + std::max(0, width), win32::kMaxExtent);
      edges.push_back(x);
    }
    if (edges.empty()) edges.push_back(0);
    SendMessageW(hwnd, SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
    // The bar keeps the texts of the parts it had and starts new ones empty: only a text is sent.
    for (std::size_t part = 0; part < texts.size(); ++part)
      if (!texts[part].empty())
        SendMessageW(hwnd, SB_SETTEXTW, part, reinterpret_cast<LPARAM>(win32::toUtf16(texts[part]).c_str()));
  }

  int height;
  std::vector<int> widths;
  std::vector<std::string> texts;
};

StatusBarImpl& implOf(const StatusBar& bar) { return static_cast<StatusBarImpl&>(bar.impl()); }

}  // namespace

StatusBar::StatusBar(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<StatusBarImpl>(window, std::move(name), geometry, parent)) {}

void StatusBar::setPartCount(int count) {
  StatusBarImpl& d = implOf(*this);
  count = std::clamp(count, 0, 255);  // what comctl32 holds
  d.widths.resize(static_cast<std::size_t>(count), 0);
  d.texts.resize(static_cast<std::size_t>(count));
  d.layoutParts();
}

int StatusBar::partCount() const { return static_cast<int>(implOf(*this).widths.size()); }

void StatusBar::setPartWidth(int part, int width) {
  StatusBarImpl& d = implOf(*this);
  if (part < 0 || part >= partCount()) return;
  d.widths[static_cast<std::size_t>(part)] = width;
  d.layoutParts();
}

int StatusBar::partWidth(int part) const {
  if (part < 0 || part >= partCount()) return 0;
  return implOf(*this).widths[static_cast<std::size_t>(part)];
}

void StatusBar::setPartText(int part, const std::string& text) {
  StatusBarImpl& d = implOf(*this);
  if (part < 0 || part >= partCount()) return;
  d.texts[static_cast<std::size_t>(part)] = text;
  if (d.hwnd != nullptr)
    SendMessageW(d.hwnd, SB_SETTEXTW, static_cast<WPARAM>(part),
                 reinterpret_cast<LPARAM>(win32::toUtf16(text).c_str()));
}

std::string StatusBar::partText(int part) const {
  if (part < 0 || part >= partCount()) return {};
  return implOf(*this).texts[static_cast<std::size_t>(part)];
}

}  // namespace toolkit
