#pragma once
// What must hold for any bytes the PNG decoder accepts: a bitmap within the size limits whose
// stored pixels are valid premultiplied values, and which our own encoder writes to a file that
// decodes to the very same pixels. Shared by the fuzz target and the test that replays inputs.
#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/png.h"

namespace fuzz {

// The checksum of PNG chunks (CRC-32 as in zlib).
inline std::uint32_t crc32(std::string_view bytes) {
  std::uint32_t c = 0xFFFFFFFFu;
  for (unsigned char b : bytes) {
    c ^= b;
    for (int k = 0; k < 8; ++k) c = (c >> 1) ^ (0xEDB88320u & (0u - (c & 1)));
  }
  return ~c;
}

// The input with the checksum of every whole chunk made right. Nearly every mutation breaks a
// checksum, and the decoder stops there; mended, the mutations reach the image data.
inline std::string withMendedChecksums(std::string_view input) {
  std::string out(input);
  std::size_t at = 8;  // past the signature
  while (at + 12 <= out.size()) {
    auto byte = [&](std::size_t i) { return std::uint32_t(static_cast<unsigned char>(out[i])); };
    std::size_t length = byte(at) << 24 | byte(at + 1) << 16 | byte(at + 2) << 8 | byte(at + 3);
    if (length > out.size() - at - 12) break;
    std::uint32_t crc = crc32(std::string_view(out).substr(at + 4, length + 4));
    for (int k = 0; k < 4; ++k) out[at + 8 + length + std::size_t(k)] = char(crc >> (24 - 8 * k));
    at += length + 12;
  }
  return out;
}

// An empty text when the property holds (or the input is rejected with a reason), else what broke.
inline std::string pngDecodeProperty(std::string_view input) {
  auto decoded = rt::decodePNG(input);
  if (!decoded) return decoded.error().empty() ? "rejected without a reason" : "";
  const rt::BitmapData& b = *decoded.value();
  if (!rt::BitmapData::checkSize(b.width(), b.height())) return "accepted a size beyond the limits";
  std::size_t count = std::size_t(b.width()) * b.height();
  for (std::size_t i = 0; i < count; ++i) {
    std::uint32_t p = b.pixels()[i], a = p >> 24;
    if (((p >> 16) & 255) > a || ((p >> 8) & 255) > a || (p & 255) > a) return "pixel not premultiplied";
    if (!b.transparent() && a != 255) return "opaque bitmap with alpha";
  }
  auto written = rt::encodePNG(b);
  if (!written) return "own encoder refused it: " + written.error();
  auto again = rt::decodePNG(written.value());
  if (!again) return "own output does not decode: " + again.error();
  const rt::BitmapData& c = *again.value();
  if (c.width() != b.width() || c.height() != b.height() || c.transparent() != b.transparent())
    return "size or kind changed";
  for (std::size_t i = 0; i < count; ++i)
    if (c.pixels()[i] != b.pixels()[i]) return "pixels changed";
  return "";
}

// The property for the input as it is and with its checksums mended.
inline std::string pngRoundTrip(std::string_view input) {
  std::string broken = pngDecodeProperty(input);
  return broken.empty() ? pngDecodeProperty(withMendedChecksums(input)) : broken;
}

}  // namespace fuzz
