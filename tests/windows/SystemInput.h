// Input through SendInput and waiting for what it brings, for the tests of the real input path.
#pragma once

#include <windows.h>

#include <vector>

#include <gtest/gtest.h>

#include "toolkit/Application.h"
#include "toolkit/Window.h"

namespace vote::testing {

// Lets the window system deliver until holds() is true or about turns / 100 seconds (five by
// default) have passed; waits for input, not for a fixed time.
template <class Condition>
inline bool deliveredUntil(Condition holds, int turns = 500) {
  for (int turn = 0; turn < turns && !holds(); ++turn) {
    toolkit::processEvents();
    MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
  }
  toolkit::processEvents();
  return holds();
}

// Makes the window the foreground one, which is where the system sends the keys.
inline bool inFront(const toolkit::Window& window) {
  HWND hwnd = reinterpret_cast<HWND>(window.handle());
  SetForegroundWindow(hwnd);
  return deliveredUntil([hwnd] { return GetForegroundWindow() == hwnd && GetFocus() != nullptr; });
}

inline void send(std::vector<INPUT> inputs) {
  ASSERT_EQ(SendInput(static_cast<UINT>(inputs.size()), inputs.data(), sizeof(INPUT)), inputs.size());
}

// A key pressed and let go.
inline void pressAndRelease(WORD virtualKey) {
  std::vector<INPUT> inputs(2);
  for (INPUT& input : inputs) {
    input.type = INPUT_KEYBOARD;
    input.ki.wVk = virtualKey;
    input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC));
    input.ki.dwFlags = KEYEVENTF_EXTENDEDKEY;
  }
  inputs[1].ki.dwFlags |= KEYEVENTF_KEYUP;
  send(std::move(inputs));
}

// Keys held down in order and let go in the reverse order, as a person presses Alt+F4.
inline void pressTogether(const std::vector<WORD>& virtualKeys) {
  std::vector<INPUT> inputs;
  for (bool up : {false, true})
    for (std::size_t i = 0; i < virtualKeys.size(); ++i) {
      const WORD key = virtualKeys[up ? virtualKeys.size() - 1 - i : i];
      INPUT input{};
      input.type = INPUT_KEYBOARD;
      input.ki.wVk = key;
      input.ki.wScan = static_cast<WORD>(MapVirtualKeyW(key, MAPVK_VK_TO_VSC));
      input.ki.dwFlags = up ? KEYEVENTF_KEYUP : 0;
      inputs.push_back(input);
    }
  send(std::move(inputs));
}

}  // namespace vote::testing
