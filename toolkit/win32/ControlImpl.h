// Win32 side of a control: its child window and the state every kind shares. A kind with more
// state derives from it and answers the messages of its window through the virtual hooks:
// - a system control passes its class (L"BUTTON", a comctl32 class) and styles to the
//   constructor; a control of our own passes win32::ownClass(L"VoteToolkit...") and does its
//   painting and input in onMessage;
// - what the window sends its parent arrives in onReflected, from the top-level window or the
//   group box that holds it; a control whose window holds inner windows reflects theirs itself
//   by calling win32::reflectToControl from its onMessage;
// - events raised from onMessage and onReflected may throw: the wrappers keep the exception
//   for showModal(); a change made in code counts `quiet` up with a QuietScope;
// - the base keeps the focus record (WM_SETFOCUS), outside moves (WM_WINDOWPOSCHANGED), and
//   Tab, Esc and Enter for the window unless wantsKey() says the control takes them: a kind that
//   overrides onMessage hands what it does not handle to Impl::onMessage.
#pragma once

#include <windows.h>

#include <string>

#include "toolkit/Control.h"
#include "toolkit/Types.h"

namespace toolkit {

class GroupBox;

struct Control::Impl {
  // Creates the control's window of className (WS_CHILD, WS_VISIBLE and WS_CLIPSIBLINGS are
  // added to style) in the window's client area, or in the group box when one is given, at
  // geometry; gives it the toolkit's font and the ControlName property, and routes its messages
  // through onMessage and those it sends its parent through onReflected.
  Impl(Window& window, std::string name, Rect geometry, GroupBox* parent, const wchar_t* className, DWORD style,
       DWORD exStyle = 0);
  virtual ~Impl();
  Impl(const Impl&) = delete;
  Impl& operator=(const Impl&) = delete;

  // Moves the window to r (bounded to what Win32 can hold) and records r exactly; a kind that
  // places itself differently overrides it and records where it really is.
  virtual void place(const Rect& r);
  // Applies `background` (-1: the colour of what holds the control) and repaints.
  virtual void applyBackground();
  // Messages to the control's own window, before its window procedure; true when handled, with
  // the result set. The base keeps the focus, the geometry and the window's keys.
  virtual bool onMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // What the control's window sends its parent (WM_COMMAND, WM_NOTIFY, WM_CTLCOLOR*,
  // WM_DRAWITEM, WM_HSCROLL, WM_VSCROLL: those that name the sending window), handed to the
  // control; true when handled. The base answers WM_CTLCOLOR* with the background.
  virtual bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
  // Whether the control takes this key (VK_TAB, VK_ESCAPE, VK_RETURN) itself; otherwise the
  // window does: Tab moves the focus, Esc is a close request, Enter presses the default button.
  virtual bool wantsKey(UINT virtualKey) const;

  // The brush a control paints its background with: its own colour, else its holder's.
  HBRUSH backgroundBrush() const;
  // Whether the control holds others (a group box): it stands for them in the Tab order.
  virtual bool holdsControls() const { return false; }
  // Whether Tab reaches the control after every other of its window (a tool bar), as on Qt.
  virtual bool lastInTabOrder() const { return false; }
  // Controls of one Tab group are one Tab stop, as Qt makes the radio buttons of one holder:
  // Tab enters the group at the member that last had the focus (at first its first) and leaves
  // it from any; nullptr for none.
  virtual const void* tabGroup() const { return nullptr; }
  // The window or group box that holds the control has a new size (a status bar docks).
  virtual void holderResized() {}
  // Swaps in a new window of another class or style for the same control (same name,
  // geometry, state, place in the Z order); the handle becomes the new window's.
  void replaceWindow(const wchar_t* className, DWORD style, DWORD exStyle = 0);

  // Makes a window of the control's (registered, ControlName, font, messages routed here).
  HWND makeWindow(const wchar_t* className, DWORD style, DWORD exStyle);
  // Destroys the control's window, after cutting it off from this object.
  void forgetWindow();

  Window& window;
  std::string name;
  std::wstring wideName;  // the ControlName property points at it for the window's life
  HWND hwnd = nullptr;    // nullptr once the window has gone
  Handle handle = 0;      // the HWND as it was made, kept after the window has gone
  HWND parentHwnd = nullptr;
  Rect geometry;        // exactly as last set, or where the window was moved from outside
  bool visible = true;  // the control's own flag
  bool enabled = true;  // the control's own state, not its group box's
  Colour background = -1;
  HBRUSH brush = nullptr;  // of `background`
  bool tabStop = true;
  bool focusable = true;  // the kind takes the focus at all
  Control* owner = nullptr;
  int quiet = 0;  // > 0 while code changes the control: what it notifies is not the user's doing
  bool placing = false;
};

// Counts a change made in code into a control's quiet depth for as long as it lasts.
class QuietScope {
 public:
  explicit QuietScope(int& depth) : depth_(depth) { ++depth_; }
  ~QuietScope() { --depth_; }
  QuietScope(const QuietScope&) = delete;
  QuietScope& operator=(const QuietScope&) = delete;

 private:
  int& depth_;
};

namespace win32 {

// The control whose window is hwnd; nullptr for none.
Control::Impl* controlOf(HWND hwnd);
// The control of window that is hwnd or holds it (an inner part of a control).
Control::Impl* controlHolding(const Window& window, HWND hwnd);
// The toolkit's font for texts (one that has the Chinese characters).
HFONT font();
// A solid brush of a Windows RGB colour, kept for the process.
HBRUSH solidBrush(Colour colour);
// Registers a window class of our own whose procedure is DefWindowProcW (the control does its
// work in onMessage); returns its name.
const wchar_t* ownClass(const wchar_t* name, UINT style = CS_DBLCLKS, HCURSOR cursor = nullptr);
// Sizes and positions Win32 holds exactly: SetWindowPos cuts a size to 0 … 32767 and a position
// to −32768 … 32767; no edge computed from them overflows.
inline constexpr int kMaxExtent = 32767;
int boundedPosition(int v);
int boundedSize(int v);
// A child window placed where Win32 cannot hold it (a negative height, say) carries what was set
// in the properties ControlLeft, ControlTop, ControlWidth and ControlHeight (only those it
// cannot hold), so that every library of the process that reads it by handle gets the
// rectangle as set back, as on Qt: the layouts compute further from it.
void recordPlacement(HWND hwnd, const Rect& asSet);
void forgetPlacement(HWND hwnd);
// hwnd's rectangle in its parent's client coordinates, with the values recordPlacement kept
// wherever the window still holds what they were bounded to.
Rect placementOf(HWND hwnd);
// Moves the child window hwnd to r as a host library does, with MoveWindow, recording r.
void moveChild(HWND hwnd, const Rect& r);
// A window's text in UTF-8, and the other way.
std::string textOf(HWND hwnd);
void setText(HWND hwnd, const std::string& text);
// Tells the controls held by holder (the window's client area or a group box) of its new size.
void tellHeldControls(const Window& window, HWND holder);

}  // namespace win32

}  // namespace toolkit
