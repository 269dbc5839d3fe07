// Draws the reference host's skin: the twelve pictures of the pane buttons, the banner, the
// tool bar's image group and the image-button group, as PNG files into the folder given.
// Image groups are strips of square images, image i at x = i * height.
#include <zlib.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Alpha is straight, not multiplied into the colour, as PNG stores it. A colour written with three
// values is opaque.
struct Colour {
  std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// All drawing ends in blend(), which drops pixels outside the picture, so shapes may run over the
// edges. Lines and circles go through cover(), which turns a partly covered pixel into a fainter
// colour.
class Image {
 public:
  // Starts transparent, so that a picture shows its background wherever nothing is drawn.
  Image(int width, int height)
      : width_(width), height_(height), pixels_(std::size_t(width) * height, Colour{0, 0, 0, 0}) {}
  int width() const { return width_; }
  int height() const { return height_; }

  void blend(int x, int y, Colour c) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || c.a == 0) return;
    Colour& d = pixels_[std::size_t(y) * width_ + x];
    // Source over destination with straight alpha. Value 200 at alpha 128 over an opaque 100 gives
    // outA 255 and (200 * 128 + 100 * 127) / 255 = 150. Over a transparent pixel outA is just a,
    // and the colour comes through unchanged.
    const int a = c.a, inv = 255 - a, outA = a + d.a * inv / 255;
    if (outA == 0) return;
    auto mix = [&](int s, int t) { return std::uint8_t((s * a + t * d.a * inv / 255) / outA); };
    d = {mix(c.r, d.r), mix(c.g, d.g), mix(c.b, d.b), std::uint8_t(outA)};
  }
  void fill(int x, int y, int w, int h, Colour c) {
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i) blend(i, j, c);
  }
  void outline(int x, int y, int w, int h, Colour c) {
    fill(x, y, w, 1, c);
    fill(x, y + h - 1, w, 1, c);
    // The sides leave out the top and bottom rows already drawn; a translucent colour would
    // otherwise be blended twice at the corners.
    fill(x, y + 1, 1, h - 2, c);
    fill(x + w - 1, y + 1, 1, h - 2, c);
  }
  // A line of the given thickness, drawn by distance to the segment.
  void line(double x0, double y0, double x1, double y1, double thickness, Colour c) {
    // The floor on the squared length avoids dividing by zero when both ends coincide; t is then 0
    // and a round dot results.
    const double dx = x1 - x0, dy = y1 - y0, length2 = std::max(1e-9, dx * dx + dy * dy);
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const double px = x + 0.5, py = y + 0.5;
        // t marks the nearest point on the segment, clamped so that the ends come out round. With
        // thickness 2.5, a pixel centre up to 0.75 away is covered fully, one at distance 1 by
        // 0.75, and one at 1.75 or more not at all.
        const double t = std::clamp(((px - x0) * dx + (py - y0) * dy) / length2, 0.0, 1.0);
        const double d = std::hypot(px - (x0 + t * dx), py - (y0 + t * dy));
        cover(x, y, thickness / 2 + 0.5 - d, c);
      }
  }
  // A ring (inner > 0) or a disc (inner == 0).
  void circle(double cx, double cy, double outer, double inner, Colour c) {
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        const double d = std::hypot(x + 0.5 - cx, y + 0.5 - cy);
        // Coverage is one half exactly on an edge. A disc uses 1.0 for the inner term, since d +
        // 0.5 would thin the pixels around the centre.
        cover(x, y, std::min(outer + 0.5 - d, inner > 0 ? d - inner + 0.5 : 1.0), c);
      }
  }
  void place(const Image& tile, int left) {
    for (int y = 0; y < tile.height_; ++y)
      for (int x = 0; x < tile.width_; ++x) blend(left + x, y, tile.pixels_[std::size_t(y) * tile.width_ + x]);
  }
  const std::vector<Colour>& pixels() const { return pixels_; }

 private:
  void cover(int x, int y, double amount, Colour c) {
    if (amount <= 0) return;
    c.a = std::uint8_t(c.a * std::min(1.0, amount));
    blend(x, y, c);
  }
  int width_, height_;
  std::vector<Colour> pixels_;
};

// Most significant byte first, as PNG requires: 800 becomes 00 00 03 20.
void put32(std::vector<unsigned char>& out, std::uint32_t v) {
  for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<unsigned char>(v >> shift));
}

void chunk(std::vector<unsigned char>& out, const char* type, const std::vector<unsigned char>& data) {
  put32(out, static_cast<std::uint32_t>(data.size()));
  // PNG's length field counts the data alone, while the checksum covers type and data, so the
  // start is taken after the length. For IEND the checksum covers just the four type bytes.
  const std::size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data.begin(), data.end());
  put32(out, static_cast<std::uint32_t>(crc32(0, out.data() + start, static_cast<uInt>(out.size() - start))));
}

// The green skin is the classic one with its green and blue channels exchanged.
bool gGreen = false;

bool writePng(const std::string& path, const Image& image) {
  std::vector<unsigned char> raw;
  raw.reserve(std::size_t(image.height()) * (image.width() * 4 + 1));
  for (int y = 0; y < image.height(); ++y) {
    // PNG expects a filter byte in front of every row, and 0 means none. With it a banner row
    // takes 800 * 4 + 1 = 3201 bytes.
    raw.push_back(0);
    for (int x = 0; x < image.width(); ++x) {
      const Colour& c = image.pixels()[std::size_t(y) * image.width() + x];
      // Exchanging the channels here leaves the drawing code unaware of the skin: 24 4A 7A is
      // written as 24 7A 4A, while greys stay as they are.
      raw.insert(raw.end(), {c.r, gGreen ? c.b : c.g, gGreen ? c.g : c.b, c.a});
    }
  }
  // compressBound gives the worst case; compress2 then overwrites packedSize with the real length,
  // and the buffer must be cut to it before it becomes the IDAT data.
  uLongf packedSize = compressBound(static_cast<uLong>(raw.size()));
  std::vector<unsigned char> packed(packedSize);
  if (compress2(packed.data(), &packedSize, raw.data(), static_cast<uLong>(raw.size()), 9) != Z_OK) return false;
  packed.resize(packedSize);

  std::vector<unsigned char> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<unsigned char> header;
  put32(header, static_cast<std::uint32_t>(image.width()));
  put32(header, static_cast<std::uint32_t>(image.height()));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no filter choice, no interlace
  chunk(png, "IHDR", header);
  chunk(png, "IDAT", packed);
  chunk(png, "IEND", {});
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(png.data()), static_cast<std::streamsize>(png.size()));
  return static_cast<bool>(out);
}

// Pane buttons: one glyph per kind, one colour scheme per state.
enum class Kind { Minimise, Maximise, Restore };
struct StateColours {
  const char* name;
  Colour face, border, glyph;
  int shift;  // the pressed glyph sinks by a pixel
};
constexpr std::array<StateColours, 4> kStates{{
    {"normal", {0xE4, 0xE8, 0xEE}, {0x90, 0x98, 0xA8}, {0x30, 0x38, 0x48}, 0},
    {"hot", {0xCC, 0xE4, 0xF7}, {0x3C, 0x7F, 0xB1}, {0x10, 0x40, 0x80}, 0},
    {"pressed", {0x98, 0xC4, 0xE8}, {0x2C, 0x62, 0x8F}, {0x00, 0x20, 0x50}, 1},
    {"disabled", {0xEE, 0xEE, 0xEE}, {0xC8, 0xC8, 0xC8}, {0xB0, 0xB0, 0xB0}, 0},
}};

Image paneButton(Kind kind, const StateColours& s) {
  Image image(16, 16);
  image.fill(1, 1, 14, 14, s.face);
  image.outline(0, 0, 16, 16, s.border);
  const int d = s.shift;
  switch (kind) {
    case Kind::Minimise:
      image.fill(4 + d, 10 + d, 8, 2, s.glyph);
      break;
    case Kind::Maximise:
      image.outline(4 + d, 4 + d, 8, 8, s.glyph);
      image.fill(4 + d, 5 + d, 8, 1, s.glyph);
      break;
    case Kind::Restore:
      image.outline(6 + d, 3 + d, 7, 6, s.glyph);
      // The front window's face is painted over the back window's outline before its own frame is
      // drawn, so the two appear to overlap.
      image.fill(3 + d, 6 + d, 7, 6, s.face);
      image.outline(3 + d, 6 + d, 7, 6, s.glyph);
      image.fill(3 + d, 7 + d, 7, 1, s.glyph);
      break;
  }
  return image;
}

Image banner() {
  Image image(800, 60);
  for (int y = 0; y < 60; ++y) {
    const double t = y / 59.0;
    const Colour row{std::uint8_t(0x2E + 0x30 * t), std::uint8_t(0x5C + 0x40 * t), std::uint8_t(0x9A + 0x40 * t)};
    image.fill(0, y, 800, 1, row);
  }
  // The first stripe starts 60 pixels left of the picture so that the slanting bands cover the
  // left end too. The dark edge is drawn afterwards, over their feet.
  for (int x = -60; x < 800; x += 48) image.line(x, 60, x + 60, 0, 10, {255, 255, 255, 28});
  image.fill(0, 58, 800, 2, {0x1E, 0x3C, 0x66});
  return image;
}

Colour hueColour(int index, std::uint8_t light) {
  // Steps of the golden ratio's fraction put neighbouring indexes far apart on the colour circle.
  // Index 0 gives h = 0, a red; index 1 gives 3.708, sector 3 with f = 0.708, a blue. With light
  // 0xA0 these are 212, 160, 160 and 160, 175, 212.
  const double h = std::fmod(index * 0.61803398875, 1.0) * 6.0;
  const double f = h - std::floor(h);
  const std::array<std::array<double, 3>, 6> corners{
      {{1, f, 0}, {1 - f, 1, 0}, {0, 1, f}, {0, 1 - f, 1}, {f, 0, 1}, {1, 0, 1 - f}}};
  const auto& c = corners[static_cast<std::size_t>(h) % 6];
  auto channel = [&](double v) { return std::uint8_t(light + (255 - light) * v * 0.55); };
  return {channel(c[0]), channel(c[1]), channel(c[2])};
}

// Tool bar images, 24 x 24: the commands' pictures at their indexes, plain tiles elsewhere.
Image toolBarImage(int index) {
  Image image(24, 24);
  const Colour ink{0x24, 0x4A, 0x7A}, red{0xC0, 0x30, 0x30}, green{0x2E, 0x8B, 0x3A}, paper{0xFF, 0xFF, 0xFF};
  // The case numbers are positions in the strip, from 0 to 231, so changing one moves its picture
  // to another place in the group.
  switch (index) {
    case 0:  // new ballot: a sheet with a plus
      image.fill(5, 3, 13, 18, paper);
      image.outline(5, 3, 13, 18, ink);
      image.line(11.5, 8, 11.5, 16, 2.5, green);
      image.line(7.5, 12, 15.5, 12, 2.5, green);
      break;
    case 3:  // vote: a tick in a box
      image.fill(3, 3, 18, 18, paper);
      image.outline(3, 3, 18, 18, ink);
      image.line(7, 12, 10.5, 16, 2.5, green);
      image.line(10.5, 16, 17, 7, 2.5, green);
      break;
    case 4:  // edit: a pencil over a sheet
      image.fill(4, 3, 13, 18, paper);
      image.outline(4, 3, 13, 18, ink);
      image.line(9, 18, 20, 7, 3.5, {0xD8, 0x9A, 0x20});
      image.line(8, 19, 9.5, 17.5, 2, ink);
      break;
    case 9:  // view: a magnifier
      image.circle(10, 10, 7, 0, {0xDD, 0xEE, 0xFF});
      image.circle(10, 10, 7, 5, ink);
      image.line(15, 15, 21, 21, 3.5, ink);
      break;
    case 227:  // delete: a red cross
      image.line(6, 6, 18, 18, 3.5, red);
      image.line(18, 6, 6, 18, 3.5, red);
      break;
    case 228:  // print: a printer
      image.fill(7, 3, 10, 7, paper);
      image.outline(7, 3, 10, 7, ink);
      image.fill(3, 9, 18, 9, {0x9A, 0xA8, 0xB8});
      image.outline(3, 9, 18, 9, ink);
      image.fill(7, 15, 10, 6, paper);
      image.outline(7, 15, 10, 6, ink);
      break;
    case 229: {  // help: a question mark in a ring
      image.circle(12, 12, 10.5, 8.8, ink);
      const std::array<std::array<double, 2>, 8> hook{
          {{8.6, 8.6}, {9.4, 6.2}, {12, 5.2}, {14.6, 6.2}, {15.4, 8.6}, {14, 10.8}, {12, 12.2}, {12, 14.6}}};
      for (std::size_t i = 1; i < hook.size(); ++i)
        image.line(hook[i - 1][0], hook[i - 1][1], hook[i][0], hook[i][1], 2.2, ink);
      image.circle(12, 17.9, 1.4, 0, ink);
      break;
    }
    case 230:  // about: an information disc
      image.circle(12, 12, 10, 0, ink);
      image.circle(12, 7, 1.5, 0, paper);
      image.line(12, 11, 12, 18, 2.5, paper);
      break;
    case 231:  // exit: a door and an arrow
      image.fill(4, 3, 10, 18, {0xB8, 0x86, 0x4B});
      image.outline(4, 3, 10, 18, {0x6B, 0x45, 0x1E});
      image.line(12, 12, 21, 12, 2.5, red);
      image.line(17, 8, 21, 12, 2.5, red);
      image.line(17, 16, 21, 12, 2.5, red);
      break;
    default:
      image.fill(4, 4, 16, 16, hueColour(index, 0xA0));
      image.outline(4, 4, 16, 16, ink);
      break;
  }
  return image;
}

// Image-button images, 20 x 20, in threes: normal, hot and pressed face of one colour.
Image buttonImage(int index) {
  Image image(20, 20);
  // Index 7, for example, is colour 2 in state 1, the hot face.
  const Colour base = hueColour(index / 3, 0xC0);
  const int state = index % 3;
  // Hot moves each channel 35 % of the way to white and pressed takes a quarter off: 200 becomes
  // 219.25 or 150.
  const double lift = state == 1 ? 0.35 : state == 2 ? -0.25 : 0.0;
  for (int y = 1; y < 19; ++y) {
    // The factor below falls from about 1.07 in the top row to 0.92 in the bottom one; a pressed
    // button runs the other way, darker at the top, and so looks sunk.
    const double t = (state == 2 ? 18 - y : y) / 18.0;
    auto channel = [&](std::uint8_t v) {
      const double lit = v + (lift >= 0 ? (255 - v) * lift : v * lift);
      return std::uint8_t(std::clamp(lit * (1.08 - 0.16 * t), 0.0, 255.0));
    };
    image.fill(1, y, 18, 1, {channel(base.r), channel(base.g), channel(base.b)});
  }
  image.outline(0, 0, 20, 20, state == 0 ? Colour{0x80, 0x88, 0x98} : Colour{0x3C, 0x7F, 0xB1});
  return image;
}

template <class Draw>
Image strip(int count, int side, Draw draw) {
  Image group(count * side, side);
  // draw must return a picture of side x side; a wider one would spill into the next image's
  // square.
  for (int i = 0; i < count; ++i) group.place(draw(i), i * side);
  return group;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2 && !(argc == 3 && std::string(argv[2]) == "green")) {
    std::fprintf(stderr, "usage: %s <skin folder> [green]\n", argv[0]);
    return 2;
  }
  // writePng reads this flag, so it must be set before the first picture is written.
  gGreen = argc == 3;
  const std::string folder = argv[1];
  bool ok = true;
  const std::array<std::pair<const char*, Kind>, 3> kinds{
      {{"minimize", Kind::Minimise}, {"maximize", Kind::Maximise}, {"restore", Kind::Restore}}};
  // In each of these steps the write stands to the left of &&, so one failure does not skip the
  // remaining pictures, yet ok stays false.
  for (const auto& [kindName, kind] : kinds)
    for (const StateColours& state : kStates)
      ok = writePng(folder + "/" + kindName + "_" + state.name + ".png", paneButton(kind, state)) && ok;
  ok = writePng(folder + "/banner.png", banner()) && ok;
  ok = writePng(folder + "/toolbar_group.png", strip(232, 24, toolBarImage)) && ok;
  ok = writePng(folder + "/button_group.png", strip(81, 20, buttonImage)) && ok;
  if (!ok) std::fprintf(stderr, "could not write the skin into %s\n", folder.c_str());
  return ok ? 0 : 1;
}
