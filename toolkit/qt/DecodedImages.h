// The images that image bytes decode to, decoded once for the same bytes.
#pragma once

#include <QImage>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit {

// A null image for undecodable bytes.
QImage decodedImage(const Bytes& image);

// The squares of an image group as images, left to right: the strip cut into squares as high
// as the strip.
const std::vector<QImage>& squaresOfGroup(const Bytes& group);

}  // namespace toolkit
