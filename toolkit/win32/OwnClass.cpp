/*
 * Registers window classes under the instance of the module that holds this code, and lends a
 * child window its parent's background. The instance comes from the address of a function in the
 * module, so lookup and registration agree on it.
 */
#include "toolkit/win32/OwnClass.h"

namespace toolkit::win32 {

HINSTANCE ownInstance() {
  HMODULE module = nullptr;
  GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS | GET_MODULE_HANDLE_EX_FLAG_UNCHANGED_REFCOUNT,
                     reinterpret_cast<LPCWSTR>(&ownInstance), &module);
  return module;
}

const wchar_t* ownClass(const wchar_t* name, WNDPROC procedure) {
  WNDCLASSEXW existing{};
  existing.cbSize = sizeof(existing);
  // A name already registered keeps the procedure of its first registration.
  if (GetClassInfoExW(ownInstance(), name, &existing)) return name;
  WNDCLASSEXW type{};
  type.cbSize = sizeof(type);
  type.style = CS_HREDRAW | CS_VREDRAW;
  type.lpfnWndProc = procedure;
  type.hInstance = ownInstance();
  type.hCursor = LoadCursorA(nullptr, IDC_ARROW);
  type.lpszClassName = name;
  RegisterClassExW(&type);
  return name;
}

void paintParentBackground(HWND child, HDC dc) {
  HWND parent = GetParent(child);
  RECT client{};
  GetClientRect(child, &client);
  FillRect(dc, &client, GetSysColorBrush(COLOR_BTNFACE));
  if (parent == nullptr) return;
  POINT origin{0, 0};
  // For a child at (30, 20) in its parent, origin becomes (30, 20), and the shifted window origin
  // puts that point of the parent at the dc's (0, 0). The old origin is restored for the caller's
  // own drawing.
  MapWindowPoints(child, parent, &origin, 1);
  POINT previous{};
  OffsetWindowOrgEx(dc, origin.x, origin.y, &previous);
  SendMessageW(parent, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0);
  SetWindowOrgEx(dc, previous.x, previous.y, nullptr);
}

}  // namespace toolkit::win32
