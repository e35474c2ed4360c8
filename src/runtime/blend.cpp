/*
 * Blends premultiplied pixels in whole numbers, one channel at a time. The composite clips the
 * rectangle against both bitmaps, scales each source pixel by the opacity and hands it to the
 * pixel function together with the target pixel it replaces.
 */
#include "runtime/blend.h"

#include <algorithm>
#include <cmath>

#include "runtime/bitmap_pixel.h"

namespace rt {

std::uint32_t overlayPixel(std::uint32_t src, std::uint32_t dst) {
  int sa = int(src >> 24), da = int(dst >> 24);
  if (sa == 0) return dst;
  if (da == 0) return src;
  // The alpha of the union: what both cover is counted once.
  int ra = sa + da - int(pixel::mulDiv255(std::uint32_t(sa), std::uint32_t(da)));
  std::uint32_t out = std::uint32_t(ra) << 24;
  for (int shift = 0; shift < 24; shift += 8) {
    int s = int(src >> shift) & 255, d = int(dst >> shift) & 255;
    // In premultiplied terms, scaled by 255 * 255: multiply on a dark backdrop, screen on a light
    // one, plus each side alone where the other is transparent.
    int both = 2 * d <= da ? 2 * s * d : sa * da - 2 * (da - d) * (sa - s);
    // With both sides opaque, s = 100 over d = 50 gives both = 10000 and a channel of 39; over d =
    // 200 it takes the screen branch, 47975, and gives 188.
    int t = both + s * (255 - da) + d * (255 - sa);
    // The colour is rounded apart from the alpha, so it is capped at ra to keep the pixel validly
    // premultiplied.
    out |= std::uint32_t(std::min((t + 127) / 255, ra)) << shift;
  }
  return out;
}

void overlayComposite(const BitmapData& source, const Rect& sourceRect, BitmapData& target,
                      Point destPoint, double alpha) {
  if (&source == &target) {
    // Writing in place could change pixels that are still to be read, so the source is copied
    // first.
    BitmapData snapshot(source);
    overlayComposite(snapshot, sourceRect, target, destPoint, alpha);
    return;
  }
  auto opacity = std::uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
  if (opacity == 0) return;
  pixel::Area s = pixel::areaOf(sourceRect);
  int dx = int(std::lround(destPoint.x)), dy = int(std::lround(destPoint.y));
  pixel::Area c = pixel::cut(s.width, s.height, {{&source, s.x, s.y}, {&target, dx, dy}});
  for (int v = c.y; v < c.y + c.height; ++v) {
    const std::uint32_t* src = source.pixels() + std::size_t(s.y + v) * source.width() + s.x + c.x;
    std::uint32_t* dst = target.pixels() + std::size_t(dy + v) * target.width() + dx + c.x;
    for (int i = 0; i < c.width; ++i) {
      std::uint32_t p = src[i];
      if (p == 0) continue;  // uncovered: most of a bevel layer
      if (opacity != 255) p = pixel::scale(p, opacity);
      dst[i] = overlayPixel(p, dst[i]);
    }
  }
}

}  // namespace rt
