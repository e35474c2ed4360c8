#include "runtime/bevel_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "runtime/bitmap_pixel.h"
#include "runtime/blur.h"

namespace rt {
namespace {

// A colour of the bevel at coverage 0..1, premultiplied.
struct Tint {
  std::uint32_t rgb;
  float alpha;
  std::uint32_t at(float coverage) const {
    auto a = std::uint32_t(std::lround(std::clamp(coverage * alpha, 0.0f, 1.0f) * 255));
    return pixel::scale(0xFF000000u | rgb, a);
  }
};

// Reads a plane at a fixed fractional offset from whole pixels: the same bilinear weights for
// every pixel, so they are worked out once.
struct OffsetSampler {
  int ix, iy;
  float w00, w10, w01, w11;
  OffsetSampler(double dx, double dy) {
    ix = int(std::floor(dx)), iy = int(std::floor(dy));
    float fx = float(dx - ix), fy = float(dy - iy);
    w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  }
  float operator()(const Plane& p, int x, int y) const {
    x += ix, y += iy;
    return w00 * p.at(x, y) + w10 * p.at(x + 1, y) + w01 * p.at(x, y + 1) + w11 * p.at(x + 1, y + 1);
  }
};

}  // namespace

void BevelFilter::apply(const BitmapData& src, const Rect& sourceRect, BitmapData& dst,
                        Point destPoint) const {
  pixel::Area s = pixel::areaOf(sourceRect);
  int dx = int(std::lround(destPoint.x)), dy = int(std::lround(destPoint.y));
  if (&src == &dst && (dx != s.x || dy != s.y)) {
    BitmapData snapshot(src);
    apply(snapshot, sourceRect, dst, destPoint);
    return;
  }
  // Only the source area's own pixels count; beyond it the shape is clear.
  pixel::Area in = pixel::cut(s.width, s.height, {{&src, s.x, s.y}});
  pixel::Area out = pixel::cut(s.width, s.height, {{&dst, dx, dy}});
  if (in.empty() || out.empty()) return;

  double rad = angle * std::numbers::pi / 180;
  double ox = std::cos(rad) * distance, oy = std::sin(rad) * distance;
  // The blurred alpha is read up to the offset away, so the plane has that margin (plus the
  // sampler's extra pixel) around the area.
  int margin = int(std::ceil(std::max(std::abs(ox), std::abs(oy)))) + 1;
  Plane alpha(s.width + 2 * margin, s.height + 2 * margin);
  for (int v = in.y; v < in.y + in.height; ++v) {
    const std::uint32_t* row = src.pixels() + std::size_t(s.y + v) * src.width() + s.x;
    for (int u = in.x; u < in.x + in.width; ++u) alpha.at(u + margin, v + margin) = float(row[u] >> 24) / 255;
  }
  Plane blurred = alpha;
  boxBlur(blurred, blurX, blurY, quality);

  OffsetSampler ahead(ox, oy), behind(-ox, -oy);
  Tint highlight{highlightColor & 0xFFFFFFu, float(highlightAlpha)};
  Tint shadow{shadowColor & 0xFFFFFFu, float(shadowAlpha)};
  auto gain = float(strength);
  for (int v = out.y; v < out.y + out.height; ++v) {
    std::uint32_t* d = dst.pixels() + std::size_t(dy + v) * dst.width() + dx;
    // Where the shape has alpha, the source has a pixel: the alpha plane is zero elsewhere.
    bool rowInside = v >= in.y && v < in.y + in.height;
    const std::uint32_t* srow = rowInside ? src.pixels() + std::size_t(s.y + v) * src.width() + s.x : nullptr;
    for (int u = out.x; u < out.x + out.width; ++u) {
      float inside = alpha.at(u + margin, v + margin);
      if (inside == 0) {
        d[u] = 0;  // outside the shape nothing shows, with or without knockout
        continue;
      }
      // Positive where the shape lies more ahead (away from the light) than behind: a slope
      // that faces the light.
      float slope = (ahead(blurred, u + margin, v + margin) - behind(blurred, u + margin, v + margin)) * gain;
      std::uint32_t bevel = slope >= 0 ? highlight.at(std::min(slope, 1.0f) * inside)
                                       : shadow.at(std::min(-slope, 1.0f) * inside);
      d[u] = knockout ? bevel : pixel::over(bevel, srow[u]);
    }
  }
}

}  // namespace rt
