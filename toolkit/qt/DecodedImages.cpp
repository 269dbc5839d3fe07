/*
 * Turns image bytes into pictures, each function keeping its results in its own static cache;
 * cutting a group also goes through decodedImage.
 */
#include "toolkit/qt/DecodedImages.h"

#include "toolkit/MadeFromBytes.h"

namespace toolkit {

QImage decodedImage(const Bytes& image) {
  static MadeFromBytes<QImage> cache;
  return cache.of(image,
                  [](const Bytes& bytes) { return QImage::fromData(bytes.data(), static_cast<int>(bytes.size())); });
}

const std::vector<QImage>& squaresOfGroup(const Bytes& group) {
  static MadeFromBytes<std::vector<QImage>> cache;
  return cache.of(group, [](const Bytes& bytes) {
    std::vector<QImage> squares;
    const QImage strip = decodedImage(bytes);
    if (strip.isNull() || strip.height() <= 0) return squares;
    const int side = strip.height();
    // Whole squares only: a strip 70 wide and 16 high gives 4, and its last 6 pixel columns are
    // left out.
    const int count = strip.width() / side;
    squares.reserve(count);
    for (int i = 0; i < count; ++i) squares.push_back(strip.copy(i * side, 0, side, side));
    return squares;
  });
}

}  // namespace toolkit
