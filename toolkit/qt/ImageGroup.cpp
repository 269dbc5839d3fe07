#include "toolkit/ImageGroup.h"

#include <QBuffer>
#include <QImage>

namespace toolkit {

namespace {

QImage decode(const Bytes& group) {
  if (group.empty()) return {};
  return QImage::fromData(group.data(), static_cast<int>(group.size()));
}

}  // namespace

int imageGroupCount(const Bytes& group) {
  const QImage strip = decode(group);
  if (strip.isNull() || strip.height() <= 0) return 0;
  return strip.width() / strip.height();
}

Bytes imageFromGroup(const Bytes& group, int index) {
  const QImage strip = decode(group);
  if (strip.isNull() || strip.height() <= 0 || index < 0 || index >= strip.width() / strip.height()) return {};
  const int side = strip.height();
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  strip.copy(index * side, 0, side, side).save(&buffer, "PNG");
  return Bytes(png.begin(), png.end());
}

}  // namespace toolkit
