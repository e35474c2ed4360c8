// copyPixels: the brush stamp, the pattern recompose and every masked copy of the games go
// through here, so each combination of options has its own tight loop.
#include <algorithm>
#include <cmath>

#include "runtime/bitmap_data.h"
#include "runtime/bitmap_pixel.h"

namespace rt {
namespace {

void copyRow(const std::uint32_t* src, std::uint32_t* dst, int n, bool toOpaque) {
  if (!toOpaque) {
    std::copy_n(src, n, dst);
    return;
  }
  for (int i = 0; i < n; ++i) dst[i] = pixel::opaque(src[i]);
}

void mergeRow(const std::uint32_t* src, std::uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) dst[i] = pixel::over(src[i], dst[i]);
}

void copyRowThrough(const std::uint32_t* src, const std::uint32_t* alpha, std::uint32_t* dst, int n,
                    bool toOpaque) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t p = pixel::scale(src[i], alpha[i] >> 24);
    dst[i] = toOpaque ? pixel::opaque(p) : p;
  }
}

void mergeRowThrough(const std::uint32_t* src, const std::uint32_t* alpha, std::uint32_t* dst, int n) {
  for (int i = 0; i < n; ++i) {
    std::uint32_t m = alpha[i] >> 24;
    if (m == 0) continue;  // most of a brush's or a mask's area: nothing to do
    dst[i] = pixel::over(m == 255 ? src[i] : pixel::scale(src[i], m), dst[i]);
  }
}

}  // namespace

void BitmapData::copyPixels(const BitmapData& source, const Rect& sourceRect, Point destPoint,
                            const BitmapData* alphaBitmap, Point alphaPoint, bool mergeAlpha) {
  // Reading what this very copy writes would smear it: read from a snapshot instead.
  if (&source == this || alphaBitmap == this) {
    BitmapData snapshot(*this);
    copyPixels(&source == this ? snapshot : source, sourceRect, destPoint,
               alphaBitmap == this ? &snapshot : alphaBitmap, alphaPoint, mergeAlpha);
    return;
  }
  pixel::Area s = pixel::areaOf(sourceRect);
  int dx = int(std::lround(destPoint.x)), dy = int(std::lround(destPoint.y));
  int ax = int(std::lround(alphaPoint.x)), ay = int(std::lround(alphaPoint.y));
  pixel::Area c = alphaBitmap
                      ? pixel::cut(s.width, s.height, {{&source, s.x, s.y}, {this, dx, dy}, {alphaBitmap, ax, ay}})
                      : pixel::cut(s.width, s.height, {{&source, s.x, s.y}, {this, dx, dy}});
  if (c.empty()) return;

  bool toOpaque = !transparent_;
  for (int v = c.y; v < c.y + c.height; ++v) {
    const std::uint32_t* src = source.pixels() + std::size_t(s.y + v) * source.width() + s.x + c.x;
    std::uint32_t* dst = pixels() + std::size_t(dy + v) * width_ + dx + c.x;
    if (!alphaBitmap) {
      if (mergeAlpha)
        mergeRow(src, dst, c.width);
      else
        copyRow(src, dst, c.width, toOpaque);
      continue;
    }
    const std::uint32_t* alpha = alphaBitmap->pixels() + std::size_t(ay + v) * alphaBitmap->width() + ax + c.x;
    if (mergeAlpha)
      mergeRowThrough(src, alpha, dst, c.width);
    else
      copyRowThrough(src, alpha, dst, c.width, toOpaque);
  }
}

}  // namespace rt
