// Image groups: one PNG file holding a row of square images, each as high as the file; image
// i is the square at x = i * height. Host skins ship them; tool bars and image buttons use them.
#pragma once

#include "toolkit/Types.h"

namespace toolkit {

// Number of images in the group; 0 for empty or undecodable bytes.
int imageGroupCount(const Bytes& group);
// The image at index as PNG bytes; empty when there is none.
Bytes imageFromGroup(const Bytes& group, int index);

}  // namespace toolkit
