/*
 * Mirrors a comctl32 tool bar in a vector of button records, so that an index in buttons_ is also
 * the button's position in the bar, while most messages about one button go by its command id. A
 * mouse click arrives through command() and a key through subclass() and handleKey(); both end in
 * press(), which moves current_ and then calls clicked. Adding, deleting or enabling a button ends
 * in setCurrent(), which looks for an enabled button when current_ no longer is one. create() has
 * to come before the first addButton(), because it sends the bar no earlier records.
 */
#include "toolkit/win32/ToolBarWindow.h"

#include "toolkit/win32/OwnClass.h"
#include "toolkit/win32/Pictures.h"
#include "toolkit/win32/Utf16.h"

namespace toolkit::win32 {

namespace {

constexpr UINT_PTR kSubclassId = 0x766F7465;  // one subclass of ours per bar

}  // namespace

ToolBarWindow::~ToolBarWindow() {
  // The subclass holds a raw pointer to this object, so it must come off a window that outlives
  // the object. After WM_NCDESTROY window_ is null and there is nothing left to remove.
  if (window_ != nullptr) RemoveWindowSubclass(window_, &ToolBarWindow::subclass, kSubclassId);
  if (images_ != nullptr) ImageList_Destroy(images_);
}

HWND ToolBarWindow::create(HWND parent, const Rect& r) {
  // Registers the tool bar class, which CreateWindowExW needs to find.
  INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_BAR_CLASSES};
  InitCommonControlsEx(&controls);
  window_ = CreateWindowExW(0, TOOLBARCLASSNAMEW, L"",
                            WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | TBSTYLE_FLAT | CCS_NORESIZE | CCS_NOPARENTALIGN |
                                CCS_NODIVIDER,
                            r.left, r.top, r.width, r.height, parent, nullptr, ownInstance(), nullptr);
  if (window_ == nullptr) return nullptr;
  // The bar must know the size of TBBUTTON before it is sent any button.
  SendMessageW(window_, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
  SetWindowSubclass(window_, &ToolBarWindow::subclass, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return window_;
}

// The pointer goes into buttons_, so it holds only until a button is added or deleted. Callers
// rely on null for an index out of range.
const ToolBarWindow::Button* ToolBarWindow::buttonAt(int index) const {
  if (index < 0 || index >= static_cast<int>(buttons_.size())) return nullptr;
  return &buttons_[static_cast<std::size_t>(index)];
}

// With four pictures, index 3 is kept, while 4 or -1 gives I_IMAGENONE, so the bar is not given an
// index its list lacks.
int ToolBarWindow::imageFor(const Button& button) const {
  return button.imageIndex >= 0 && button.imageIndex < imageCount_ ? button.imageIndex : I_IMAGENONE;
}

int ToolBarWindow::addButton(const std::string& caption, int style, int imageIndex) {
  // Ids only count up, so a deleted button's id is not used again. The record keeps the imageIndex
  // asked for, even if no such picture exists yet.
  Button button{nextId_++, style, imageIndex, caption};
  const std::wstring text = toUtf16(caption);
  TBBUTTON entry{};
  entry.idCommand = button.id;
  if (style == kSeparator) {
    // For a separator iBitmap means a width, not a picture, so it stays zero and the bar uses its
    // default.
    entry.fsStyle = BTNS_SEP;
  } else {
    entry.iBitmap = imageFor(button);
    entry.fsState = TBSTATE_ENABLED;
    // BTNS_NOPREFIX shows an ampersand in the caption as it is, instead of underlining the next
    // letter.
    entry.fsStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_NOPREFIX;
    // The bar keeps its own copy of the caption.
    entry.iString = reinterpret_cast<INT_PTR>(text.c_str());
  }
  buttons_.push_back(std::move(button));
  if (window_ != nullptr) SendMessageW(window_, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&entry));
  // If a separator is added first, current_ stays 0; once an enabled button follows at index 1,
  // this call moves current_ to 1.
  setCurrent(current_);
  return static_cast<int>(buttons_.size()) - 1;
}

void ToolBarWindow::deleteButton(int index) {
  if (buttonAt(index) == nullptr) return;
  buttons_.erase(buttons_.begin() + index);
  // TB_DELETEBUTTON takes a position, not an id. The record and the button must go together, or
  // later indexes would name different buttons.
  if (window_ != nullptr) SendMessageW(window_, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
  setCurrent(current_);
}

int ToolBarWindow::buttonCount() const { return static_cast<int>(buttons_.size()); }

std::string ToolBarWindow::buttonCaption(int index) const {
  const Button* button = buttonAt(index);
  if (button == nullptr) return {};
  if (button->style == kSeparator || window_ == nullptr) return button->caption;
  // The first call, without a buffer, gives the length without the terminator, or -1 on failure.
  // The buffer has one character more for the terminator, which the resize below cuts off again.
  const auto length = SendMessageW(window_, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button->id), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(window_, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button->id), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return toUtf8(text);
}

int ToolBarWindow::buttonStyle(int index) const {
  const Button* button = buttonAt(index);
  return button != nullptr ? button->style : 0;
}

int ToolBarWindow::buttonImageIndex(int index) const {
  const Button* button = buttonAt(index);
  return button != nullptr ? button->imageIndex : -1;
}

void ToolBarWindow::setButtonEnabled(int index, bool enabled) {
  const Button* button = buttonAt(index);
  if (button == nullptr || button->style == kSeparator || window_ == nullptr) return;
  // The enabled state lives only in the window; the record has no copy of it.
  SendMessageW(window_, TB_ENABLEBUTTON, static_cast<WPARAM>(button->id), MAKELPARAM(enabled ? TRUE : FALSE, 0));
  setCurrent(current_);
}

bool ToolBarWindow::isButtonEnabled(int index) const {
  const Button* button = buttonAt(index);
  if (button == nullptr || button->style == kSeparator || window_ == nullptr) return false;
  return SendMessageW(window_, TB_ISBUTTONENABLED, static_cast<WPARAM>(button->id), 0) != 0;
}

// The new list is built and given to the bar before the previous one is destroyed, so the bar
// never holds a list that is gone. An empty group leaves the bar without pictures.
void ToolBarWindow::setImageGroup(const Bytes& group) {
  const std::vector<Picture>& squares = squaresOfGroup(group);
  HIMAGELIST previous = images_;
  images_ = nullptr;
  imageCount_ = 0;
  if (!squares.empty()) {
    const int side = squares.front().height;
    images_ = ImageList_Create(side, side, ILC_COLOR32, static_cast<int>(squares.size()), 0);
    for (const Picture& square : squares) {
      HBITMAP bitmap = bitmapOf(square, false);
      ImageList_Add(images_, bitmap, nullptr);
      // ImageList_Add copies the pixels, so the bitmap can go at once.
      DeleteObject(bitmap);
    }
    // The count is read back from the list, and must be set before imageFor() is used below.
    imageCount_ = ImageList_GetImageCount(images_);
    if (window_ != nullptr) SendMessageW(window_, TB_SETBITMAPSIZE, 0, MAKELPARAM(side, side));
  }
  if (window_ != nullptr) {
    SendMessageW(window_, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(images_));
    for (const Button& button : buttons_) {
      if (button.style == kSeparator) continue;
      TBBUTTONINFOW info{};
      info.cbSize = sizeof(info);
      info.dwMask = TBIF_IMAGE;
      // A button that asked for picture 5 shows none with a list of four, and gets it when a list
      // of six arrives.
      info.iImage = imageFor(button);
      SendMessageW(window_, TB_SETBUTTONINFOW, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(&info));
    }
    InvalidateRect(window_, nullptr, TRUE);
  }
  if (previous != nullptr) ImageList_Destroy(previous);
}

int ToolBarWindow::imageCount() const { return imageCount_; }

bool ToolBarWindow::buttonHasPicture(int index) const {
  const Button* button = buttonAt(index);
  if (button == nullptr || button->style == kSeparator || window_ == nullptr) return false;
  // Asks the bar rather than the records, so the answer tells what the window really holds.
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(window_, TB_GETIMAGELIST, 0, 0));
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_IMAGE;
  if (list == nullptr ||
      SendMessageW(window_, TB_GETBUTTONINFOW, static_cast<WPARAM>(button->id), reinterpret_cast<LPARAM>(&info)) < 0)
    return false;
  return info.iImage >= 0 && info.iImage < ImageList_GetImageCount(list);
}

void ToolBarWindow::setListStyle(bool on) {
  listStyle_ = on;
  if (window_ == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(window_, GWL_STYLE);
  // TBSTYLE_LIST puts the captions beside the pictures instead of below; the other style bits
  // stay.
  SetWindowLongPtrW(window_, GWL_STYLE, on ? (style | TBSTYLE_LIST) : (style & ~static_cast<LONG_PTR>(TBSTYLE_LIST)));
  // The buttons take their new sizes from their captions and pictures again.
  SendMessageW(window_, TB_SETBUTTONSIZE, 0, 0);
  SendMessageW(window_, TB_AUTOSIZE, 0, 0);
  InvalidateRect(window_, nullptr, TRUE);
}

bool ToolBarWindow::listStyle() const { return listStyle_; }

bool ToolBarWindow::command(WPARAM wParam) {
  // The low word is the command id, which the loop turns into an index. A button found but
  // disabled still returns true, though press() does nothing.
  const int id = LOWORD(wParam);
  for (std::size_t i = 0; i < buttons_.size(); ++i)
    if (buttons_[i].id == id && buttons_[i].style != kSeparator) {
      press(static_cast<int>(i));
      return true;
    }
  return false;
}

void ToolBarWindow::press(int index) {
  if (!isButtonEnabled(index) || (window_ != nullptr && !IsWindowEnabled(window_))) return;
  // Set before clicked runs, so that the handler finds the pressed button in currentButton().
  setCurrent(index);
  if (clicked) runFromWindowProc([&] { clicked(index); });
}

bool ToolBarWindow::takesKeys(int index) const { return isButtonEnabled(index); }

void ToolBarWindow::setCurrent(int index) {
  current_ = index;
  // With no enabled button at all, current_ keeps the index given, even one out of range, so
  // press() checks it again.
  if (!takesKeys(current_)) {
    for (int i = 0; i < buttonCount(); ++i)
      if (takesKeys(i)) {
        current_ = i;
        break;
      }
  }
  if (window_ != nullptr && GetFocus() == window_) SendMessageW(window_, TB_SETHOTITEM, static_cast<WPARAM>(current_), 0);
}

void ToolBarWindow::moveFrom(int start, int step) {
  // There is no wrapping: from index 2 with a separator at 3, Right lands on 4, and with nothing
  // enabled further on current_ stays.
  for (int i = start; i >= 0 && i < buttonCount(); i += step)
    if (takesKeys(i)) {
      setCurrent(i);
      return;
    }
}

LRESULT CALLBACK ToolBarWindow::subclass(HWND window, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR,
                                         DWORD_PTR self) {
  auto* bar = reinterpret_cast<ToolBarWindow*>(self);
  switch (message) {
    case WM_GETDLGCODE:
      // Keeps a dialog's keyboard handling from taking the arrows for moving between controls.
      return DLGC_WANTARROWS | DLGC_WANTCHARS;
    case WM_SETFOCUS:
      bar->setCurrent(bar->current_);
      SendMessageW(window, TB_SETHOTITEM, static_cast<WPARAM>(bar->current_), 0);
      break;
    case WM_KILLFOCUS:
      // An index of -1 clears the hot item, so the highlight leaves with the focus.
      SendMessageW(window, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
      break;
    case WM_KEYDOWN:
    case WM_KEYUP:
    case WM_CHAR:
      return bar->handleKey(message, wParam, lParam);
    case WM_NCDESTROY:
      RemoveWindowSubclass(window, &ToolBarWindow::subclass, kSubclassId);
      // From here the other methods see no window and send nothing; the message itself still goes
      // down the chain.
      bar->window_ = nullptr;
      break;
    default:
      break;
  }
  return DefSubclassProc(window, message, wParam, lParam);
}

// The bar's own key handling (which presses the hot button on its own) is replaced by ours for
// the keys we answer, on their way down and up alike.
LRESULT ToolBarWindow::handleKey(UINT message, WPARAM wParam, LPARAM lParam) {
  const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
  const bool ours = !modified && (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME || wParam == VK_END ||
                                  wParam == VK_SPACE || wParam == VK_RETURN);
  if (message == WM_CHAR) {
    // Space and Enter were answered on WM_KEYDOWN, so their characters are dropped.
    if (wParam == L' ' || wParam == L'\r') return 0;
    return DefSubclassProc(window_, message, wParam, lParam);
  }
  if (!ours) return DefSubclassProc(window_, message, wParam, lParam);
  if (message != WM_KEYDOWN) return 0;
  switch (wParam) {
    case VK_LEFT:
      moveFrom(current_ - 1, -1);
      break;
    case VK_RIGHT:
      moveFrom(current_ + 1, 1);
      break;
    case VK_HOME:
      moveFrom(0, 1);
      break;
    case VK_END:
      moveFrom(buttonCount() - 1, -1);
      break;
    default:
      // Bit 30 is set when the key was already down, so holding Space or Enter presses once, while
      // held arrows go on moving.
      if ((lParam & (1 << 30)) == 0) press(current_);
      break;
  }
  return 0;
}

}  // namespace toolkit::win32
