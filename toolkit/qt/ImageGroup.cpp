#include "toolkit/ImageGroup.h"

#include <QBuffer>
#include <QImage>
#include <QPixmap>

#include <cstdint>
#include <utility>
#include <vector>

#include "toolkit/MadeFromBytes.h"
#include "toolkit/qt/DecodedImages.h"

namespace toolkit {

int imageGroupCount(const Bytes& group) { return group.empty() ? 0 : static_cast<int>(squaresOfGroup(group).size()); }

Bytes imageFromGroup(const Bytes& group, int index) {
  if (group.empty()) return {};
  const std::vector<QImage>& squares = squaresOfGroup(group);
  if (index < 0 || index >= static_cast<int>(squares.size())) return {};
  // Encoded once per group and square: the tool bar asks for the same squares at every opening.
  static MadeFromBytes<Bytes> encoded;
  return encoded.of(squareKey(group, index), [&](const Bytes&) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    QPixmap::fromImage(squares[static_cast<std::size_t>(index)]).save(&buffer, "PNG");
    return Bytes(png.begin(), png.end());
  });
}

}  // namespace toolkit
