#include "toolkit/ImageGroup.h"

#include <QBuffer>
#include <QImage>

#include "toolkit/qt/Pixmaps.h"

namespace toolkit {

std::vector<QPixmap> imagesOfGroup(const Bytes& group) {
  std::vector<QPixmap> images;
  if (group.empty()) return images;
  const QImage strip = QImage::fromData(group.data(), static_cast<int>(group.size()));
  if (strip.isNull() || strip.height() <= 0) return images;
  const int side = strip.height();
  const int count = strip.width() / side;
  images.reserve(count);
  for (int i = 0; i < count; ++i) images.push_back(QPixmap::fromImage(strip.copy(i * side, 0, side, side)));
  return images;
}

int imageGroupCount(const Bytes& group) { return static_cast<int>(imagesOfGroup(group).size()); }

Bytes imageFromGroup(const Bytes& group, int index) {
  const std::vector<QPixmap> images = imagesOfGroup(group);
  if (index < 0 || index >= static_cast<int>(images.size())) return {};
  QByteArray png;
  QBuffer buffer(&png);
  buffer.open(QIODevice::WriteOnly);
  images[index].save(&buffer, "PNG");
  return Bytes(png.begin(), png.end());
}

}  // namespace toolkit
