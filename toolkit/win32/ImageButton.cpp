// The image button is a push button showing the image of its state beside its caption: normal,
// under the mouse, pressed (the normal one where a state has none).
#include "toolkit/ImageButton.h"

#include <array>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Pictures.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

// Swaps the bitmap of a system push button as the mouse and the button's state change, and turns
// clicks into one handler call. Mouse and state messages go through onMessage, which picks the
// image and then lets the button do its own work. A click comes either as BM_CLICK or as the
// button's reflected BN_CLICKED, and both end in press.
struct ImageButtonImpl : Control::Impl {
  ImageButtonImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, L"BUTTON", BS_PUSHBUTTON | WS_TABSTOP) {}

  // The button is given only the handle, so the bitmap in images must live as long as it is shown.
  // With no image at all the handle passed is that of an empty slot.
  void show(ImageButton::State state) {
    shown = state;
    const win32::Bitmap& image =
        images[static_cast<std::size_t>(state)] ? images[static_cast<std::size_t>(state)] : images[0];
    if (hwnd != nullptr) SendMessageW(hwnd, BM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(image.handle()));
  }
  // A raised quiet count holds the handler back.
  void press() {
    if (quiet == 0 && clicked) win32::runHandler(clicked);
  }
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    // The system gives a disabled window no mouse input; neither do messages posted to it.
    if (message >= WM_LBUTTONDOWN && message <= WM_MBUTTONDBLCLK && !IsWindowEnabled(hwnd)) return true;
    switch (message) {
      // Answered here without the button's own handling, which would take the focus and send a
      // BN_CLICKED as well.
      case BM_CLICK:
        // Enter on the window's default button: pressed where the focus is, which stays there.
        if (IsWindowEnabled(hwnd)) press();
        result = 0;
        return true;
      case WM_MOUSEMOVE:
        // Leave tracking ends with each WM_MOUSELEAVE, so it is asked for once per entry, and hot
        // is cleared on leaving so that the next move asks again.
        if (!hot) {
          hot = true;
          TRACKMOUSEEVENT track{sizeof(track), TME_LEAVE, hwnd, 0};
          TrackMouseEvent(&track);
          // A pressed button keeps its pressed image when the mouse moves.
          if (shown == ImageButton::State::Normal) show(ImageButton::State::Hot);
        }
        break;
      case WM_MOUSELEAVE:
        hot = false;
        show(ImageButton::State::Normal);
        break;
      case BM_SETSTATE:
        // On release the image depends on where the mouse is: a click with the mouse over the
        // button goes Hot, Pressed, Hot.
        show(wParam != 0 ? ImageButton::State::Pressed : hot ? ImageButton::State::Hot : ImageButton::State::Normal);
        break;
      default:
        break;
    }
    return Impl::onMessage(message, wParam, lParam, result);
  }
  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == BN_CLICKED) {
      press();
      result = 0;
      return true;
    }
    return Impl::onReflected(message, wParam, lParam, result);
  }

  // Indexed by the value of State. Slot 0 is the one show falls back to, so the order of the
  // states matters.
  std::array<win32::Bitmap, 3> images;
  ImageButton::State shown = ImageButton::State::Normal;
  std::function<void()> clicked;
  bool hot = false;
};

ImageButtonImpl& implOf(const ImageButton& button) { return static_cast<ImageButtonImpl&>(button.impl()); }

}  // namespace

ImageButton::ImageButton(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ImageButtonImpl>(window, std::move(name), geometry, parent)) {
  // onClicked is looked up at each click, so it may be set or replaced after construction.
  implOf(*this).clicked = [this] {
    if (onClicked) onClicked();
  };
}

void ImageButton::setCaption(const std::string& caption) { win32::setText(impl().hwnd, caption); }

std::string ImageButton::caption() const { return win32::textOf(impl().hwnd); }

void ImageButton::setImage(State state, const Bytes& image) {
  ImageButtonImpl& d = implOf(*this);
  d.images[static_cast<std::size_t>(state)] = win32::Bitmap(win32::decodedPicture(image));
  // Hands the button the new handle in case the replaced bitmap was the one on display.
  d.show(State::Normal);
}

bool ImageButton::hasImage(State state) const {
  return static_cast<bool>(implOf(*this).images[static_cast<std::size_t>(state)]);
}

// Calls onClicked directly instead of through press, so a quiet count does not hold it back.
void ImageButton::click() {
  if (isEnabled() && onClicked) onClicked();
}

}  // namespace toolkit
