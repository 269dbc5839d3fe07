/*
 * Turns encoded image bytes into 32-bit pixels through WIC, cuts pictures out of them, writes them
 * back as PNG and makes GDI bitmaps for drawing. Decoded pictures and the squares of a group go
 * through static caches keyed by the image bytes, while cropping and encoding work afresh on each
 * call. Failures come out as an empty picture, empty bytes or a null bitmap rather than as an
 * error, and drawing without a bitmap does nothing.
 */
#include "toolkit/win32/Pictures.h"

#include <wincodec.h>

#include <algorithm>
#include <cstring>

#include "toolkit/MadeFromBytes.h"

namespace toolkit::win32 {

namespace {

// COM for the calling thread while WIC works: a host thread that has COM already keeps it as
// it is, in whichever apartment it chose.
class ComScope {
 public:
  ComScope() : result_(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED)) {}
  // S_FALSE, the answer on a thread that already has COM in the same apartment mode, counts as
  // success and needs its CoUninitialize too. A thread in another mode gives a failure code, and
  // then nothing is undone.
  ~ComScope() {
    if (SUCCEEDED(result_)) CoUninitialize();
  }
  ComScope(const ComScope&) = delete;
  ComScope& operator=(const ComScope&) = delete;

 private:
  HRESULT result_;
};

// Releases a COM interface when it goes.
template <class T>
class Com {
 public:
  Com() = default;
  ~Com() {
    if (p_ != nullptr) p_->Release();
  }
  Com(const Com&) = delete;
  Com& operator=(const Com&) = delete;
  T* operator->() const { return p_; }
  T* get() const { return p_; }
  // For calls that hand back an interface through a pointer. The old pointer would be overwritten
  // without a Release, so this is meant for a Com that is still empty.
  T** out() { return &p_; }

 private:
  T* p_ = nullptr;
};

bool makeFactory(Com<IWICImagingFactory>& factory) {
  return SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                    reinterpret_cast<void**>(factory.out())));
}

Picture decode(const Bytes& image) {
  Picture picture;
  // The stream takes its length as a DWORD, and this bound keeps the cast below from cutting it.
  if (image.empty() || image.size() > 0x7FFFFFFF) return picture;
  // Declared ahead of the interfaces, so it is destroyed after them: each Release has to run
  // before CoUninitialize.
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IWICStream> stream;
  Com<IWICBitmapDecoder> decoder;
  Com<IWICBitmapFrameDecode> frame;
  Com<IWICFormatConverter> converter;
  // WIC reads the memory it is given and never writes it.
  auto* data = const_cast<BYTE*>(image.data());
  // Each step needs the one before it, and || stops at the first failure. Only frame 0 is read, so
  // an animated image gives its first picture. Whatever format the file has, the converter
  // delivers 32-bit BGRA with straight alpha.
  if (!makeFactory(factory) || FAILED(factory->CreateStream(stream.out())) ||
      FAILED(stream->InitializeFromMemory(data, static_cast<DWORD>(image.size()))) ||
      FAILED(factory->CreateDecoderFromStream(stream.get(), nullptr, WICDecodeMetadataCacheOnDemand, decoder.out())) ||
      FAILED(decoder->GetFrame(0, frame.out())) || FAILED(factory->CreateFormatConverter(converter.out())) ||
      FAILED(converter->Initialize(frame.get(), GUID_WICPixelFormat32bppBGRA, WICBitmapDitherTypeNone, nullptr, 0.0,
                                   WICBitmapPaletteTypeCustom)))
    return picture;
  UINT width = 0;
  UINT height = 0;
  // A picture of more than 64 M pixels is no skin's: refused rather than allocated.
  if (FAILED(converter->GetSize(&width, &height)) || width == 0 || height == 0 ||
      static_cast<unsigned long long>(width) * height > (1ULL << 26))
    return picture;
  std::vector<std::uint32_t> pixels(static_cast<std::size_t>(width) * height);
  // The pixel limit above keeps this arithmetic in range: 2^26 pixels of 4 bytes are 2^28 bytes,
  // well within a UINT.
  const UINT stride = width * 4;
  if (FAILED(converter->CopyPixels(nullptr, stride, stride * height, reinterpret_cast<BYTE*>(pixels.data()))))
    return picture;
  // The picture is filled only after the copy has succeeded, so a failed decode never leaves a
  // size without pixels.
  picture.width = static_cast<int>(width);
  picture.height = static_cast<int>(height);
  picture.pixels = std::move(pixels);
  return picture;
}

Bytes encode(const Picture& picture) {
  if (picture.empty()) return {};
  ComScope com;
  Com<IWICImagingFactory> factory;
  Com<IStream> stream;
  Com<IWICBitmapEncoder> encoder;
  Com<IWICBitmapFrameEncode> frame;
  Com<IPropertyBag2> options;
  // SetPixelFormat writes back the format the encoder will really use, hence a variable. If it
  // differs from BGRA, encoding is given up, since the pixels would be misread.
  WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGRA;
  const auto width = static_cast<UINT>(picture.width);
  const auto height = static_cast<UINT>(picture.height);
  const UINT stride = width * 4;
  // WIC takes the pixels to write as writable memory but only reads them.
  auto* pixels = const_cast<BYTE*>(reinterpret_cast<const BYTE*>(picture.pixels.data()));
  // TRUE makes the stream own its memory and free it on the final Release. The frame must be
  // committed before the encoder.
  if (!makeFactory(factory) || FAILED(CreateStreamOnHGlobal(nullptr, TRUE, stream.out())) ||
      FAILED(factory->CreateEncoder(GUID_ContainerFormatPng, nullptr, encoder.out())) ||
      FAILED(encoder->Initialize(stream.get(), WICBitmapEncoderNoCache)) ||
      FAILED(encoder->CreateNewFrame(frame.out(), options.out())) || FAILED(frame->Initialize(options.get())) ||
      FAILED(frame->SetSize(width, height)) || FAILED(frame->SetPixelFormat(&format)) ||
      !IsEqualGUID(format, GUID_WICPixelFormat32bppBGRA) ||
      FAILED(frame->WritePixels(height, stride, stride * height, pixels)) || FAILED(frame->Commit()) ||
      FAILED(encoder->Commit()))
    return {};
  STATSTG stat{};
  HGLOBAL memory = nullptr;
  if (FAILED(stream->Stat(&stat, STATFLAG_NONAME)) || FAILED(GetHGlobalFromStream(stream.get(), &memory))) return {};
  const auto* start = static_cast<const unsigned char*>(GlobalLock(memory));
  if (start == nullptr) return {};
  // The length comes from Stat because the global block may be larger than what was written. The
  // bytes are copied out while the stream, and so its memory, is still alive.
  Bytes png(start, start + stat.cbSize.QuadPart);
  GlobalUnlock(memory);
  return png;
}

}  // namespace

const Picture& decodedPicture(const Bytes& image) {
  static MadeFromBytes<Picture> cache;
  return cache.of(image, decode);
}

Picture cropped(const Picture& picture, int x, int y, int width, int height) {
  Picture part;
  // The corner is clamped first, then the size to what is left beyond it. In a picture 100 wide, x
  // = 90 with width 20 gives left = 90 and a width of 10. A negative x moves to 0 without
  // shortening the width.
  const int left = std::clamp(x, 0, picture.width);
  const int top = std::clamp(y, 0, picture.height);
  part.width = std::clamp(width, 0, picture.width - left);
  part.height = std::clamp(height, 0, picture.height - top);
  if (part.empty()) return Picture{};
  part.pixels.resize(static_cast<std::size_t>(part.width) * part.height);
  // The rows of the part lie end to end, while those of the source are picture.width apart, so
  // each row is copied by itself.
  for (int row = 0; row < part.height; ++row)
    std::memcpy(&part.pixels[static_cast<std::size_t>(row) * part.width],
                &picture.pixels[static_cast<std::size_t>(top + row) * picture.width + left],
                static_cast<std::size_t>(part.width) * 4);
  return part;
}

// Image i of a group is the square at x = i * height of the strip.
const std::vector<Picture>& squaresOfGroup(const Bytes& group) {
  static MadeFromBytes<std::vector<Picture>> cache;
  return cache.of(group, [](const Bytes& bytes) {
    std::vector<Picture> squares;
    const Picture& strip = decodedPicture(bytes);
    if (strip.empty()) return squares;
    const int side = strip.height;
    // The division drops an incomplete square at the end: a strip of 100 x 32 gives 3 squares and
    // leaves 4 columns unused. A strip narrower than its height gives none.
    const int count = strip.width / side;
    squares.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) squares.push_back(cropped(strip, i * side, 0, side, side));
    return squares;
  });
}

Bytes encodedPng(const Picture& picture) { return encode(picture); }

// The bitmap returned belongs to the caller, who frees it with DeleteObject. With premultiplied
// set, the colours are scaled by alpha as GdiAlphaBlend expects; otherwise the pixels are copied
// unchanged.
HBITMAP bitmapOf(const Picture& picture, bool premultiplied) {
  if (picture.empty()) return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = picture.width;
  info.bmiHeader.biHeight = -picture.height;  // top-down, as the pixels are
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr || bits == nullptr) {
    if (bitmap != nullptr) DeleteObject(bitmap);
    return nullptr;
  }
  auto* out = static_cast<std::uint32_t*>(bits);
  if (!premultiplied) {
    std::memcpy(out, picture.pixels.data(), picture.pixels.size() * 4);
    GdiFlush();
    return bitmap;
  }
  for (std::size_t i = 0; i < picture.pixels.size(); ++i) {
    const std::uint32_t p = picture.pixels[i];
    const std::uint32_t a = p >> 24;
    // Adding 127 rounds to the nearest value: c = 200 at a = 128 gives (25600 + 127) / 255 = 100.
    // Alpha 255 leaves a colour as it is, and alpha 0 makes it 0.
    const auto scale = [a](std::uint32_t c) { return (c * a + 127) / 255; };
    out[i] = (a << 24) | (scale((p >> 16) & 0xFF) << 16) | (scale((p >> 8) & 0xFF) << 8) | scale(p & 0xFF);
  }
  GdiFlush();
  return bitmap;
}

Bitmap& Bitmap::operator=(Bitmap&& other) noexcept {
  // Without this check, assigning a Bitmap to itself would delete its own handle in reset(). The
  // source is left empty, so just one object deletes the handle.
  if (this != &other) {
    reset();
    bitmap_ = std::exchange(other.bitmap_, nullptr);
    width_ = std::exchange(other.width_, 0);
    height_ = std::exchange(other.height_, 0);
  }
  return *this;
}

void Bitmap::reset() {
  if (bitmap_ != nullptr) DeleteObject(bitmap_);
  bitmap_ = nullptr;
  width_ = 0;
  height_ = 0;
}

void Bitmap::draw(HDC dc, const RECT& target) const {
  if (bitmap_ == nullptr || target.right <= target.left || target.bottom <= target.top) return;
  HDC source = CreateCompatibleDC(dc);
  HGDIOBJ previous = SelectObject(source, bitmap_);
  // AC_SRC_ALPHA uses each pixel's own alpha and takes the colours as already multiplied by it;
  // the constant 255 adds no further fading. The whole bitmap is stretched to the target without
  // keeping its proportions.
  const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
  GdiAlphaBlend(dc, target.left, target.top, target.right - target.left, target.bottom - target.top, source, 0, 0,
                width_, height_, blend);
  SelectObject(source, previous);
  DeleteDC(source);
}

}  // namespace toolkit::win32
