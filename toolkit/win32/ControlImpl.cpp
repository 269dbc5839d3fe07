#include "toolkit/win32/ControlImpl.h"

#include <commctrl.h>

#include <algorithm>
#include <map>
#include <utility>

#include "toolkit/GroupBox.h"
#include "toolkit/Window.h"
#include "toolkit/win32/Module.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

constexpr UINT_PTR kSubclassId = 0x7707;
const wchar_t kNameProperty[] = L"ControlName";

std::map<HWND, Control::Impl*>& controls() {
  static std::map<HWND, Control::Impl*> table;
  return table;
}

// The character a key taken by the window leaves behind (TranslateMessage made it before the
// key reached us): the control must not type it.
WPARAM& swallowedCharacter() {
  static WPARAM character = 0;
  return character;
}

bool keyDown(int virtualKey) { return (GetKeyState(virtualKey) & 0x8000) != 0; }

// Enter presses a focused push button, as in a dialog; elsewhere the window's default button.
bool pressForEnter(Control::Impl& focused) {
  const LRESULT code = SendMessageW(focused.hwnd, WM_GETDLGCODE, VK_RETURN, 0);
  if ((code & DLGC_BUTTON) != 0 && (code & (DLGC_DEFPUSHBUTTON | DLGC_UNDEFPUSHBUTTON)) != 0) {
    SendMessageW(focused.hwnd, BM_CLICK, 0, 0);
    return true;
  }
  Control* button = focused.window.impl().defaultButton;
  if (button == nullptr || button->impl().hwnd == nullptr || !IsWindowVisible(button->impl().hwnd) ||
      !IsWindowEnabled(button->impl().hwnd))
    return false;
  SendMessageW(button->impl().hwnd, BM_CLICK, 0, 0);
  return true;
}

LRESULT CALLBACK controlProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, UINT_PTR, DWORD_PTR data) {
  auto* impl = reinterpret_cast<Control::Impl*>(data);
  if (message == WM_NCDESTROY) {
    RemoveWindowSubclass(hwnd, controlProc, kSubclassId);
    RemovePropW(hwnd, kNameProperty);
    win32::forgetPlacement(hwnd);
    controls().erase(hwnd);
    impl->hwnd = nullptr;
    return DefSubclassProc(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  win32::runHandler([&] { handled = impl->onMessage(message, wParam, lParam, result); });
  // A handler may have destroyed the window: then nothing is left to pass the message to.
  if (handled || impl->hwnd != hwnd) return result;
  return DefSubclassProc(hwnd, message, wParam, lParam);
}

int nextControlId() {
  static int next = 1000;
  return ++next;
}

}  // namespace

namespace win32 {

Control::Impl* controlOf(HWND hwnd) {
  auto it = controls().find(hwnd);
  return it == controls().end() ? nullptr : it->second;
}

Control::Impl* controlHolding(const Window& window, HWND hwnd) {
  for (; hwnd != nullptr && hwnd != window.impl().hwnd; hwnd = GetParent(hwnd)) {
    Control::Impl* control = controlOf(hwnd);
    if (control != nullptr && &control->window == &window) return control;
  }
  return nullptr;
}

namespace {

int CALLBACK fontFound(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM found) {
  *reinterpret_cast<bool*>(found) = true;
  return 0;
}

bool fontExists(const wchar_t* face) {
  LOGFONTW wanted{};
  wanted.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(wanted.lfFaceName, face, LF_FACESIZE - 1);
  bool found = false;
  HDC screen = GetDC(nullptr);
  EnumFontFamiliesExW(screen, &wanted, fontFound, reinterpret_cast<LPARAM>(&found), 0);
  ReleaseDC(nullptr, screen);
  return found;
}

}  // namespace

HFONT font() {
  static HFONT shared = [] {
    NONCLIENTMETRICSW metrics{};
    metrics.cbSize = sizeof(metrics);
    SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTW face = metrics.lfMessageFont;
    // The users read Chinese: the first face that has the characters, at 9 points.
    for (const wchar_t* candidate : {L"Microsoft YaHei", L"SimSun", L"WenQuanYi Micro Hei", L"Noto Sans CJK SC"}) {
      if (!fontExists(candidate)) continue;
      wcsncpy(face.lfFaceName, candidate, LF_FACESIZE - 1);
      face.lfCharSet = DEFAULT_CHARSET;
      break;
    }
    face.lfHeight = -12;
    return CreateFontIndirectW(&face);
  }();
  return shared;
}

HBRUSH solidBrush(Colour colour) {
  static std::map<Colour, HBRUSH> brushes;
  auto it = brushes.find(colour);
  if (it != brushes.end()) return it->second;
  HBRUSH brush = CreateSolidBrush(static_cast<COLORREF>(colour));
  brushes.emplace(colour, brush);
  return brush;
}

const wchar_t* ownClass(const wchar_t* name, UINT style, HCURSOR cursor) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  if (GetClassInfoExW(moduleHandle(), name, &existing)) return name;
  WNDCLASSEXW c{};
  c.cbSize = sizeof(c);
  c.style = style;
  c.lpfnWndProc = DefWindowProcW;
  c.hInstance = moduleHandle();
  c.hCursor = cursor != nullptr ? cursor : LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
  c.lpszClassName = name;
  RegisterClassExW(&c);
  return name;
}

int boundedPosition(int v) { return std::clamp(v, -kMaxExtent, kMaxExtent); }
int boundedSize(int v) { return std::clamp(v, 0, kMaxExtent); }

namespace {

struct PlacementPart {
  const wchar_t* property;
  int Rect::*value;
  int (*bounded)(int);
};
constexpr PlacementPart kPlacementParts[] = {{L"ControlLeft", &Rect::left, boundedPosition},
                                             {L"ControlTop", &Rect::top, boundedPosition},
                                             {L"ControlWidth", &Rect::width, boundedSize},
                                             {L"ControlHeight", &Rect::height, boundedSize}};

// Where the window really is, in its parent's client coordinates.
Rect shownRect(HWND hwnd) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  MapWindowPoints(HWND_DESKTOP, GetParent(hwnd), reinterpret_cast<POINT*>(&r), 2);
  return Rect{r.left, r.top, r.right - r.left, r.bottom - r.top};
}

}  // namespace

void recordPlacement(HWND hwnd, const Rect& asSet) {
  for (const PlacementPart& part : kPlacementParts) {
    const int value = asSet.*part.value;
    // A value Win32 holds needs no record, so a kept one is never 0 (GetPropW's "none").
    if (part.bounded(value) == value)
      RemovePropW(hwnd, part.property);
    else
      SetPropW(hwnd, part.property, reinterpret_cast<HANDLE>(static_cast<INT_PTR>(value)));
  }
}

void forgetPlacement(HWND hwnd) {
  for (const PlacementPart& part : kPlacementParts) RemovePropW(hwnd, part.property);
}

Rect placementOf(HWND hwnd) {
  Rect placed = shownRect(hwnd);
  for (const PlacementPart& part : kPlacementParts) {
    const auto kept = static_cast<int>(reinterpret_cast<INT_PTR>(GetPropW(hwnd, part.property)));
    // Moved since by something that kept no record: the window's own value holds.
    if (kept != 0 && part.bounded(kept) == placed.*part.value) placed.*part.value = kept;
  }
  return placed;
}

void moveChild(HWND hwnd, const Rect& r) {
  const Rect shown = shownRect(hwnd);
  const Rect placed = placementOf(hwnd);
  recordPlacement(hwnd, r);
  // Asked for even where the window is: its WM_WINDOWPOSCHANGED tells a control moved from
  // outside where it stands now.
  MoveWindow(hwnd, boundedPosition(r.left), boundedPosition(r.top), boundedSize(r.width), boundedSize(r.height), TRUE);
  // A move that leaves the window where it is changes nothing the control hears of; it must
  // still hear of a new value that only the record holds (one negative height for another).
  if (shownRect(hwnd) == shown && placementOf(hwnd) != placed)
    SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
}

std::string textOf(HWND hwnd) {
  if (hwnd == nullptr) return {};
  std::wstring text(static_cast<std::size_t>(GetWindowTextLengthW(hwnd)) + 1, L'\0');
  text.resize(static_cast<std::size_t>(GetWindowTextW(hwnd, text.data(), static_cast<int>(text.size()))));
  return toUtf8(text);
}

void setText(HWND hwnd, const std::string& text) {
  if (hwnd != nullptr) SetWindowTextW(hwnd, toUtf16(text).c_str());
}

void tellHeldControls(const Window& window, HWND holder) {
  for (const auto& control : window.controls())
    if (control->impl().parentHwnd == holder && holder != nullptr) control->impl().holderResized();
}

}  // namespace win32

namespace {

HWND parentHwndFor(Window& window, GroupBox* parent) {
  return parent != nullptr ? parent->impl().hwnd : window.impl().hwnd;
}

}  // namespace

Control::Impl::Impl(Window& window_, std::string name_, Rect geometry_, GroupBox* parent, const wchar_t* className,
                    DWORD style, DWORD exStyle)
    : window(window_),
      name(std::move(name_)),
      wideName(win32::toUtf16(name)),
      parentHwnd(parentHwndFor(window_, parent)),
      geometry(geometry_) {
  hwnd = makeWindow(className, style, exStyle);
}

HWND Control::Impl::makeWindow(const wchar_t* className, DWORD style, DWORD exStyle) {
  win32::ActivationScope context;
  // Made hidden and shown by the move to the top below: one move instead of two. Nothing here
  // listens to WM_PARENTNOTIFY: the holder is not told of every child made and destroyed.
  HWND made =
      CreateWindowExW(exStyle | WS_EX_NOPARENTNOTIFY, className, L"", style | WS_CHILD | WS_CLIPSIBLINGS,
                      win32::boundedPosition(geometry.left), win32::boundedPosition(geometry.top),
                      win32::boundedSize(geometry.width), win32::boundedSize(geometry.height), parentHwnd,
                      reinterpret_cast<HMENU>(static_cast<INT_PTR>(nextControlId())), win32::moduleHandle(), nullptr);
  if (made == nullptr) return nullptr;
  handle = reinterpret_cast<Handle>(made);
  controls()[made] = this;
  SetPropW(made, kNameProperty, const_cast<wchar_t*>(wideName.c_str()));
  win32::recordPlacement(made, geometry);
  SendMessageW(made, WM_SETFONT, reinterpret_cast<WPARAM>(win32::font()), FALSE);
  if (!enabled) EnableWindow(made, FALSE);
  // A new child goes below its siblings; on top, as on Qt, a control made later lies over those
  // made before it (the title-bar buttons on the banner).
  SetWindowPos(made, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | (visible ? SWP_SHOWWINDOW : 0));
  SetWindowSubclass(made, controlProc, kSubclassId, reinterpret_cast<DWORD_PTR>(this));
  return made;
}

void Control::Impl::forgetWindow() {
  if (hwnd == nullptr) return;
  // Nothing of the window reaches this object any more.
  RemoveWindowSubclass(hwnd, controlProc, kSubclassId);
  RemovePropW(hwnd, kNameProperty);
  win32::forgetPlacement(hwnd);
  controls().erase(hwnd);
  HWND gone = std::exchange(hwnd, nullptr);
  DestroyWindow(gone);
}

void Control::Impl::replaceWindow(const wchar_t* className, DWORD style, DWORD exStyle) {
  HWND old = hwnd;
  const bool focused = old != nullptr && GetFocus() == old;
  HWND made = makeWindow(className, style, exStyle);
  if (made == nullptr) return;
  if (old != nullptr) SetWindowPos(made, old, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  forgetWindow();
  hwnd = made;
  applyBackground();
  if (focused) SetFocus(made);
}

Control::Impl::~Impl() {
  Window::Impl& w = window.impl();
  if (w.focus == this) w.focus = nullptr;
  for (auto& [group, member] : w.groupFocus)
    if (member == this) member = nullptr;
  if (w.defaultButton == owner) w.defaultButton = nullptr;
  forgetWindow();
}

void Control::Impl::place(const Rect& r) {
  geometry = r;
  if (hwnd == nullptr) return;
  placing = true;
  win32::moveChild(hwnd, r);
  placing = false;
}

void Control::Impl::applyBackground() {
  brush = background < 0 ? nullptr : win32::solidBrush(background);
  if (hwnd != nullptr) InvalidateRect(hwnd, nullptr, TRUE);
}

HBRUSH Control::Impl::backgroundBrush() const {
  if (brush != nullptr) return brush;
  if (Control::Impl* holder = win32::controlOf(parentHwnd)) return holder->backgroundBrush();
  return window.impl().backgroundBrush();
}

bool Control::Impl::wantsKey(UINT) const { return false; }

bool Control::Impl::onMessage(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_SETFOCUS:
      window.impl().focus = this;
      if (const void* group = tabGroup()) window.impl().groupFocus[group] = this;
      return false;
    case WM_WINDOWPOSCHANGED:
      // Moved from outside (a host's layout adjuster): the window's rectangle is the truth.
      if (!placing && hwnd != nullptr) geometry = win32::placementOf(hwnd);
      return false;
    case WM_CHAR:
      if (swallowedCharacter() != 0 && wParam == swallowedCharacter()) {
        swallowedCharacter() = 0;
        result = 0;
        return true;
      }
      swallowedCharacter() = 0;
      return false;
    case WM_KEYDOWN: {
      const UINT key = static_cast<UINT>(wParam);
      if ((key != VK_TAB && key != VK_ESCAPE && key != VK_RETURN) || wantsKey(key)) return false;
      // Only keystrokes on the focused control: not a key a pop-up (a calendar) hands on to it.
      HWND focus = GetFocus();
      if (focus != hwnd && !IsChild(hwnd, focus)) return false;
      if (keyDown(VK_CONTROL) || keyDown(VK_MENU)) return false;
      Window::Impl& w = window.impl();
      if (key == VK_TAB) {
        swallowedCharacter() = L'\t';
        w.moveFocus(!keyDown(VK_SHIFT));
      } else if (key == VK_ESCAPE) {
        swallowedCharacter() = 0x1B;
        // The close request may destroy this control's window: nothing of it is used after.
        SendMessageW(w.hwnd, WM_CLOSE, 0, 0);
      } else {
        if (!pressForEnter(*this)) return false;
        swallowedCharacter() = L'\r';
      }
      result = 0;
      return true;
    }
    default:
      return false;
  }
}

bool Control::Impl::onReflected(UINT message, WPARAM wParam, LPARAM, LRESULT& result) {
  switch (message) {
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      HBRUSH paint = backgroundBrush();
      LOGBRUSH brushColour{};
      GetObjectW(paint, sizeof(brushColour), &brushColour);
      SetBkColor(reinterpret_cast<HDC>(wParam), brushColour.lbColor);
      result = reinterpret_cast<LRESULT>(paint);
      return true;
    }
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
      if (brush == nullptr) return false;
      SetBkColor(reinterpret_cast<HDC>(wParam), static_cast<COLORREF>(background));
      result = reinterpret_cast<LRESULT>(brush);
      return true;
    default:
      return false;
  }
}

}  // namespace toolkit
