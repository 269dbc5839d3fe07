// Basic types of the toolkit: handles, geometry, colours and image bytes.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace toolkit {

// Process-unique handle of a window or control; always greater than 0.
using Handle = std::intptr_t;
// A Windows RGB colour: red in the lowest byte, then green, then blue.
using Colour = std::int32_t;
// The bytes of an image file (PNG, BMP, JPEG, ...) or of an image-group file, unchanged.
using Bytes = std::vector<unsigned char>;

// Integer pixels in the parent's client coordinates.
struct Rect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  int right() const { return left + width; }
  int bottom() const { return top + height; }
  bool operator==(const Rect&) const = default;
};

}  // namespace toolkit
