// Pictures on Win32: image bytes decoded through WIC (windowscodecs) into BGRA pixels, made
// into premultiplied DIB sections for drawing, and PNG bytes encoded back from them.
#pragma once

#include <windows.h>

#include <cstdint>
#include <utility>
#include <vector>

#include "toolkit/Types.h"

namespace toolkit::win32 {

// 0xAARRGGBB pixels (BGRA in memory, alpha not multiplied in), row by row from the top.
struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  bool empty() const { return width <= 0 || height <= 0; }
  std::uint32_t at(int x, int y) const { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

// The picture of image bytes (PNG, BMP, JPEG, GIF, ...); empty for empty or undecodable bytes.
// The same bytes are decoded once: every window shows the skin's few pictures again.
const Picture& decodedPicture(const Bytes& image);
// The part of picture at x, y of width by height, clipped to the picture.
Picture cropped(const Picture& picture, int x, int y, int width, int height);
// The squares of an image group, left to right; none for empty or undecodable bytes.
const std::vector<Picture>& squaresOfGroup(const Bytes& group);
// PNG bytes of a picture; empty for an empty picture.
Bytes encodedPng(const Picture& picture);

// A 32-bit top-down DIB section holding the picture, owned by the caller (DeleteObject); null
// for an empty picture. AlphaBlend takes it premultiplied, an image list as it is.
HBITMAP bitmapOf(const Picture& picture, bool premultiplied = true);

// A picture as a bitmap that goes with the object holding it.
class Bitmap {
 public:
  Bitmap() = default;
  explicit Bitmap(const Picture& picture)
      : bitmap_(bitmapOf(picture)), width_(picture.width), height_(picture.height) {}
  ~Bitmap() { reset(); }
  Bitmap(Bitmap&& other) noexcept { *this = std::move(other); }
  Bitmap& operator=(Bitmap&& other) noexcept;
  Bitmap(const Bitmap&) = delete;
  Bitmap& operator=(const Bitmap&) = delete;

  HBITMAP handle() const { return bitmap_; }
  int width() const { return width_; }
  int height() const { return height_; }
  explicit operator bool() const { return bitmap_ != nullptr; }
  void reset();
  // Draws the bitmap stretched over target, blended by its alpha.
  void draw(HDC dc, const RECT& target) const;

 private:
  HBITMAP bitmap_ = nullptr;
  int width_ = 0;
  int height_ = 0;
};

}  // namespace toolkit::win32
