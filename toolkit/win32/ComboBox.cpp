// A drop-down list (COMBOBOX); the geometry is the closed box's, the list opens below it.
#include "toolkit/ComboBox.h"

#include "toolkit/win32/ControlImpl.h"

namespace toolkit {

namespace {

// How far the list reaches below the box when it opens.
constexpr int kListHeight = 160;

// The window's rectangle for a closed box at r: its height is the open list's.
Rect windowRect(const Rect& r) {
  return Rect{win32::boundedPosition(r.left), win32::boundedPosition(r.top), win32::boundedSize(r.width),
              win32::boundedSize(win32::boundedSize(r.height) + kListHeight)};
}

struct ComboBoxImpl : Control::Impl {
  // The list's height is given after the field's: setting the field's lays the window out again.
  ComboBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, L"COMBOBOX", CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP) {
    ComboBoxImpl::place(geometry);
  }

  // The height given to the window is the open list's; the closed box's is its selection
  // field's, which follows the height asked for. Either lays the box out again: only a change
  // is asked for.
  void place(const Rect& r) override {
    geometry = r;
    if (hwnd == nullptr) return;
    placing = true;
    const int field = win32::boundedSize(r.height) - 6;
    if (field > 0 && field != fieldHeight) {
      SendMessageW(hwnd, CB_SETITEMHEIGHT, static_cast<WPARAM>(-1), field);
      fieldHeight = field;
    }
    const Rect target = windowRect(r);
    RECT now{};
    GetWindowRect(hwnd, &now);
    MapWindowPoints(HWND_DESKTOP, parentHwnd, reinterpret_cast<POINT*>(&now), 2);
    if (target != Rect{now.left, now.top, now.right - now.left, now.bottom - now.top})
      MoveWindow(hwnd, target.left, target.top, target.width, target.height, TRUE);
    placing = false;
  }

  // An open list closes on Esc and takes Enter, as a person expects.
  bool wantsKey(UINT key) const override {
    return (key == VK_ESCAPE || key == VK_RETURN) && hwnd != nullptr &&
           SendMessageW(hwnd, CB_GETDROPPEDSTATE, 0, 0) != 0;
  }

  int fieldHeight = -1;  // the selection field's height as last set
};

}  // namespace

ComboBox::ComboBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ComboBoxImpl>(window, std::move(name), geometry, parent)) {}

}  // namespace toolkit
