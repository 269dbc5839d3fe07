// Decoding the image bytes that the toolkit's controls are handed.
#pragma once

#include <QPixmap>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit {

// A null pixmap for empty or undecodable bytes. The same bytes are decoded once per process:
// every window shows the skin's few pictures again.
QPixmap pixmapFrom(const Bytes& image);

// The square images of an image group, in index order; none for empty or undecodable bytes.
std::vector<QPixmap> imagesOfGroup(const Bytes& group);

}  // namespace toolkit
