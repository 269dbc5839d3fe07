// A group box is a window of our own that holds its controls (radio buttons exclude each other
// within it) and draws its frame and caption, in the border colour when one is set.
#include "toolkit/GroupBox.h"

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

// Paints the frame and caption in two passes, the background at WM_ERASEBKGND and the lines and
// text at WM_PAINT, and passes on what the held controls send to their parent. The caption is kept
// as the window's own text and read back at each paint, while the border colour lives in the impl.
// Changing either one only asks for a repaint, so paint is where both take effect.
struct GroupBoxImpl : Control::Impl {
  // WS_CLIPCHILDREN keeps the background fill off the held controls, and WS_EX_CONTROLPARENT lets
  // Tab and the arrow keys go into them.
  GroupBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, win32::ownClass(L"VoteToolkitGroupBox"), WS_CLIPCHILDREN,
             WS_EX_CONTROLPARENT) {
    focusable = false;
  }

  bool holdsControls() const override { return true; }

  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // Standard controls notify their parent window, which here is the box, so their messages are
    // offered back to them before the box looks at its own.
    if (win32::reflectToControl(message, wParam, lParam, result)) return true;
    switch (message) {
      case WM_ERASEBKGND: {
        RECT r{};
        GetClientRect(hwnd, &r);
        FillRect(reinterpret_cast<HDC>(wParam), &r, backgroundBrush());
        result = 1;
        return true;
      }
      case WM_PAINT:
        paint();
        result = 0;
        return true;
      case WM_SIZE:
        win32::tellHeldControls(window, hwnd);
        return false;
      // The text is stored only after this returns false. Invalidating first still works, because
      // the paint comes later and reads the new text.
      case WM_SETTEXT:
        InvalidateRect(hwnd, nullptr, TRUE);
        return false;
      default:
        return Impl::onMessage(message, wParam, lParam, result);
    }
  }

  void paint() {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT client{};
    GetClientRect(hwnd, &client);
    HGDIOBJ oldFont = SelectObject(dc, win32::font());
    TEXTMETRICW metrics{};
    GetTextMetricsW(dc, &metrics);
    const std::wstring text = win32::toUtf16(win32::textOf(hwnd));
    // The top line runs through the middle of the caption: with a text height of 16 the frame
    // starts at 8, while the caption fills 0 to 16.
    RECT frame{client.left, client.top + metrics.tmHeight / 2, client.right, client.bottom};
    // A negative colour means none was set, which gives the system's etched edge.
    if (border >= 0) {
      HBRUSH pen = win32::solidBrush(border);
      FrameRect(dc, &frame, pen);
    } else {
      DrawEdge(dc, &frame, EDGE_ETCHED, BF_RECT);
    }
    if (!text.empty()) {
      SIZE extent{};
      GetTextExtentPoint32W(dc, text.c_str(), static_cast<int>(text.size()), &extent);
      // Leaves 2 pixels on both sides of the text: for a text 40 wide the strip runs from 6 to 50
      // and the text from 8 to 48.
      RECT caption{client.left + 6, client.top, client.left + 6 + extent.cx + 4, client.top + metrics.tmHeight};
      // Must follow the frame, as it wipes out the piece of the top line behind the caption.
      FillRect(dc, &caption, backgroundBrush());
      SetBkMode(dc, TRANSPARENT);
      SetTextColor(dc, GetSysColor(IsWindowEnabled(hwnd) ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT));
      caption.left += 2;
      DrawTextW(dc, text.c_str(), static_cast<int>(text.size()), &caption,
                DT_LEFT | DT_TOP | DT_SINGLELINE | DT_NOPREFIX);
    }
    SelectObject(dc, oldFont);
    EndPaint(hwnd, &ps);
  }

  Colour border = -1;
};

GroupBoxImpl& implOf(const GroupBox& box) { return static_cast<GroupBoxImpl&>(box.impl()); }

}  // namespace

GroupBox::GroupBox(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<GroupBoxImpl>(window, std::move(name), geometry, parent)) {}

void GroupBox::setCaption(const std::string& caption) { win32::setText(impl().hwnd, caption); }

std::string GroupBox::caption() const { return win32::textOf(impl().hwnd); }

void GroupBox::setBorderColour(Colour colour) {
  implOf(*this).border = colour;
  repaint();
}

Colour GroupBox::borderColour() const { return implOf(*this).border; }

}  // namespace toolkit
