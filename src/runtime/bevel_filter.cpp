#include "runtime/bevel_filter.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

#include "runtime/bitmap_pixel.h"
#include "runtime/blur.h"

namespace rt {
namespace {

// A colour of the bevel at every coverage, premultiplied, so that a pixel costs one lookup.
struct Tint {
  std::uint32_t at[256];
  Tint(std::uint32_t rgb, double alpha) {
    for (std::uint32_t i = 0; i < 256; ++i) {
      auto a = std::uint32_t(std::lround(std::clamp(i * alpha, 0.0, 255.0)));
      at[i] = pixel::scale(0xFF000000u | (rgb & 0xFFFFFFu), a);
    }
  }
};

// Reads a plane at a fixed fractional offset from whole pixels: the same bilinear weights for
// every pixel, so they are worked out once, and a row of samples is one vectorisable loop.
struct OffsetSampler {
  int ix, iy;
  float w00, w10, w01, w11;
  OffsetSampler(double dx, double dy) {
    ix = int(std::floor(dx)), iy = int(std::floor(dy));
    float fx = float(dx - ix), fy = float(dy - iy);
    w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy, w11 = fx * fy;
  }
  // sign times the samples at (x0 + i, y) for i in [0, n), added to out.
  void addRow(const Plane& p, int x0, int y, int n, float sign, float* out) const {
    const float* r0 = &p.values[std::size_t(y + iy) * p.width + x0 + ix];
    const float* r1 = r0 + p.width;
    float a = sign * w00, b = sign * w10, c = sign * w01, d = sign * w11;
    for (int i = 0; i < n; ++i) out[i] += a * r0[i] + b * r0[i + 1] + c * r1[i] + d * r1[i + 1];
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

  // Blurs as wide as the usual 255 and 15 passes at most; and an offset further than the shape
  // and its blur reach looks no different from one just that far, so absurd parameters cost no
  // more than sane ones.
  auto sane = [](double v, double most) { return std::isfinite(v) ? std::clamp(v, 0.0, most) : 0.0; };
  double bx = sane(blurX, 255), by = sane(blurY, 255);
  int passes = std::clamp(quality, 0, 15);
  double reach = s.width + s.height + (bx + by) * passes + 2;
  double rad = angle * std::numbers::pi / 180;
  double ox = std::cos(rad) * distance, oy = std::sin(rad) * distance;
  if (!std::isfinite(ox) || !std::isfinite(oy)) ox = oy = 0;
  ox = std::clamp(ox, -reach, reach), oy = std::clamp(oy, -reach, reach);
  // The blurred alpha is read up to the offset away, so the plane has that margin (plus the
  // sampler's extra pixel) around the area.
  int margin = int(std::ceil(std::max(std::abs(ox), std::abs(oy)))) + 1;
  // Kept from call to call (see Plane::reset).
  thread_local Plane alpha(0, 0), blurred(0, 0);
  alpha.reset(s.width + 2 * margin, s.height + 2 * margin);
  for (int v = in.y; v < in.y + in.height; ++v) {
    const std::uint32_t* row = src.pixels() + std::size_t(s.y + v) * src.width() + s.x;
    for (int u = in.x; u < in.x + in.width; ++u) alpha.at(u + margin, v + margin) = float(row[u] >> 24) / 255;
  }
  blurred.width = alpha.width, blurred.height = alpha.height;
  blurred.values = alpha.values;
  boxBlur(blurred, bx, by, passes);

  OffsetSampler ahead(ox, oy), behind(-ox, -oy);
  const Tint highlight(highlightColor, sane(highlightAlpha, 1)), shadow(shadowColor, sane(shadowAlpha, 1));
  const auto gain = float(sane(strength, 255));
  std::vector<float> slope(std::size_t(out.width));
  for (int v = out.y; v < out.y + out.height; ++v) {
    std::uint32_t* d = dst.pixels() + std::size_t(dy + v) * dst.width() + dx + out.x;
    // Where the shape has alpha, the source has a pixel: the alpha plane is zero elsewhere.
    bool rowInside = v >= in.y && v < in.y + in.height;
    const std::uint32_t* srow =
        rowInside ? src.pixels() + std::size_t(s.y + v) * src.width() + s.x + out.x : nullptr;
    const float* inside = &alpha.at(out.x + margin, v + margin);
    // Positive where the shape lies more ahead (away from the light) than behind: a slope that
    // faces the light.
    std::fill(slope.begin(), slope.end(), 0.0f);
    ahead.addRow(blurred, out.x + margin, v + margin, out.width, gain, slope.data());
    behind.addRow(blurred, out.x + margin, v + margin, out.width, -gain, slope.data());
    for (int i = 0; i < out.width; ++i) {
      if (inside[i] == 0) {
        d[i] = 0;  // outside the shape nothing shows, with or without knockout
        continue;
      }
      float k = slope[i];
      auto level = std::size_t(std::min(std::abs(k), 1.0f) * inside[i] * 255 + 0.5f);
      std::uint32_t bevel = k >= 0 ? highlight.at[level] : shadow.at[level];
      d[i] = knockout ? bevel : pixel::over(bevel, srow[i]);
    }
  }
}

}  // namespace rt
