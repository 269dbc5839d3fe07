// Decoding the image bytes that the toolkit's controls are handed.
#pragma once

#include <QPixmap>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit {

// A null pixmap for empty or undecodable bytes.
inline QPixmap pixmapFrom(const Bytes& image) {
  QPixmap pixmap;
  if (!image.empty()) pixmap.loadFromData(image.data(), static_cast<uint>(image.size()));
  return pixmap;
}

// The square images of an image group, in index order; none for empty or undecodable bytes.
std::vector<QPixmap> imagesOfGroup(const Bytes& group);

}  // namespace toolkit
