/*
 * Creates bitmaps and changes single pixels or rectangles, converting between the unpremultiplied
 * colours callers use and the premultiplied values stored. Colours written to an opaque bitmap get
 * alpha 255 before premultiplying, so their channels go in unscaled. Changes to existing pixels
 * end in markChanged, which gives the bitmap a new version.
 */
#include "runtime/bitmap_data.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace rt {

// Negative sides become 0. The pixel count uses the clamped members, which are declared, and so
// initialised, before pixels_.
BitmapData::BitmapData(int width, int height, bool transparent, std::uint32_t fillArgb)
    : width_(std::max(width, 0)), height_(std::max(height, 0)), transparent_(transparent),
      pixels_(std::size_t(width_) * height_, premultiply(transparent ? fillArgb : fillArgb | 0xFF000000u)) {}

Status BitmapData::checkSize(int width, int height) {
  auto size = std::to_string(width) + " x " + std::to_string(height);
  if (width <= 0 || height <= 0) return Status::failure("bitmap size " + size + " is empty");
  // The side tests come first, so the product is at most 8192 * 8192 and fits even a 32-bit long.
  // 8192 x 2048 is exactly the largest area allowed.
  if (width > kMaxSide || height > kMaxSide || long(width) * height > kMaxPixels)
    return Status::failure("bitmap size " + size + " is too large");
  return {};
}

Result<BitmapDataPtr> BitmapData::create(int width, int height, bool transparent,
                                         std::uint32_t fillArgb) {
  if (auto s = checkSize(width, height); !s) return s;
  return std::make_shared<BitmapData>(width, height, transparent, fillArgb);
}

std::uint32_t BitmapData::premultiply(std::uint32_t argb) {
  std::uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  // Adding 127 rounds to nearest: c = 201 at a = 128 gives 25855 / 255 = 101, where plain division
  // would give 100.
  auto ch = [a](std::uint32_t c) { return (c * a + 127) / 255; };
  return (a << 24) | (ch((argb >> 16) & 255) << 16) | (ch((argb >> 8) & 255) << 8) | ch(argb & 255);
}

std::uint32_t BitmapData::unpremultiply(std::uint32_t p) {
  std::uint32_t a = p >> 24;
  if (a == 255) return p;
  if (a == 0) return 0;
  // Rounds to nearest too: 101 at a = 128 comes back as 201. The cap matters for a channel larger
  // than its alpha, whose result would spill into the next channel.
  auto ch = [a](std::uint32_t c) { return std::min<std::uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (ch((p >> 16) & 255) << 16) | (ch((p >> 8) & 255) << 8) | ch(p & 255);
}

std::uint32_t BitmapData::getPixel32(int x, int y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return unpremultiply(pixels_[std::size_t(y) * width_ + x]);
}

void BitmapData::setPixel32(int x, int y, std::uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  if (!transparent_) argb |= 0xFF000000u;
  pixels_[std::size_t(y) * width_ + x] = premultiply(argb);
  markChanged();
}

void BitmapData::fillRect(const Rect& r, std::uint32_t argb) {
  Rect clip = r.intersected(rect());
  if (clip.isEmpty()) return;
  if (!transparent_) argb |= 0xFF000000u;
  std::uint32_t p = premultiply(argb);
  // The edges are rounded, not the size: x from 1.4 to 3.6 fills columns 1 to 3. Clipping came
  // first, so rounded edges stay within the bitmap.
  int x0 = int(std::lround(clip.x)), y0 = int(std::lround(clip.y));
  int x1 = int(std::lround(clip.right())), y1 = int(std::lround(clip.bottom()));
  for (int y = y0; y < y1; ++y) std::fill_n(&pixels_[std::size_t(y) * width_ + x0], x1 - x0, p);
  markChanged();
}

std::shared_ptr<BitmapData> BitmapData::clone() const { return std::make_shared<BitmapData>(*this); }

void BitmapData::dispose() {
  width_ = height_ = 0;
  // Swapping with an empty vector frees the memory; clear() would keep the capacity.
  std::vector<std::uint32_t>().swap(pixels_);
  markChanged();
}

}  // namespace rt
