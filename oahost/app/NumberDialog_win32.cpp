/*
 * Asks for a number in a modal dialog whose template is assembled in memory instead of coming from
 * a resource. askNumber() writes the template and passes a State to the dialog procedure, which
 * keeps the pointer in the dialog's user data. OK stores the parsed number there and ends the
 * dialog; input that does not parse leaves it open.
 */
#include "oahost/app/NumberDialog_win32.h"

#include <vector>

#include "toolkit/win32/Utf16.h"

namespace oahost::app {

namespace {

using toolkit::win32::toUtf16;

constexpr const char* kNotANumber = "请输入 1 到 2147483647 之间的整数。";

// A dialog template in memory: the header, then each item, every part on a DWORD boundary.
class Template {
 public:
  // Pads relative to the start of the buffer: 30 bytes grow to 32. Windows expects each item
  // header on such a boundary.
  void align() {
    while (bytes_.size() % 4 != 0) bytes_.push_back(0);
  }
  // Appends the value's raw bytes without padding, so T must be a plain type whose memory layout
  // is the template's.
  template <typename T>
  void add(const T& value) {
    const auto* raw = reinterpret_cast<const unsigned char*>(&value);
    bytes_.insert(bytes_.end(), raw, raw + sizeof value);
  }
  // Writes UTF-16 units and a closing zero; an empty text is just that zero.
  void text(const std::wstring& value) {
    for (wchar_t c : value) add(static_cast<WORD>(c));
    add(static_cast<WORD>(0));
  }
  void item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD classAtom, const std::wstring& title) {
    align();
    DLGITEMTEMPLATE header{WS_CHILD | WS_VISIBLE | style, 0, x, y, cx, cy, id};
    add(header);
    // 0xFFFF announces that the class follows as an atom and not as a name.
    add(static_cast<WORD>(0xFFFF));
    add(classAtom);
    text(title);
    add(static_cast<WORD>(0));  // no creation data
  }
  const DLGTEMPLATE* data() const { return reinterpret_cast<const DLGTEMPLATE*>(bytes_.data()); }
  std::vector<unsigned char>& bytes() { return bytes_; }

 private:
  std::vector<unsigned char> bytes_;
};

constexpr WORD kButton = 0x0080, kEdit = 0x0081, kStatic = 0x0082;

// Lives on the stack of askNumber(), which is sound because the modal call returns only after the
// dialog has ended.
struct State {
  std::int32_t initial = 0;
  std::int32_t chosen = 0;
};

// The limit of ten digits, the length of 2147483647, keeps std::stoll from overflowing.
// "9999999999" passes it and fails the range check, while "007" gives 7.
std::optional<std::int32_t> parsed(const std::wstring& typed) {
  const std::string digits = toolkit::win32::toUtf8(typed);
  if (digits.empty() || digits.size() > 10 || digits.find_first_not_of("0123456789") != std::string::npos)
    return std::nullopt;
  const long long value = std::stoll(digits);
  if (value < 1 || value > 2147483647LL) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

INT_PTR CALLBACK procedure(HWND box, UINT message, WPARAM wParam, LPARAM lParam) {
  // Null until WM_INITDIALOG has stored the pointer; messages that arrive earlier fall to the
  // default case, which does not touch it.
  auto* state = reinterpret_cast<State*>(GetWindowLongPtrW(box, DWLP_USER));
  switch (message) {
    case WM_INITDIALOG:
      SetWindowLongPtrW(box, DWLP_USER, lParam);
      state = reinterpret_cast<State*>(lParam);
      SetDlgItemTextW(box, kNumberEdit, std::to_wstring(state->initial).c_str());
      SendDlgItemMessageW(box, kNumberEdit, EM_SETSEL, 0, -1);
      return TRUE;
    case WM_COMMAND:
      if (LOWORD(wParam) == IDOK) {
        // Longer input is cut to 31 characters, still more than parsed() accepts, so a cut number
        // is never taken for a valid one.
        wchar_t typed[32] = {};
        GetDlgItemTextW(box, kNumberEdit, typed, 32);
        const std::optional<std::int32_t> number = parsed(typed);
        if (!number) {
          SetDlgItemTextW(box, kNumberProblem, toUtf16(kNotANumber).c_str());
          SetFocus(GetDlgItem(box, kNumberEdit));
          SendDlgItemMessageW(box, kNumberEdit, EM_SETSEL, 0, -1);
          return TRUE;
        }
        state->chosen = *number;
        EndDialog(box, IDOK);
        return TRUE;
      }
      if (LOWORD(wParam) == IDCANCEL) {
        EndDialog(box, IDCANCEL);
        return TRUE;
      }
      return FALSE;
    default:
      return FALSE;
  }
}

}  // namespace

std::optional<std::int32_t> askNumber(HWND owner, const std::string& title, const std::string& label,
                                      std::int32_t initial) {
  Template box;
  // The item count of 5 must equal the number of item() calls below, and DS_SETFONT requires the
  // point size and font name that follow the title.
  DLGTEMPLATE header{WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_SETFONT | DS_CENTER, 0, 5, 0, 0, 200, 74};
  box.add(header);
  box.add(static_cast<WORD>(0));  // no menu
  box.add(static_cast<WORD>(0));  // the standard dialog class
  box.text(toUtf16(title));
  box.add(static_cast<WORD>(9));
  box.text(L"MS Shell Dlg");
  box.item(SS_LEFT, 8, 10, 60, 10, 0xFFFF, kStatic, toUtf16(label));
  box.item(WS_BORDER | WS_TABSTOP | ES_NUMBER | ES_AUTOHSCROLL, 70, 8, 122, 13, kNumberEdit, kEdit, L"");
  box.item(SS_LEFT, 8, 28, 184, 10, kNumberProblem, kStatic, L"");
  box.item(WS_TABSTOP | BS_DEFPUSHBUTTON, 86, 50, 50, 15, IDOK, kButton, L"确定");
  box.item(WS_TABSTOP | BS_PUSHBUTTON, 142, 50, 50, 15, IDCANCEL, kButton, L"取消");
  State state{initial, 0};
  const INT_PTR result = DialogBoxIndirectParamW(GetModuleHandleW(nullptr), box.data(), owner, &procedure,
                                                 reinterpret_cast<LPARAM>(&state));
  // Covers cancelling and also a dialog that could not be created, as neither returns IDOK.
  if (result != IDOK) return std::nullopt;
  return state.chosen;
}

}  // namespace oahost::app
