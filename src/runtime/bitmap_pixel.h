#pragma once
// Whole-row conversions between the stored premultiplied ARGB32 and the byte orders of image
// files. They give exactly BitmapData::premultiply / unpremultiply per pixel, through tables,
// because the codecs convert every pixel of every picture and a division per channel shows.
#include <cstdint>

namespace rt::pixel {

// Premultiplied ARGB32 to unpremultiplied R, G, B, A bytes (4 per pixel).
void toRgba(const std::uint32_t* src, std::uint8_t* dst, int count);
// Premultiplied ARGB32 of an opaque bitmap to R, G, B bytes (3 per pixel).
void toRgb(const std::uint32_t* src, std::uint8_t* dst, int count);
// Unpremultiplied R, G, B, A bytes to premultiplied ARGB32. src and dst may be the same memory.
void fromRgba(const std::uint8_t* src, std::uint32_t* dst, int count);

// c * a / 255 rounded to nearest, exact for all channel values.
inline std::uint32_t mulDiv255(std::uint32_t c, std::uint32_t a) {
  std::uint32_t t = c * a + 128;
  return (t + (t >> 8)) >> 8;
}

}  // namespace rt::pixel
