// Screenshots: the client area's pixels as drawn now, written as PNG through WIC.
#include "toolkit/Screenshot.h"

#include <wincodec.h>

#include <cstdint>
#include <vector>

#include "toolkit/Window.h"
#include "toolkit/win32/Capture.h"
#include "toolkit/win32/Utf16.h"
#include "toolkit/win32/WindowImpl.h"

namespace toolkit {

namespace win32 {

// Copies the client area through a DIB section into pixels, 0x00RRGGBB row by row from the top. On
// false pixels is unchanged, though width and height may already be set.
bool capture(HWND hwnd, int& width, int& height, std::vector<std::uint32_t>& pixels) {
  if (hwnd == nullptr || !IsWindow(hwnd)) return false;
  // What is waiting to be painted is painted first.
  RedrawWindow(hwnd, nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  RECT client{};
  GetClientRect(hwnd, &client);
  width = client.right;
  height = client.bottom;
  if (width <= 0 || height <= 0) return false;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HDC source = GetDC(hwnd);
  HDC memory = CreateCompatibleDC(source);
  // The bitmap owns the memory behind bits, so the pixels are copied out before DeleteObject.
  HBITMAP bitmap = CreateDIBSection(source, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  bool ok = bitmap != nullptr;
  if (ok) {
    HGDIOBJ old = SelectObject(memory, bitmap);
    ok = BitBlt(memory, 0, 0, width, height, source, 0, 0, SRCCOPY) != FALSE;
    // GDI may batch its drawing; the flush makes sure the blit is done before bits is read
    // directly.
    GdiFlush();
    // A bitmap still selected into a device context can't be deleted.
    SelectObject(memory, old);
    if (ok) {
      const auto* raw = static_cast<const std::uint32_t*>(bits);
      // Rows of 32-bit pixels have no padding, so 3 by 2 is 6 values in a row.
      pixels.assign(raw, raw + static_cast<std::size_t>(width) * height);
      // GDI gives the top byte no reliable meaning, so it is cleared: 0xFF102030 becomes
      // 0x00102030.
      for (std::uint32_t& pixel : pixels) pixel &= 0xFFFFFFu;
    }
    DeleteObject(bitmap);
  }
  DeleteDC(memory);
  ReleaseDC(hwnd, source);
  return ok;
}

}  // namespace win32

namespace {

template <class T>
struct Released {
  T* p = nullptr;
  ~Released() {
    if (p != nullptr) p->Release();
  }
};

bool writePng(const std::wstring& path, int width, int height, std::vector<std::uint32_t>& pixels) {
  // S_FALSE (already initialised) counts as success and needs its CoUninitialize too. If the
  // thread has COM in another mode the call fails, but COM is usable, so the work goes on.
  const HRESULT initialised = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bool ok = false;
  {
    // Declared in an inner block so that all are released, the last first, before CoUninitialize.
    Released<IWICImagingFactory> factory;
    Released<IWICStream> stream;
    Released<IWICBitmapEncoder> encoder;
    Released<IWICBitmapFrameEncode> frame;
    WICPixelFormatGUID format = GUID_WICPixelFormat32bppBGR;
    // Each step runs only if those before it succeeded. SetPixelFormat may replace format with one
    // the encoder prefers, hence the comparison: the pixels are handed over unconverted. For 100
    // by 50 the stride is 400 bytes and the buffer 20000. The frame is committed before the
    // encoder.
    ok =
        SUCCEEDED(CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER, IID_IWICImagingFactory,
                                   reinterpret_cast<void**>(&factory.p))) &&
        SUCCEEDED(factory.p->CreateStream(&stream.p)) &&
        SUCCEEDED(stream.p->InitializeFromFilename(path.c_str(), GENERIC_WRITE)) &&
        SUCCEEDED(factory.p->CreateEncoder(GUID_ContainerFormatPng, nullptr, &encoder.p)) &&
        SUCCEEDED(encoder.p->Initialize(stream.p, WICBitmapEncoderNoCache)) &&
        SUCCEEDED(encoder.p->CreateNewFrame(&frame.p, nullptr)) && SUCCEEDED(frame.p->Initialize(nullptr)) &&
        SUCCEEDED(frame.p->SetSize(static_cast<UINT>(width), static_cast<UINT>(height))) &&
        SUCCEEDED(frame.p->SetPixelFormat(&format)) && IsEqualGUID(format, GUID_WICPixelFormat32bppBGR) &&
        SUCCEEDED(frame.p->WritePixels(static_cast<UINT>(height), static_cast<UINT>(width) * 4,
                                       static_cast<UINT>(pixels.size() * 4), reinterpret_cast<BYTE*>(pixels.data()))) &&
        SUCCEEDED(frame.p->Commit()) && SUCCEEDED(encoder.p->Commit());
  }
  if (SUCCEEDED(initialised)) CoUninitialize();
  return ok;
}

}  // namespace

namespace testing {

// The file is not touched when the capture fails.
bool saveScreenshot(const Window& window, const std::string& pngPath) {
  int width = 0;
  int height = 0;
  std::vector<std::uint32_t> pixels;
  if (!win32::capture(window.impl().hwnd, width, height, pixels)) return false;
  return writePng(win32::toUtf16(pngPath), width, height, pixels);
}

}  // namespace testing

}  // namespace toolkit
