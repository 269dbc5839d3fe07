// GB18030 <-> UTF-8: any bytes in either direction give well-formed text, and UTF-8 goes to
// GB18030 and back unchanged but for the characters GB18030 has no code for.
#include <cstddef>
#include <cstdint>
#include <string>

#include "tests/fuzz/FuzzCheck.h"

namespace {

using vote::fuzz::isWellFormedUtf8;

constexpr std::string_view kReplacementUtf8 = "\xEF\xBF\xBD";
constexpr std::string_view kReplacementGb18030 = "\x84\x31\xA4\x37";

std::size_t sequenceLength(unsigned char lead) { return lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4; }

// What a well-formed UTF-8 text becomes after a trip through GB18030, worked out one
// character at a time.
std::string expectedRoundTrip(std::string_view utf8) {
  std::string expected;
  for (std::size_t i = 0; i < utf8.size();) {
    const std::string_view character = utf8.substr(i, sequenceLength(static_cast<unsigned char>(utf8[i])));
    const bool unmapped = character != kReplacementUtf8 && text::toGb18030(character) == kReplacementGb18030;
    expected += unmapped ? kReplacementUtf8 : character;
    i += character.size();
  }
  return expected;
}

void checkRoundTrip(std::string_view utf8) {
  const std::string gb = text::toGb18030(utf8);
  const std::string back = text::fromGb18030(gb);
  FUZZ_CHECK(back == expectedRoundTrip(utf8), "utf8 %s -> gb %s -> %s", vote::fuzz::hex(utf8).c_str(),
             vote::fuzz::hex(gb).c_str(), vote::fuzz::hex(back).c_str());
  // GB18030 bytes that came from the converter are read back without a replacement.
  FUZZ_CHECK(text::toGb18030(back) == text::toGb18030(expectedRoundTrip(utf8)));
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes = vote::fuzz::asText(data, size);

  const std::string fromGb = text::fromGb18030(bytes);
  FUZZ_CHECK(isWellFormedUtf8(fromGb), "gb %s -> %s", vote::fuzz::hex(bytes).c_str(), vote::fuzz::hex(fromGb).c_str());
  FUZZ_CHECK(bytes.empty() == fromGb.empty());
  // The pointer form reads up to the first NUL, as the host's texts end there.
  const std::string cString(bytes.substr(0, bytes.find('\0')));
  FUZZ_CHECK(text::fromGb18030(cString.c_str()) == text::fromGb18030(std::string_view(cString)));

  const std::string toGb = text::toGb18030(bytes);
  FUZZ_CHECK(isWellFormedUtf8(text::fromGb18030(toGb)));
  FUZZ_CHECK(bytes.empty() == toGb.empty());

  if (isWellFormedUtf8(bytes)) checkRoundTrip(bytes);
  checkRoundTrip(fromGb);
  return 0;
}
