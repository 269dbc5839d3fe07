// The tool bar is a comctl32 tool bar (ToolbarWindow32) whose buttons, separators included,
// stand in index order and carry their captions, so that a tool reads them from the window; the
// pictures are the squares of the image group in an image list. The buttons are as wide and
// stand where Qt's do, so that a bar fills, and overflows, at the same width on both backends.
// Buttons that do not fit are on an overflow button at the end, whose menu lists them. With the
// focus, the arrow keys, Home and End move between the enabled buttons shown and the overflow
// button; Space and Enter press one.
#include "toolkit/ToolBar.h"

#include <windows.h>
// after windows.h, which it needs
#include <commctrl.h>

#include <set>
#include <vector>

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Pictures.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

constexpr DWORD kBarStyle = TBSTYLE_FLAT | CCS_NORESIZE | CCS_NOPARENTALIGN | CCS_NODIVIDER;
constexpr BYTE kButtonStyle = BTNS_BUTTON | BTNS_AUTOSIZE | BTNS_NOPREFIX;
// Qt's tool buttons leave their picture and caption 5 pixels more room than comctl32's sized
// ones, and its bar starts them 4 pixels in.
constexpr int kExtraButtonWidth = 5;
constexpr int kIndent = 4;
// The overflow button is a narrow one at the end, as Qt's is.
constexpr int kMoreWidth = 14;
// The command id of the overflow button, which is always the bar's last.
constexpr int kMoreId = 0x7FFF;
// Opens the overflow menu once the key or click that asked for it is done with, so that what is
// left of it (its release, its character) does not reach the menu.
constexpr UINT kOpenMore = WM_APP + 0x77;

// The image-list calls of the comctl32 that the toolkit's activation context maps (version 6),
// which made the bar: an image list of the version the binary was linked against may be another
// kind of object there and show nothing.
struct ImageLists {
  decltype(&ImageList_Create) create = ImageList_Create;
  decltype(&ImageList_Add) add = ImageList_Add;
  decltype(&ImageList_GetImageCount) count = ImageList_GetImageCount;
  decltype(&ImageList_Destroy) destroy = ImageList_Destroy;
};

template <class Call>
void resolve(HMODULE comctl, const char* name, Call& call) {
  if (FARPROC found = GetProcAddress(comctl, name)) call = reinterpret_cast<Call>(reinterpret_cast<void*>(found));
}

const ImageLists& imageLists() {
  static const ImageLists calls = [] {
    ImageLists found;
    win32::ActivationScope context;
    HMODULE comctl = LoadLibraryW(L"comctl32.dll");
    if (comctl == nullptr) return found;
    resolve(comctl, "ImageList_Create", found.create);
    resolve(comctl, "ImageList_Add", found.add);
    resolve(comctl, "ImageList_GetImageCount", found.count);
    resolve(comctl, "ImageList_Destroy", found.destroy);
    return found;
  }();
  return calls;
}

struct Button {
  int id;
  int style;
  int imageIndex;
  std::string caption;  // kept for separators, which hold no text in the window
};

struct ToolBarImpl : Control::Impl {
  ToolBarImpl(Window& window, std::string name, Rect geometry, GroupBox* parent)
      : Impl(window, std::move(name), geometry, parent, TOOLBARCLASSNAMEW, kBarStyle) {
    if (hwnd == nullptr) return;
    SendMessageW(hwnd, TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON), 0);
    SendMessageW(hwnd, TB_SETINDENT, kIndent, 0);
    TBBUTTON more{};
    more.iBitmap = I_IMAGENONE;
    more.idCommand = kMoreId;
    more.fsState = TBSTATE_ENABLED | TBSTATE_HIDDEN;
    more.fsStyle = kButtonStyle & ~BTNS_AUTOSIZE;
    more.iString = reinterpret_cast<INT_PTR>(L"\u00BB");
    SendMessageW(hwnd, TB_ADDBUTTONSW, 1, reinterpret_cast<LPARAM>(&more));
    TBBUTTONINFOW narrow{};
    narrow.cbSize = sizeof(narrow);
    narrow.dwMask = TBIF_SIZE;
    narrow.cx = kMoreWidth;
    SendMessageW(hwnd, TB_SETBUTTONINFOW, kMoreId, reinterpret_cast<LPARAM>(&narrow));
  }
  ~ToolBarImpl() override {
    forgetWindow();
    if (images != nullptr) imageLists().destroy(images);
  }

  const Button* buttonAt(int index) const {
    if (index < 0 || index >= static_cast<int>(buttons.size())) return nullptr;
    return &buttons[static_cast<std::size_t>(index)];
  }
  int imageFor(const Button& button) const {
    return button.imageIndex >= 0 && button.imageIndex < imageCount ? button.imageIndex : I_IMAGENONE;
  }
  int count() const { return static_cast<int>(buttons.size()); }
  bool enabled(int index) const {
    const Button* button = buttonAt(index);
    return button != nullptr && button->style != ToolBar::kSeparator && hwnd != nullptr &&
           SendMessageW(hwnd, TB_ISBUTTONENABLED, static_cast<WPARAM>(button->id), 0) != 0;
  }
  // Only the toolkit hides buttons: it keeps which, rather than asking the bar every time.
  bool hidden(int id) const { return hiddenIds.count(id) != 0; }
  // Hides or shows a button; the bar lays itself out and repaints on every call, so only a change
  // is asked for.
  void setHidden(int id, bool hide) {
    if (hidden(id) == hide) return;
    if (hide)
      hiddenIds.insert(id);
    else
      hiddenIds.erase(id);
    SendMessageW(hwnd, TB_HIDEBUTTON, static_cast<WPARAM>(id), hide ? TRUE : FALSE);
  }
  bool takesKeys(int index) const { return enabled(index) && !hidden(buttons[static_cast<std::size_t>(index)].id); }
  bool moreShown() const { return hwnd != nullptr && !hidden(kMoreId); }
  // Puts the keys on button index (count() for the overflow button), or on the first that takes
  // them; the bar shows it hot while it has the focus.
  void setCurrent(int index) {
    current = index;
    if (current == count() ? !moreShown() : !takesKeys(current)) {
      current = 0;
      for (int i = 0; i < count(); ++i)
        if (takesKeys(i)) {
          current = i;
          break;
        }
    }
    if (hwnd != nullptr && GetFocus() == hwnd) SendMessageW(hwnd, TB_SETHOTITEM, static_cast<WPARAM>(current), 0);
  }
  // The first button from start on, in the direction of step, that takes the keys; past the last
  // shown one going right is the overflow button.
  void moveFrom(int start, int step) {
    for (int i = start; i >= 0 && i < count(); i += step)
      if (takesKeys(i)) {
        setCurrent(i);
        return;
      }
    if (step > 0 && moreShown()) setCurrent(count());
  }
  void press(int index) {
    if (!enabled(index) || !IsWindowEnabled(hwnd)) return;
    if (!hidden(buttons[static_cast<std::size_t>(index)].id)) setCurrent(index);
    if (clicked) win32::runHandler([&] { clicked(index); });
  }
  // Gives a button its picture and the width comctl32 measures for it and its caption, and the
  // extra room.
  void size(const Button& button);
  // Hides the buttons that do not fit, from the first on, and shows the overflow button then;
  // sizes the buttons first once their captions, pictures or style changed.
  void fit();
  // The overflow button's menu of the hidden buttons; the one chosen is pressed.
  void openMore();
  bool wantsKey(UINT virtualKey) const override { return virtualKey == VK_RETURN; }
  bool lastInTabOrder() const override { return true; }
  bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;
  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override;

  std::vector<Button> buttons;
  std::set<int> hiddenIds{kMoreId};  // the overflow button starts hidden
  HIMAGELIST images = nullptr;
  int imageCount = 0;
  int nextId = 1;
  int current = 0;
  bool listStyle = false;
  bool sized = false;  // the buttons have their widths for the captions, pictures and style
  std::function<void(int)> clicked;
};

bool ToolBarImpl::onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  result = 0;
  switch (message) {
    case WM_GETDLGCODE:
      result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return true;
    case WM_SETFOCUS:
      setCurrent(current);
      SendMessageW(hwnd, TB_SETHOTITEM, static_cast<WPARAM>(current), 0);
      return Impl::onMessage(message, wParam, lParam, result);
    case WM_KILLFOCUS:
      SendMessageW(hwnd, TB_SETHOTITEM, static_cast<WPARAM>(-1), 0);
      return false;
    case WM_CHAR:
      // Space and Enter were answered on their way down; the bar must not press again.
      if (wParam == L' ' || wParam == L'\r') return true;
      return Impl::onMessage(message, wParam, lParam, result);
    case WM_KEYDOWN:
    case WM_KEYUP: {
      const bool modified = GetKeyState(VK_SHIFT) < 0 || GetKeyState(VK_CONTROL) < 0 || GetKeyState(VK_MENU) < 0;
      const bool ours = !modified && (wParam == VK_LEFT || wParam == VK_RIGHT || wParam == VK_HOME ||
                                      wParam == VK_END || wParam == VK_SPACE || wParam == VK_RETURN);
      if (!ours) return Impl::onMessage(message, wParam, lParam, result);
      if (message == WM_KEYUP) return true;
      if (wParam == VK_LEFT) moveFrom(current - 1, -1);
      if (wParam == VK_RIGHT) moveFrom(current + 1, 1);
      if (wParam == VK_HOME) moveFrom(0, 1);
      if (wParam == VK_END) moveFrom(count() - 1, -1);
      if ((wParam == VK_SPACE || wParam == VK_RETURN) && (lParam & (1 << 30)) == 0) {
        if (current == count())
          PostMessageW(hwnd, kOpenMore, 0, 0);
        else
          press(current);
      }
      return true;
    }
    case WM_SIZE:
      result = DefSubclassProc(hwnd, message, wParam, lParam);
      fit();
      return true;
    case kOpenMore:
      openMore();
      return true;
    default:
      return Impl::onMessage(message, wParam, lParam, result);
  }
}

// The overflow button's mark, drawn over the button comctl32 draws: in a list-style bar comctl32
// keeps a picture's room before every caption, and the narrow button has none to spare.
bool drawMoreMark(const NMTBCUSTOMDRAW& draw, LRESULT& result) {
  const NMCUSTOMDRAW& item = draw.nmcd;
  if (item.dwDrawStage == CDDS_PREPAINT) {
    result = CDRF_NOTIFYITEMDRAW;
    return true;
  }
  if (item.dwItemSpec != kMoreId) return false;
  if (item.dwDrawStage == CDDS_ITEMPREPAINT) {
    result = CDRF_NOTIFYPOSTPAINT;
    return true;
  }
  if (item.dwDrawStage != CDDS_ITEMPOSTPAINT) return false;
  RECT place = item.rc;
  HGDIOBJ previous = SelectObject(item.hdc, win32::font());
  SetBkMode(item.hdc, TRANSPARENT);
  SetTextColor(item.hdc, GetSysColor((item.uItemState & CDIS_DISABLED) != 0 ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
  DrawTextW(item.hdc, L"\u00BB", 1, &place, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  SelectObject(item.hdc, previous);
  result = CDRF_DODEFAULT;
  return true;
}

// A button clicked with the mouse: the bar tells its parent with the button's command id.
bool ToolBarImpl::onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_NOTIFY && reinterpret_cast<const NMHDR*>(lParam)->code == NM_CUSTOMDRAW)
    return drawMoreMark(*reinterpret_cast<const NMTBCUSTOMDRAW*>(lParam), result);
  if (message != WM_COMMAND) return Impl::onReflected(message, wParam, lParam, result);
  result = 0;
  if (LOWORD(wParam) == kMoreId) {
    PostMessageW(hwnd, kOpenMore, 0, 0);
    return true;
  }
  for (std::size_t i = 0; i < buttons.size(); ++i)
    if (buttons[i].id == LOWORD(wParam) && buttons[i].style != ToolBar::kSeparator) {
      press(static_cast<int>(i));
      break;
    }
  result = 0;
  return true;
}

void ToolBarImpl::size(const Button& button) {
  if (button.style == ToolBar::kSeparator) return;
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_STYLE | TBIF_SIZE | TBIF_IMAGE;
  info.fsStyle = kButtonStyle;
  info.iImage = imageFor(button);
  SendMessageW(hwnd, TB_SETBUTTONINFOW, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(&info));
  RECT measured{};
  SendMessageW(hwnd, TB_GETRECT, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(&measured));
  info.fsStyle = kButtonStyle & ~BTNS_AUTOSIZE;
  info.cx = static_cast<WORD>(measured.right - measured.left + kExtraButtonWidth);
  SendMessageW(hwnd, TB_SETBUTTONINFOW, static_cast<WPARAM>(button.id), reinterpret_cast<LPARAM>(&info));
}

void ToolBarImpl::fit() {
  if (hwnd == nullptr) return;
  for (const Button& button : buttons) setHidden(button.id, false);
  setHidden(kMoreId, true);
  if (!sized) {
    for (const Button& button : buttons) size(button);
    sized = true;
  }
  RECT client{};
  GetClientRect(hwnd, &client);
  RECT last{};
  if (buttons.empty() ||
      (SendMessageW(hwnd, TB_GETITEMRECT, static_cast<WPARAM>(count() - 1), reinterpret_cast<LPARAM>(&last)) != 0 &&
       last.right <= client.right)) {
    setCurrent(current);
    return;
  }
  setHidden(kMoreId, false);
  RECT more{};
  SendMessageW(hwnd, TB_GETITEMRECT, static_cast<WPARAM>(count()), reinterpret_cast<LPARAM>(&more));
  const LONG room = client.right - (more.right - more.left);
  int first = 0;
  for (; first < count(); ++first) {
    RECT r{};
    SendMessageW(hwnd, TB_GETITEMRECT, static_cast<WPARAM>(first), reinterpret_cast<LPARAM>(&r));
    if (r.right > room) break;
  }
  for (int i = first; i < count(); ++i) setHidden(buttons[static_cast<std::size_t>(i)].id, true);
  setCurrent(current);
}

void ToolBarImpl::openMore() {
  if (!moreShown() || !IsWindowEnabled(hwnd)) return;
  HMENU menu = CreatePopupMenu();
  for (const Button& button : buttons) {
    if (!hidden(button.id)) continue;
    if (button.style == ToolBar::kSeparator) {
      AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
      continue;
    }
    const bool on = SendMessageW(hwnd, TB_ISBUTTONENABLED, static_cast<WPARAM>(button.id), 0) != 0;
    AppendMenuW(menu, MF_STRING | (on ? 0 : MF_GRAYED), static_cast<UINT_PTR>(button.id),
                win32::toUtf16(button.caption).c_str());
  }
  RECT r{};
  SendMessageW(hwnd, TB_GETITEMRECT, static_cast<WPARAM>(count()), reinterpret_cast<LPARAM>(&r));
  POINT below{r.left, r.bottom};
  ClientToScreen(hwnd, &below);
  const int chosen = static_cast<int>(TrackPopupMenuEx(
      menu, TPM_RETURNCMD | TPM_LEFTALIGN | TPM_TOPALIGN | TPM_NONOTIFY, below.x, below.y, hwnd, nullptr));
  DestroyMenu(menu);
  for (int i = 0; i < count(); ++i)
    if (chosen != 0 && buttons[static_cast<std::size_t>(i)].id == chosen) {
      press(i);
      break;
    }
}

ToolBarImpl& implOf(const ToolBar& bar) { return static_cast<ToolBarImpl&>(bar.impl()); }

}  // namespace

ToolBar::ToolBar(Window& window, std::string name, Rect geometry, GroupBox* parent)
    : Control(std::make_unique<ToolBarImpl>(window, std::move(name), geometry, parent)) {
  implOf(*this).clicked = [this](int index) {
    if (onClicked) onClicked(index);
  };
}

int ToolBar::addButton(const std::string& caption, int style, int imageIndex) {
  ToolBarImpl& d = implOf(*this);
  Button button{d.nextId++, style, imageIndex, caption};
  const std::wstring text = win32::toUtf16(caption);
  TBBUTTON entry{};
  entry.idCommand = button.id;
  if (style == kSeparator) {
    entry.fsStyle = BTNS_SEP;
  } else {
    entry.iBitmap = d.imageFor(button);
    entry.fsState = TBSTATE_ENABLED;
    entry.fsStyle = kButtonStyle;
    // The bar keeps a copy of its own.
    entry.iString = reinterpret_cast<INT_PTR>(text.c_str());
  }
  const int index = d.count();
  d.buttons.push_back(std::move(button));
  if (d.hwnd != nullptr) {
    SendMessageW(d.hwnd, TB_INSERTBUTTONW, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&entry));
    d.size(d.buttons.back());
  }
  d.fit();
  return index;
}

void ToolBar::deleteButton(int index) {
  ToolBarImpl& d = implOf(*this);
  if (d.buttonAt(index) == nullptr) return;
  d.hiddenIds.erase(d.buttons[static_cast<std::size_t>(index)].id);
  d.buttons.erase(d.buttons.begin() + index);
  if (d.hwnd != nullptr) SendMessageW(d.hwnd, TB_DELETEBUTTON, static_cast<WPARAM>(index), 0);
  d.fit();
}

int ToolBar::buttonCount() const { return static_cast<int>(implOf(*this).buttons.size()); }

std::string ToolBar::buttonCaption(int index) const {
  const ToolBarImpl& d = implOf(*this);
  const Button* button = d.buttonAt(index);
  if (button == nullptr) return {};
  if (button->style == kSeparator || d.hwnd == nullptr) return button->caption;
  // Read from the window, as another tool reads it.
  const auto length = SendMessageW(d.hwnd, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button->id), 0);
  if (length <= 0) return {};
  std::wstring text(static_cast<std::size_t>(length) + 1, L'\0');
  SendMessageW(d.hwnd, TB_GETBUTTONTEXTW, static_cast<WPARAM>(button->id), reinterpret_cast<LPARAM>(text.data()));
  text.resize(static_cast<std::size_t>(length));
  return win32::toUtf8(text);
}

int ToolBar::buttonStyle(int index) const {
  const Button* button = implOf(*this).buttonAt(index);
  return button != nullptr ? button->style : kButton;
}

int ToolBar::buttonImageIndex(int index) const {
  const Button* button = implOf(*this).buttonAt(index);
  return button != nullptr ? button->imageIndex : -1;
}

void ToolBar::setButtonEnabled(int index, bool enabled) {
  ToolBarImpl& d = implOf(*this);
  const Button* button = d.buttonAt(index);
  if (button == nullptr || button->style == kSeparator || d.hwnd == nullptr) return;
  SendMessageW(d.hwnd, TB_ENABLEBUTTON, static_cast<WPARAM>(button->id), MAKELPARAM(enabled ? TRUE : FALSE, 0));
  d.setCurrent(d.current);
}

bool ToolBar::isButtonEnabled(int index) const { return implOf(*this).enabled(index); }

void ToolBar::setImageGroup(const Bytes& group) {
  ToolBarImpl& d = implOf(*this);
  const std::vector<win32::Picture>& squares = win32::squaresOfGroup(group);
  HIMAGELIST previous = d.images;
  d.images = nullptr;
  d.imageCount = 0;
  if (!squares.empty()) {
    const int side = squares.front().height;
    d.images = imageLists().create(side, side, ILC_COLOR32, static_cast<int>(squares.size()), 0);
    for (const win32::Picture& square : squares) {
      // An image list takes its pictures with the alpha not multiplied in.
      HBITMAP bitmap = win32::bitmapOf(square, false);
      imageLists().add(d.images, bitmap, nullptr);
      DeleteObject(bitmap);
    }
    d.imageCount = imageLists().count(d.images);
    if (d.hwnd != nullptr) SendMessageW(d.hwnd, TB_SETBITMAPSIZE, 0, MAKELPARAM(side, side));
  }
  if (d.hwnd != nullptr) {
    SendMessageW(d.hwnd, TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(d.images));
    // Sizing the buttons again gives each its picture.
    d.sized = false;
    d.fit();
    InvalidateRect(d.hwnd, nullptr, TRUE);
  }
  if (previous != nullptr) imageLists().destroy(previous);
}

int ToolBar::imageCount() const { return implOf(*this).imageCount; }

// Read from the window: the button's image index and the image list the bar holds.
bool ToolBar::buttonHasPicture(int index) const {
  const ToolBarImpl& d = implOf(*this);
  const Button* button = d.buttonAt(index);
  if (button == nullptr || button->style == kSeparator || d.hwnd == nullptr) return false;
  const auto list = reinterpret_cast<HIMAGELIST>(SendMessageW(d.hwnd, TB_GETIMAGELIST, 0, 0));
  TBBUTTONINFOW info{};
  info.cbSize = sizeof(info);
  info.dwMask = TBIF_IMAGE;
  if (list == nullptr ||
      SendMessageW(d.hwnd, TB_GETBUTTONINFOW, static_cast<WPARAM>(button->id), reinterpret_cast<LPARAM>(&info)) < 0)
    return false;
  return info.iImage >= 0 && info.iImage < imageLists().count(list);
}

void ToolBar::setListStyle(bool on) {
  ToolBarImpl& d = implOf(*this);
  d.listStyle = on;
  if (d.hwnd == nullptr) return;
  const LONG_PTR style = GetWindowLongPtrW(d.hwnd, GWL_STYLE);
  // The style the bar has already: its buttons keep the sizes they were given for it.
  if (((style & TBSTYLE_LIST) != 0) == on) return;
  SetWindowLongPtrW(d.hwnd, GWL_STYLE, on ? (style | TBSTYLE_LIST) : (style & ~static_cast<LONG_PTR>(TBSTYLE_LIST)));
  // The buttons take their sizes from their captions and pictures again.
  SendMessageW(d.hwnd, TB_SETBUTTONSIZE, 0, 0);
  d.sized = false;
  d.fit();
  InvalidateRect(d.hwnd, nullptr, TRUE);
}

bool ToolBar::listStyle() const { return implOf(*this).listStyle; }

void ToolBar::click(int index) {
  ToolBarImpl& d = implOf(*this);
  if (!d.enabled(index) || d.hwnd == nullptr || !IsWindowEnabled(d.hwnd)) return;
  if (onClicked) win32::runHandler([&] { onClicked(index); });
}

}  // namespace toolkit
