#include "toolkit/ImageGroup.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QImage>

#include <optional>
#include <utility>
#include <vector>

#include "toolkit/MadeFromBytes.h"
#include "toolkit/qt/Pixmaps.h"

namespace toolkit {

namespace {

QImage decoded(const Bytes& image) {
  static MadeFromBytes<QImage> cache;
  return cache.of(image,
                  [](const Bytes& bytes) { return QImage::fromData(bytes.data(), static_cast<int>(bytes.size())); });
}

// The squares of an image group as images, left to right.
const std::vector<QImage>& squaresOf(const Bytes& group) {
  static MadeFromBytes<std::vector<QImage>> cache;
  return cache.of(group, [](const Bytes& bytes) {
    std::vector<QImage> squares;
    const QImage strip = decoded(bytes);
    if (strip.isNull() || strip.height() <= 0) return squares;
    const int side = strip.height();
    const int count = strip.width() / side;
    squares.reserve(count);
    for (int i = 0; i < count; ++i) squares.push_back(strip.copy(i * side, 0, side, side));
    return squares;
  });
}

// Pixmaps made for the controls, kept as long as the application they were made under: every
// window shows the same few pictures again, and a tool bar's group holds hundreds of squares.
struct KeptPixmaps {
  MadeFromBytes<QPixmap> pictures;
  MadeFromBytes<std::vector<QPixmap>> groups;
};

std::optional<KeptPixmaps>& pixmapStore() {
  static std::optional<KeptPixmaps> kept;
  return kept;
}

KeptPixmaps& keptPixmaps() {
  std::optional<KeptPixmaps>& kept = pixmapStore();
  if (!kept) {
    kept.emplace();
    qAddPostRoutine([] { pixmapStore().reset(); });
  }
  return *kept;
}

}  // namespace

QPixmap pixmapFrom(const Bytes& image) {
  if (image.empty()) return QPixmap();
  return keptPixmaps().pictures.of(image, [](const Bytes& bytes) {
    const QImage picture = decoded(bytes);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
  });
}

std::vector<QPixmap> imagesOfGroup(const Bytes& group) {
  if (group.empty()) return {};
  return keptPixmaps().groups.of(group, [](const Bytes& bytes) {
    std::vector<QPixmap> images;
    const std::vector<QImage>& squares = squaresOf(bytes);
    images.reserve(squares.size());
    for (const QImage& square : squares) images.push_back(QPixmap::fromImage(square));
    return images;
  });
}

int imageGroupCount(const Bytes& group) { return group.empty() ? 0 : static_cast<int>(squaresOf(group).size()); }

Bytes imageFromGroup(const Bytes& group, int index) {
  if (group.empty()) return {};
  const std::vector<QImage>& squares = squaresOf(group);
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
