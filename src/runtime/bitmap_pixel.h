#pragma once
// Pixel arithmetic shared by the bitmap operations, on the stored premultiplied ARGB32.
//
// The row conversions to and from the byte orders of image files give exactly
// BitmapData::premultiply / unpremultiply per pixel, through tables, because the codecs convert
// every pixel of every picture and a division per channel shows.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "runtime/bitmap_data.h"
#include "runtime/geom.h"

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

// All four channels of a premultiplied pixel times a / 255, each rounded as mulDiv255, two
// channels per multiply (each product fits its 16-bit lane).
inline std::uint32_t scale(std::uint32_t p, std::uint32_t a) {
  std::uint32_t rb = (p & 0x00FF00FFu) * a + 0x00800080u;
  rb = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
  std::uint32_t ag = ((p >> 8) & 0x00FF00FFu) * a + 0x00800080u;
  ag = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
  return ag | rb;
}

// Source-over of premultiplied pixels. Valid premultiplied input cannot carry between channels.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t sa = src >> 24;
  if (sa == 255) return src;
  if (sa == 0) return dst;
  return src + scale(dst, 255 - sa);
}

// What a pixel becomes in an opaque bitmap: its colour at full alpha.
inline std::uint32_t opaque(std::uint32_t p) {
  return p >> 24 == 255 ? p : BitmapData::unpremultiply(p) | 0xFF000000u;
}

// A whole-pixel rectangle.
struct Area {
  int x = 0, y = 0, width = 0, height = 0;
  bool empty() const { return width <= 0 || height <= 0; }
};

// r with each edge rounded to the nearest whole pixel.
inline Area areaOf(const Rect& r) {
  int x0 = int(std::lround(r.x)), y0 = int(std::lround(r.y));
  return {x0, y0, int(std::lround(r.right())) - x0, int(std::lround(r.bottom())) - y0};
}

// Where a block of pixels lies in one of the bitmaps an operation reads or writes.
struct Placement {
  const BitmapData* bitmap;
  int x, y;  // the block's top left corner in the bitmap
};

// The part of a width x height block that lies inside every placed bitmap, as an area in the
// block's own coordinates (so block pixel (u, v) is bitmap pixel (x + u, y + v) in each).
Area cut(int width, int height, std::initializer_list<Placement> places);

}  // namespace rt::pixel
