// Radio buttons are BUTTON controls whose checks the toolkit keeps itself, so that code and the
// user's click alike leave one checked button per group box (or none, when code clears it).
#include "toolkit/RadioButton.h"

#include "toolkit/Window.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

struct RadioButtonImpl : Control::Impl {
  RadioButtonImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, L"BUTTON", BS_RADIOBUTTON | BS_NOTIFY) {}

  const void* tabGroup() const override { return parentHwnd; }

  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      // The user's click (or Space): BM_SETCHECK from code sends nothing.
      static_cast<RadioButton*>(owner)->setChecked(true);
      if (auto& handler = static_cast<RadioButton*>(owner)->onClicked) {
        auto copy = handler;
        copy();
      }
      result = 0;
      return true;
    }
    return Impl::onReflected(message, wParam, lParam, result);
  }
};

}  // namespace

RadioButton::RadioButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<RadioButtonImpl>(window, std::move(name), geometry, parent)) {}

void RadioButton::setCaption(const std::string& caption) { win32::setText(impl().hwnd, caption); }
std::string RadioButton::caption() const { return win32::textOf(impl().hwnd); }

void RadioButton::setChecked(bool checked) {
  if (impl().hwnd == nullptr) return;
  if (checked) {
    // The buttons beside it in the same holder exclude it.
    for (const auto& control : window().controls()) {
      Control::Impl& other = control->impl();
      if (&other != &impl() && other.parentHwnd == impl().parentHwnd && dynamic_cast<RadioButtonImpl*>(&other))
        SendMessageW(other.hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
    }
  }
  SendMessageW(impl().hwnd, BM_SETCHECK, checked ? BST_CHECKED : BST_UNCHECKED, 0);
}

bool RadioButton::isChecked() const {
  return impl().hwnd != nullptr && SendMessageW(impl().hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED;
}

void RadioButton::click() {
  HWND hwnd = impl().hwnd;
  if (hwnd == nullptr || !IsWindowEnabled(hwnd) || !IsWindowEnabled(impl().parentHwnd)) return;
  setChecked(true);
  if (onClicked) {
    auto handler = onClicked;
    handler();
  }
}

}  // namespace toolkit
