#include "toolkit/ImageGroup.h"

#include "toolkit/MadeFromBytes.h"
#include "toolkit/win32/Pictures.h"

namespace toolkit {

int imageGroupCount(const Bytes& group) {
  return group.empty() ? 0 : static_cast<int>(win32::squaresOfGroup(group).size());
}

Bytes imageFromGroup(const Bytes& group, int index) {
  if (group.empty()) return {};
  const std::vector<win32::Picture>& squares = win32::squaresOfGroup(group);
  if (index < 0 || index >= static_cast<int>(squares.size())) return {};
  // Encoded once per group and square: the tool bar asks for the same squares at every opening.
  static MadeFromBytes<Bytes> encoded;
  return encoded.of(squareKey(group, index),
                    [&](const Bytes&) { return win32::encodedPng(squares[static_cast<std::size_t>(index)]); });
}

}  // namespace toolkit
