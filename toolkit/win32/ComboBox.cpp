// A drop-down list (COMBOBOX); the geometry is the closed box's, the list opens below it.
#include "toolkit/ComboBox.h"

#include "toolkit/win32/ControlImpl.h"

namespace toolkit {

namespace {

// How far the list reaches below the box when it opens.
constexpr int kListHeight = 160;

struct ComboBoxImpl : Control::Impl {
  ComboBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP) {
    ComboBoxImpl::place(geometry);
  }

  // The height given to the window is the open list's; the closed box's is its selection
  // field's, which follows the height asked for.
  void place(const Rect& r) override {
    geometry = r;
    if (hwnd == nullptr) return;
    placing = true;
    const int field = win32::boundedSize(r.height) - 6;
    if (field > 0) SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
    MoveWindow(hwnd, win32::boundedPosition(r.left), win32::boundedPosition(r.top), win32::boundedSize(r.width),
               win32::boundedSize(win32::boundedSize(r.height) + kListHeight), TRUE);
    placing = false;
  }

  // An open list closes on Esc and takes Enter, as a person expects.
  bool wantsKey(UINT key) const override {
    return (key == VK_ESCAPE || key == VK_RETURN) && hwnd != nullptr &&
           SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }
};

}  // namespace

ComboBox::ComboBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ComboBoxImpl>(window, std::move(name), geometry, parent)) {}

}  // namespace toolkit
