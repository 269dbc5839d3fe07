#include "toolkit/Window.h"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "toolkit/Application.h"
#include "toolkit/ImageButton.h"
#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Module.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

const wchar_t kWindowClass[] = L"VoteToolkitWindow";
const wchar_t kMessagesClass[] = L"VoteToolkitMessages";
const wchar_t kNameProperty[] = L"ControlName";
// Clipping the children keeps the window from painting over them; a transparent label is not
// clipped, so what lies beneath it is painted.
constexpr DWORD kWindowStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;
constexpr DWORD kWindowExStyle = 0;
// Posted to a window once it is shown: the tests' window-shown hook runs from the event loop.
constexpr UINT kShownMessage = WM_APP + 0x77;
// Posted to the toolkit's message window: what destroyed windows kept alive is released.
constexpr UINT kReleaseMessage = WM_APP + 0x78;

std::map<HWND, Window::Impl*>& windows() {
  static std::map<HWND, Window::Impl*> table;
  return table;
}

std::vector<Window*>& openList() {
  static std::vector<Window*> list;
  return list;
}

// Every Window object that exists, shown or not, destroyed or not.
std::vector<Window*>& liveList() {
  static std::vector<Window*> list;
  return list;
}

std::vector<std::shared_ptr<void>>& pendingReleases() {
  static std::vector<std::shared_ptr<void>> held;
  return held;
}

// The modal windows whose loops run, innermost last, and the error that ends the innermost.
std::vector<Window::Impl*>& modalStack() {
  static std::vector<Window::Impl*> stack;
  return stack;
}

std::exception_ptr& errorFromHandler() {
  static std::exception_ptr error;
  return error;
}

void releasePending() {
  // A release may destroy further windows and queue more.
  while (!pendingReleases().empty()) {
    std::vector<std::shared_ptr<void>> now;
    now.swap(pendingReleases());
    now.clear();
  }
}

LRESULT CALLBACK messagesProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == kReleaseMessage) {
    win32::runHandler([] { releasePending(); });
    return 0;
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

// A message-only window of the toolkit's own: what is posted to it is not lost in a modal loop
// of the system's (a message box, a menu), as a thread message would be.
HWND messageWindow() {
  static HWND window = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof(c);
    c.lpfnWndProc = messagesProc;
    c.hInstance = win32::moduleHandle();
    c.lpszClassName = kMessagesClass;
    RegisterClassExW(&c);
    return CreateWindowExW(0, kMessagesClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, win32::moduleHandle(),
                           nullptr);
  }();
  return window;
}

void registerWindowClass() {
  static bool registered = [] {
    WNDCLASSEXW c{};
    c.cbSize = sizeof(c);
    c.style = CS_DBLCLKS;
    c.lpfnWndProc = win32::windowProc;
    c.hInstance = win32::moduleHandle();
    c.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
    c.lpszClassName = kWindowClass;
    return RegisterClassExW(&c) != 0;
  }();
  (void)registered;
}

// The frame's size around a client area of width × height.
SIZE frameSize(int width, int height) {
  RECT r{0, 0, win32::boundedSize(width), win32::boundedSize(height)};
  AdjustWindowRectEx(&r, kWindowStyle, FALSE, kWindowExStyle);
  return SIZE{r.right - r.left, r.bottom - r.top};
}

void enableOthers(Window::Impl& d) {
  for (HWND other : d.disabledByModal)
    if (IsWindow(other)) EnableWindow(other, TRUE);
  d.disabledByModal.clear();
}

BOOL CALLBACK disableOther(HWND other, LPARAM data) {
  auto& d = *reinterpret_cast<Window::Impl*>(data);
  if (other != d.hwnd && IsWindowVisible(other) && IsWindowEnabled(other)) {
    EnableWindow(other, FALSE);
    d.disabledByModal.push_back(other);
  }
  return TRUE;
}

// The controls in creation order, a control that holds others standing for them in the order
// they were created.
void creationChain(const Window::Impl& d, HWND holder, std::vector<Control::Impl*>& chain) {
  for (const auto& control : d.controls) {
    Control::Impl& c = control->impl();
    if (c.parentHwnd != holder || holder == nullptr) continue;
    if (c.holdsControls())
      creationChain(d, c.hwnd, chain);
    else
      chain.push_back(&c);
  }
}

// The Tab order: the creation order, in which each control of the order set is then moved right
// behind the one before it, as Qt's setTabOrder chains them; tool bars come last.
std::vector<Control::Impl*> tabChain(const Window::Impl& d) {
  std::vector<Control::Impl*> chain;
  creationChain(d, d.hwnd, chain);
  std::vector<Control::Impl*> listed;
  for (Control* control : d.tabOrder) {
    if (control->impl().holdsControls())
      creationChain(d, control->impl().hwnd, listed);
    else
      listed.push_back(&control->impl());
  }
  for (std::size_t i = 1; i < listed.size(); ++i) {
    auto moved = std::find(chain.begin(), chain.end(), listed[i]);
    if (moved == chain.end() || listed[i] == listed[i - 1]) continue;
    chain.erase(moved);
    auto after = std::find(chain.begin(), chain.end(), listed[i - 1]);
    if (after != chain.end()) chain.insert(std::next(after), listed[i]);
  }
  std::stable_partition(chain.begin(), chain.end(), [](const Control::Impl* c) { return !c->lastInTabOrder(); });
  return chain;
}

bool takesTab(const Control::Impl* c) {
  const Control::Impl& control = *c;
  return control.focusable && control.tabStop && control.hwnd != nullptr && IsWindowVisible(control.hwnd) &&
         IsWindowEnabled(control.hwnd) && IsWindowEnabled(control.parentHwnd);
}

bool handleWindowMessage(Window::Impl& d, HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  switch (message) {
    case WM_CLOSE:
      d.self.destroy();
      return true;
    case WM_DESTROY:
      d.windowDestroyed();
      return false;
    case WM_SIZE:
      win32::tellHeldControls(d.self, hwnd);
      if (wParam != SIZE_MINIMIZED) d.reportSize();
      return false;
    case WM_GETMINMAXINFO: {
      const SIZE smallest = frameSize(d.smallestWidth, d.smallestHeight);
      auto* info = reinterpret_cast<MINMAXINFO*>(lParam);
      if (d.smallestWidth > 0) info->ptMinTrackSize.x = std::max<LONG>(info->ptMinTrackSize.x, smallest.cx);
      if (d.smallestHeight > 0) info->ptMinTrackSize.y = std::max<LONG>(info->ptMinTrackSize.y, smallest.cy);
      return true;
    }
    case WM_ERASEBKGND: {
      RECT r{};
      GetClientRect(hwnd, &r);
      FillRect(reinterpret_cast<HDC>(wParam), &r, d.backgroundBrush());
      result = 1;
      return true;
    }
    case WM_ACTIVATE:
      if (LOWORD(wParam) == WA_INACTIVE) return false;
      // The control that held the focus gets it back, or the first Tab stop.
      if (d.focus != nullptr && d.focus->hwnd != nullptr && IsWindowVisible(d.focus->hwnd)) {
        SetFocus(d.focus->hwnd);
        return true;
      }
      return d.moveFocus(true);
    case WM_KEYDOWN:
      // Keys that reach the window itself when it holds the focus, no control does; not those
      // a pop-up (a calendar) hands on to its owner.
      if (GetFocus() != hwnd) return false;
      if (wParam == VK_ESCAPE) {
        d.self.requestClose();
        return true;
      }
      if (wParam == VK_TAB) return d.moveFocus((GetKeyState(VK_SHIFT) & 0x8000) == 0);
      if (wParam == VK_RETURN && d.defaultButton != nullptr && d.defaultButton->impl().hwnd != nullptr) {
        SendMessageW(d.defaultButton->impl().hwnd, BM_CLICK, 0, 0);
        return true;
      }
      return false;
    case kShownMessage:
      if (d.open) win32::runWindowShownHook(d.self);
      return true;
    default:
      return false;
  }
}

}  // namespace

namespace win32 {

// Hands what a control's window sends its parent back to the control.
bool reflectToControl(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  HWND from = nullptr;
  switch (message) {
    case WM_COMMAND:
    case WM_HSCROLL:
    case WM_VSCROLL:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN:
    case WM_CTLCOLOREDIT:
    case WM_CTLCOLORLISTBOX:
    case WM_CTLCOLORSCROLLBAR:
      from = reinterpret_cast<HWND>(lParam);
      break;
    case WM_NOTIFY:
      from = reinterpret_cast<const NMHDR*>(lParam)->hwndFrom;
      break;
    case WM_DRAWITEM:
      from = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam)->hwndItem;
      break;
    default:
      return false;
  }
  Control::Impl* control = controlOf(from);
  return control != nullptr && control->onReflected(message, wParam, lParam, result);
}

LRESULT CALLBACK windowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* d = static_cast<Window::Impl*>(reinterpret_cast<CREATESTRUCTW*>(lParam)->lpCreateParams);
    windows()[hwnd] = d;
    d->hwnd = hwnd;
  }
  auto it = windows().find(hwnd);
  if (it == windows().end()) return DefWindowProcW(hwnd, message, wParam, lParam);
  Window::Impl& d = *it->second;
  if (message == WM_NCDESTROY) {
    d.windowDestroyed();
    RemovePropW(hwnd, kNameProperty);
    windows().erase(hwnd);
    d.hwnd = nullptr;
    return DefWindowProcW(hwnd, message, wParam, lParam);
  }
  LRESULT result = 0;
  bool handled = false;
  runHandler([&] {
    handled = reflectToControl(message, wParam, lParam, result) ||
              handleWindowMessage(d, hwnd, message, wParam, lParam, result);
  });
  return handled ? result : DefWindowProcW(hwnd, message, wParam, lParam);
}

Window* windowOf(HWND hwnd) {
  auto it = windows().find(hwnd);
  return it == windows().end() || it->second->destroyed ? nullptr : &it->second->self;
}

void dispatch(MSG& message) {
  TranslateMessage(&message);
  DispatchMessageW(&message);
}

void keepError(std::exception_ptr error) {
  if (modalStack().empty()) return;
  if (!errorFromHandler()) errorFromHandler() = std::move(error);
  // Wakes the loop, which ends once the message in hand is done.
  PostMessageW(messageWindow(), WM_NULL, 0, 0);
}

}  // namespace win32

Window::Impl::Impl(Window& self_, std::string name_)
    : self(self_), name(std::move(name_)), wideName(win32::toUtf16(name)) {
  registerWindowClass();
  win32::ActivationScope context;
  CreateWindowExW(kWindowExStyle, kWindowClass, L"", kWindowStyle, CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT,
                  CW_USEDEFAULT, nullptr, nullptr, win32::moduleHandle(), this);
  handle = reinterpret_cast<Handle>(hwnd);
  if (hwnd != nullptr) SetPropW(hwnd, kNameProperty, const_cast<wchar_t*>(wideName.c_str()));
}

void Window::Impl::present() {
  open = true;
  openList().push_back(&self);
  ShowWindow(hwnd, SW_SHOW);
  if (destroyed) return;
  SetActiveWindow(hwnd);
  if (destroyed) return;
  reportSize();
  if (destroyed) return;
  if (GetActiveWindow() == hwnd && focus != nullptr && focus->hwnd != nullptr) SetFocus(focus->hwnd);
  PostMessageW(hwnd, kShownMessage, 0, 0);
}

void Window::Impl::windowDestroyed() {
  if (destroyed) return;
  destroyed = true;
  open = false;
  auto& list = openList();
  list.erase(std::remove(list.begin(), list.end(), &self), list.end());
  enableOthers(*this);
  if (keepAlive) {
    // Released after the event in hand, which may be running inside what keepAlive holds.
    pendingReleases().push_back(std::move(keepAlive));
    PostMessageW(messageWindow(), kReleaseMessage, 0, 0);
  }
}

HBRUSH Window::Impl::backgroundBrush() const { return brush != nullptr ? brush : GetSysColorBrush(COLOR_BTNFACE); }

bool Window::Impl::moveFocus(bool forward) {
  const std::vector<Control::Impl*> chain = tabChain(*this);
  // One stop per Tab group, at its first member that takes Tab.
  std::vector<Control::Impl*> stops;
  for (Control::Impl* control : chain) {
    if (!takesTab(control)) continue;
    const void* group = control->tabGroup();
    const bool seen = group != nullptr && std::any_of(stops.begin(), stops.end(), [group](const Control::Impl* stop) {
                        return stop->tabGroup() == group;
                      });
    if (!seen) stops.push_back(control);
  }
  if (stops.empty()) return false;
  Control::Impl* current = win32::controlHolding(self, GetFocus());
  if (current == nullptr) current = focus;
  auto at = std::find_if(stops.begin(), stops.end(), [current](const Control::Impl* stop) {
    return stop == current ||
           (current != nullptr && current->tabGroup() != nullptr && stop->tabGroup() == current->tabGroup());
  });
  Control::Impl* next = nullptr;
  if (at == stops.end())
    next = forward ? stops.front() : stops.back();
  else if (forward)
    next = std::next(at) == stops.end() ? stops.front() : *std::next(at);
  else
    next = at == stops.begin() ? stops.back() : *std::prev(at);
  // A group is entered at the member that last had the focus.
  if (const void* group = next->tabGroup()) {
    auto last = groupFocus.find(group);
    if (last != groupFocus.end() && last->second != nullptr && takesTab(last->second)) next = last->second;
  }
  focus = next;
  SetFocus(next->hwnd);
  return true;
}

void Window::Impl::reportSize() {
  if (!open || hwnd == nullptr) return;
  const int width = self.clientWidth();
  const int height = self.clientHeight();
  if (width == reportedWidth && height == reportedHeight) return;
  reportedWidth = width;
  reportedHeight = height;
  if (self.onSizeChanged) {
    auto handler = self.onSizeChanged;
    handler();
  }
}

Window::Window(std::string name, Rect geometry, std::string caption)
    : impl_(std::make_unique<Impl>(*this, std::move(name))) {
  liveList().push_back(this);
  move(geometry.left, geometry.top, geometry.width, geometry.height);
  if (!caption.empty()) setCaption(caption);
}

Window::~Window() {
  destroy();
  auto& live = liveList();
  live.erase(std::remove(live.begin(), live.end(), this), live.end());
  while (!impl_->controls.empty()) impl_->controls.pop_back();
}

void Window::adopt(std::unique_ptr<Control> control) { impl_->controls.push_back(std::move(control)); }

Handle Window::handle() const { return impl_->handle; }
const std::string& Window::name() const { return impl_->name; }

void Window::setCaption(const std::string& caption) { win32::setText(impl_->hwnd, caption); }

std::string Window::caption() const { return win32::textOf(impl_->hwnd); }

void Window::setBackgroundColour(Colour colour) {
  impl_->background = colour;
  impl_->brush = colour < 0 ? nullptr : win32::solidBrush(colour);
  repaint();
}

Colour Window::backgroundColour() const { return impl_->background; }

// The position is the frame's on the screen; the size is the client area's.
void Window::move(int left, int top, int width, int height) {
  if (impl_->hwnd == nullptr) return;
  const SIZE frame = frameSize(std::max(width, impl_->smallestWidth), std::max(height, impl_->smallestHeight));
  SetWindowPos(impl_->hwnd, nullptr, win32::boundedPosition(left), win32::boundedPosition(top), frame.cx, frame.cy,
               SWP_NOZORDER | SWP_NOACTIVATE);
}

void Window::setSmallestSize(int width, int height) {
  impl_->smallestWidth = std::max(0, width);
  impl_->smallestHeight = std::max(0, height);
  if (clientWidth() < impl_->smallestWidth || clientHeight() < impl_->smallestHeight) {
    const Rect now = rect();
    move(now.left, now.top, now.width, now.height);
  }
}

Rect Window::rect() const {
  if (impl_->hwnd == nullptr) return {};
  RECT frame{};
  GetWindowRect(impl_->hwnd, &frame);
  return Rect{frame.left, frame.top, clientWidth(), clientHeight()};
}

int Window::clientWidth() const {
  RECT r{};
  if (impl_->hwnd != nullptr) GetClientRect(impl_->hwnd, &r);
  return r.right;
}

int Window::clientHeight() const {
  RECT r{};
  if (impl_->hwnd != nullptr) GetClientRect(impl_->hwnd, &r);
  return r.bottom;
}

void Window::repaint() {
  if (impl_->hwnd != nullptr) RedrawWindow(impl_->hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

Control* Window::find(std::string_view name) const {
  for (const auto& control : impl_->controls) {
    if (control->name() == name) return control.get();
  }
  return nullptr;
}

const std::vector<std::unique_ptr<Control>>& Window::controls() const { return impl_->controls; }

void Window::setDefaultButton(ImageButton* button) { impl_->defaultButton = button; }

void Window::setTabOrder(const std::vector<Control*>& order) { impl_->tabOrder = order; }

void Window::showModal() {
  auto& d = *impl_;
  if (d.destroyed || d.open) return;
  if (onCreated) {
    auto handler = onCreated;
    handler();
  }
  if (d.destroyed) return;
  // Application-modal, as on Qt: every other window of the thread waits; a window opened from
  // this one later is not among them and stays usable.
  EnumThreadWindows(GetCurrentThreadId(), disableOther, reinterpret_cast<LPARAM>(&d));
  d.modal = true;
  modalStack().push_back(&d);
  d.present();
  MSG message;
  while (!d.destroyed && !errorFromHandler()) {
    const BOOL got = GetMessageW(&message, nullptr, 0, 0);
    if (got == 0) {
      // The thread is asked to end: the outer loop gets the request too.
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    if (got == -1) break;
    win32::dispatch(message);
  }
  modalStack().pop_back();
  d.modal = false;
  enableOthers(d);
  if (errorFromHandler()) std::rethrow_exception(std::exchange(errorFromHandler(), nullptr));
}

void Window::showModeless(std::shared_ptr<void> keepAlive) {
  auto& d = *impl_;
  if (d.destroyed || d.open) return;
  d.keepAlive = std::move(keepAlive);
  if (onCreated) {
    auto handler = onCreated;
    handler();
  }
  if (d.destroyed) return;
  d.present();
}

void Window::requestClose() {
  if (impl_->hwnd != nullptr) SendMessageW(impl_->hwnd, WM_CLOSE, 0, 0);
}

void Window::destroy() {
  auto& d = *impl_;
  if (d.destroyed) return;
  // The windows a modal window disabled come back first, so that activation returns to them.
  enableOthers(d);
  if (d.hwnd != nullptr) DestroyWindow(d.hwnd);
  d.windowDestroyed();
}

bool Window::isOpen() const { return impl_->open; }

Window* Window::fromHandle(Handle handle) { return win32::windowOf(reinterpret_cast<HWND>(handle)); }

std::vector<Window*> Window::openWindows() { return openList(); }

void processEvents() {
  MSG message;
  // Bounded, so that a window that keeps posting cannot hold the caller here for ever.
  for (int turns = 0; turns < 100000 && PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE); ++turns) {
    if (message.message == WM_QUIT) {
      PostQuitMessage(static_cast<int>(message.wParam));
      break;
    }
    win32::dispatch(message);
  }
  releasePending();
}

void releaseWindows() {
  for (Window* w : std::vector<Window*>(liveList())) w->destroy();
  releasePending();
  processEvents();
  // Windows that others still hold become empty shells that can be deleted at any time later.
  for (Window* w : liveList())
    while (!w->impl().controls.empty()) w->impl().controls.pop_back();
}

}  // namespace toolkit
