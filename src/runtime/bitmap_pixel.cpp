/*
 * Converts rows between stored premultiplied pixels and the byte orders of image files, and clips
 * a block against several bitmaps at once. Only partly transparent pixels need channel arithmetic:
 * toRgba looks them up in a table built on first use, fromRgba multiplies them by their alpha.
 */
#include "runtime/bitmap_pixel.h"

#include <array>

#include "runtime/bitmap_data.h"

namespace rt::pixel {
namespace {

// unpremultiplied[a][c]: the channel value c of a pixel with alpha a, undone from premultiplied.
const std::array<std::array<std::uint8_t, 256>, 256>& unpremultiplyTable() {
  static const auto table = [] {
    std::array<std::array<std::uint8_t, 256>, 256> t{};
    // Each c is put in the lowest channel and read back from there. Row 0 stays zero from the
    // initialiser.
    for (std::uint32_t a = 1; a < 256; ++a)
      for (std::uint32_t c = 0; c < 256; ++c)
        t[a][c] = std::uint8_t(BitmapData::unpremultiply(a << 24 | c) & 255);
    return t;
  }();
  return table;
}

}  // namespace

void toRgba(const std::uint32_t* src, std::uint8_t* dst, int count) {
  const auto& table = unpremultiplyTable();
  for (int i = 0; i < count; ++i, dst += 4) {
    std::uint32_t p = src[i];
    std::uint32_t a = p >> 24;
    if (a == 255 || a == 0) {  // most pixels: stored as they read (a clear one is all zeros)
      dst[0] = std::uint8_t(p >> 16), dst[1] = std::uint8_t(p >> 8), dst[2] = std::uint8_t(p);
    } else {
      const auto& row = table[a];
      dst[0] = row[(p >> 16) & 255], dst[1] = row[(p >> 8) & 255], dst[2] = row[p & 255];
    }
    dst[3] = std::uint8_t(a);
  }
}

void toRgb(const std::uint32_t* src, std::uint8_t* dst, int count) {
  for (int i = 0; i < count; ++i, dst += 3) {
    std::uint32_t p = src[i];
    dst[0] = std::uint8_t(p >> 16), dst[1] = std::uint8_t(p >> 8), dst[2] = std::uint8_t(p);
  }
}

void fromRgba(const std::uint8_t* src, std::uint32_t* dst, int count) {
  for (int i = 0; i < count; ++i, src += 4) {
    std::uint32_t r = src[0], g = src[1], b = src[2], a = src[3];
    if (a == 0) {
      // A clear pixel drops its colour, since premultiplied channels may not exceed alpha.
      r = g = b = 0;
    } else if (a != 255) {
      r = mulDiv255(r, a), g = mulDiv255(g, a), b = mulDiv255(b, a);
    }
    dst[i] = a << 24 | r << 16 | g << 8 | b;  // all four bytes of src[i] are read before this write
  }
}

Area cut(int width, int height, std::initializer_list<Placement> places) {
  int u0 = 0, v0 = 0, u1 = width, v1 = height;
  for (const auto& p : places) {
    // Each bitmap narrows the range in block coordinates. A block 10 wide at x = -3 in a bitmap 5
    // wide keeps u from 3 up to 8, so the area starts at 3 and is 5 wide.
    u0 = std::max(u0, -p.x), v0 = std::max(v0, -p.y);
    u1 = std::min(u1, p.bitmap->width() - p.x), v1 = std::min(v1, p.bitmap->height() - p.y);
  }
  // Without overlap the width or height comes out zero or negative, which Area::empty() reports,
  // so callers test that before looping.
  return {u0, v0, u1 - u0, v1 - v0};
}

}  // namespace rt::pixel
