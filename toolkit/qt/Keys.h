// Keys the toolkit's controls answer in one way wherever they come from.
#pragma once

#include <QKeyEvent>

namespace toolkit {

// Return or the keypad's Enter, without Shift, Ctrl or Alt.
inline bool isEnterKey(const QKeyEvent& event) {
  return (event.key() == Qt::Key_Return || event.key() == Qt::Key_Enter) &&
         (event.modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
}

}  // namespace toolkit
