// Edit boxes are EDIT controls; a multi-line one is a window of another style, made anew when
// the kind switches. Until the person changes the text, text() hands back what was set exactly.
#include "toolkit/EditBox.h"

#include "toolkit/win32/ControlImpl.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace {

constexpr DWORD kSingleLine = ES_AUTOHSCROLL | ES_LEFT;
constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | ES_LEFT;

struct EditBoxImpl : Control::Impl {
  EditBoxImpl(Window& window, std::string name, Rect geometry, GroupBox* parent, bool multiLines)
      : Impl(window, std::move(name), geometry, parent, L"EDIT", (multiLines ? kMultiLine : kSingleLine) | WS_TABSTOP,
             WS_EX_CLIENTEDGE),
        multiLine(multiLines) {}

  DWORD style() const {
    DWORD s = WS_TABSTOP | (multiLine ? kMultiLine | (scrollBar ? WS_VSCROLL : 0) : kSingleLine);
    return readOnly ? s | ES_READONLY : s;
  }

  // Whether the person has changed the text since it was last set.
  bool changedByPerson() const {
    return !settingText && hwnd != nullptr && SendMessageW(hwnd, EM_GETMODIFY, 0, 0) != 0;
  }

  bool wantsKey(UINT key) const override { return key == VK_RETURN && multiLine; }

  bool onReflected(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) override {
    if (message == WM_COMMAND && HIWORD(wParam) == EN_CHANGE) {
      if (!settingText) raiseTextChanged();
      result = 0;
      return true;
    }
    return Impl::onReflected(message, wParam, lParam, result);
  }

  void raiseTextChanged() {
    auto& handler = static_cast<EditBox*>(owner)->onTextChanged;
    if (!handler) return;
    auto copy = handler;
    copy();
  }

  std::string given;
  bool settingText = false;  // setText runs: EN_CHANGE is its own, and text() is `given`
  bool multiLine = false;
  bool readOnly = false;
  bool scrollBar = false;
};

EditBoxImpl& implOf(const EditBox& box) { return static_cast<EditBoxImpl&>(box.impl()); }

// A multi-line EDIT breaks lines at CR LF only: every line end of the text becomes one.
std::wstring toWindow(const std::string& text, bool multiLine) {
  std::wstring wide = win32::toUtf16(text);
  if (!multiLine) return wide;
  std::wstring out;
  out.reserve(wide.size() + 8);
  for (std::size_t i = 0; i < wide.size(); ++i) {
    const wchar_t c = wide[i];
    if (c == L'\r' || c == L'\n' || c == L'\u2028' || c == L'\u2029') {
      out += L"\r\n";
      if (c == L'\r' && i + 1 < wide.size() && wide[i + 1] == L'\n') ++i;
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

EditBox::EditBox(Window& window, std::string name, Rect geometry, GroupBox* parent, Lines lines)
    : Control(std::make_unique<EditBoxImpl>(window, std::move(name), geometry, parent, lines == Lines::Many)) {}

void EditBox::setText(const std::string& text) {
  EditBoxImpl& d = implOf(*this);
  d.given = text;
  // Until it returns, the box hands back `given`: the text-changed handler it runs sees it.
  struct Setting {
    bool& flag;
    ~Setting() { flag = false; }
  } setting{d.settingText = true};
  if (d.hwnd != nullptr) {
    SetWindowTextW(d.hwnd, toWindow(text, d.multiLine).c_str());
    SendMessageW(d.hwnd, EM_SETMODIFY, FALSE, 0);
  }
  d.raiseTextChanged();
}

std::string EditBox::text() const {
  const EditBoxImpl& d = implOf(*this);
  if (!d.changedByPerson()) return d.given;
  return win32::textOf(d.hwnd);
}

void EditBox::setMultiLine(bool multiLine) {
  EditBoxImpl& d = implOf(*this);
  if (d.multiLine == multiLine) return;
  const std::string kept = text();
  d.multiLine = multiLine;
  d.replaceWindow(L"EDIT", d.style(), WS_EX_CLIENTEDGE);
  setText(kept);
}

bool EditBox::isMultiLine() const { return implOf(*this).multiLine; }

void EditBox::setReadOnly(bool readOnly) {
  EditBoxImpl& d = implOf(*this);
  d.readOnly = readOnly;
  if (d.hwnd != nullptr) SendMessageW(d.hwnd, EM_SETREADONLY, readOnly ? TRUE : FALSE, 0);
}

bool EditBox::isReadOnly() const { return implOf(*this).readOnly; }

void EditBox::setVerticalScrollBar(bool on) {
  EditBoxImpl& d = implOf(*this);
  if (d.scrollBar == on) return;
  d.scrollBar = on;
  if (!d.multiLine) return;
  const std::string kept = text();
  d.replaceWindow(L"EDIT", d.style(), WS_EX_CLIENTEDGE);
  setText(kept);
}

}  // namespace toolkit
