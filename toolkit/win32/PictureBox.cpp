// The picture box is a window class of our own that draws its picture stretched over its area.
#include "toolkit/PictureBox.h"

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Pictures.h"

namespace toolkit {

namespace {

struct PictureBoxImpl : Control::Impl {
  PictureBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, win32::ownClass(L"VotePictureBox"), 0) {
    focusable = false;
  }
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_ERASEBKGND) {
      // Erasing is reported as done without drawing, because WM_PAINT fills the whole client area
      // itself; a separate erase would show as flicker.
      result = 1;
      return true;
    }
    if (message != WM_PAINT) return Impl::onMessage(message, wParam, lParam, result);
    PAINTSTRUCT paint{};
    HDC dc = BeginPaint(hwnd, &paint);
    RECT client{};
    GetClientRect(hwnd, &client);
    // The background goes first since the picture is blended over it by its alpha. Without a
    // bitmap, draw() returns at once and the plain background remains.
    FillRect(dc, &client, backgroundBrush());
    picture.draw(dc, client);
    EndPaint(hwnd, &paint);
    result = 0;
    return true;
  }

  win32::Bitmap picture;
};

// The cast holds because the constructor below gives every PictureBox a PictureBoxImpl.
PictureBoxImpl& implOf(const PictureBox& box) { return static_cast<PictureBoxImpl&>(box.impl()); }

}  // namespace

PictureBox::PictureBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<PictureBoxImpl>(window, std::move(name), geometry, parent)) {}

void PictureBox::setPicture(const Bytes& image) {
  PictureBoxImpl& d = implOf(*this);
  d.picture = win32::Bitmap(win32::decodedPicture(image));
  // Before the window exists there is nothing to invalidate; the picture waits in the Impl for the
  // first WM_PAINT.
  if (d.hwnd != nullptr) InvalidateRect(d.hwnd, nullptr, TRUE);
}

bool PictureBox::hasPicture() const { return static_cast<bool>(implOf(*this).picture); }

}  // namespace toolkit
