// Labels are static controls; a transparent one lets what lies beneath it show through.
#include "toolkit/Label.h"

#include "toolkit/TransparentLabel.h"
#include "toolkit/win32/ControlImpl.h"

namespace toolkit {

namespace {

constexpr DWORD kLabelStyle = SS_LEFTNOWORDWRAP | SS_CENTERIMAGE | SS_NOPREFIX;

struct LabelImpl : Control::Impl {
  LabelImpl(Window& window, std::string name, Rect geometry, GroupBox* parent, bool transparent_)
      : Impl(window, std::move(name), geometry, parent, L"STATIC", kLabelStyle, transparent_ ? WS_EX_TRANSPARENT : 0),
        transparent(transparent_) {
    focusable = false;
  }
  // A transparent label never paints its own background.
  void applyBackground() override {
    if (!transparent) Impl::applyBackground();
  }
  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (!transparent || message != WM_CTLCOLORSTATIC) return Impl::onReflected(message, wParam, lParam, result);
    SetBkMode(reinterpret_cast<HDC>(wParam), TRANSPARENT);
    result = reinterpret_cast<LRESULT>(GetStockObject(NULL_BRUSH));
    return true;
  }
  // Moved, a transparent label is painted again where it lands: Win32 copies its old pixels
  // there, which the window's background, painted through the label, then covers.
  void place(const Rect& r) override {
    Impl::place(r);
    showBeneath();
  }
  // What lay beneath is painted again, so that the old caption does not show through the new.
  void showBeneath() {
    if (!transparent || hwnd == nullptr) return;
    RECT r{};
    GetWindowRect(hwnd, &r);
    MapWindowPoints(HWND_DESKTOP, parentHwnd, reinterpret_cast<POINT*>(&r), 2);
    RedrawWindow(parentHwnd, &r, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  }
  bool transparent;
};

}  // namespace

Label::Label(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Label(window, std::move(name), geometry, parent, false) {}

Label::Label(Window& window, std::string name, Rect geometry, GroupBox* parent, bool transparent)
    : Control(std::make_unique<LabelImpl>(window, std::move(name), geometry, parent, transparent)) {}

void Label::setCaption(const std::string& caption) {
  win32::setText(impl().hwnd, caption);
  static_cast<LabelImpl&>(impl()).showBeneath();
}

std::string Label::caption() const { return win32::textOf(impl().hwnd); }

TransparentLabel::TransparentLabel(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Label(window, std::move(name), geometry, parent, true) {}

}  // namespace toolkit
