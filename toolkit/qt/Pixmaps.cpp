#include "toolkit/qt/Pixmaps.h"

#include <QCoreApplication>
#include <QImage>
#include <optional>

#include "toolkit/MadeFromBytes.h"
#include "toolkit/qt/DecodedImages.h"

namespace toolkit {

namespace {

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
    const QImage picture = decodedImage(bytes);
    return picture.isNull() ? QPixmap() : QPixmap::fromImage(picture);
  });
}

std::vector<QPixmap> imagesOfGroup(const Bytes& group) {
  if (group.empty()) return {};
  return keptPixmaps().groups.of(group, [](const Bytes& bytes) {
    std::vector<QPixmap> images;
    const std::vector<QImage>& squares = squaresOfGroup(bytes);
    images.reserve(squares.size());
    for (const QImage& square : squares) images.push_back(QPixmap::fromImage(square));
    return images;
  });
}

}  // namespace toolkit
