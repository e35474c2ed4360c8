#include "runtime/render_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

#include "runtime/blit_rows.h"

namespace rt {
namespace {

// Larger bitmaps go through Cairo and the raster cache, which pay off for them.
constexpr int MAX_BLIT_PIXELS = 128 * 128;

// v >= 0 to the nearest whole number; lround's care for negatives costs in this loop.
inline int roundPositive(double v) { return int(v + 0.5); }

// The whole number at or below v, without a call out of the loop.
inline int floorToInt(double v) {
  int i = int(v);
  return i - (v < i);
}

// Calls f(cover, i0, i1, w1) for each destination pixel that [s0, s1) touches, from the first,
// of a bitmap of n texels that starts at start with scale destination pixels a texel: the share
// of the pixel covered (0..256), the texels sampled at its centre (the edge ones continuing
// outwards) and the second's weight (0..256). Returns the first pixel.
template <class F>
int sample(double s0, double s1, double start, double scale, int n, F f) {
  int first = floorToInt(s0), last = int(std::ceil(s1));
  // The sampling position in texels, in 16.16 fixed point stepped a pixel at a time: a few
  // thousand bitmaps a frame make this loop count.
  auto fixed = [](double v) { return std::int64_t(std::floor(v * 65536 + 0.5)); };
  std::int64_t at = fixed((first + 0.5 - start) / scale - 0.5), step = fixed(1 / scale);
  // Only the first and the last pixel can be partly covered.
  auto cover = [&](int p) {
    return roundPositive(std::clamp(std::min(s1, p + 1.0) - std::max(s0, double(p)), 0.0, 1.0) * 256);
  };
  for (int p = first; p < last; ++p, at += step) {
    int fl = int(at >> 16);
    f(p == first || p == last - 1 ? cover(p) : 256, std::clamp(fl, 0, n - 1), std::clamp(fl + 1, 0, n - 1),
      int(((at & 0xFFFF) + 128) >> 8));
  }
  return first;
}

}  // namespace

bool canBlitUpright(cairo_t* cr, cairo_surface_t* base, const BitmapData& data, const Matrix& m,
                    bool smoothing) {
  // Unsmoothed sampling picks texels on Cairo's fixed-point grid, which only Cairo reproduces.
  if (!smoothing) return false;
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  // Columns sample a pair of neighbouring texels, so a row must hold two.
  if (data.width() * data.height() > MAX_BLIT_PIXELS || data.width() < 2 || data.height() == 0) return false;
  // Straight into pixels only when no group is being drawn and the operator is the plain one.
  return base && cairo_get_group_target(cr) == base && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER;
}

void blitUpright(cairo_surface_t* surface, const Rect& clip, const BitmapData& data, const Matrix& m, double alpha) {
  int dw = cairo_image_surface_get_width(surface), dh = cairo_image_surface_get_height(surface);
  int dstStride = cairo_image_surface_get_stride(surface) / 4;
  double cx0 = clip.x, cy0 = clip.y, cx1 = clip.right(), cy1 = clip.bottom();
  const int sw = data.width(), sh = data.height();
  double x1 = m.tx + m.a * sw, y1 = m.ty + m.d * sh;
  // What shows: the bitmap's rectangle cut by the clip and the surface.
  double sx0 = std::max({m.tx, cx0, 0.0}), sx1 = std::min({x1, cx1, double(dw)});
  double sy0 = std::max({m.ty, cy0, 0.0}), sy1 = std::min({y1, cy1, double(dh)});
  if (sx1 <= sx0 || sy1 <= sy0) return;

  const std::uint32_t a256 = std::uint32_t(roundPositive(std::clamp(alpha, 0.0, 1.0) * 256));
  // Kept between calls: a frame may blit thousands of small bitmaps. Each column samples a pair
  // of neighbouring texels, the first at texel, weighted first and second.
  static std::vector<std::int32_t> texel;
  static std::vector<std::uint32_t> first, second;
  static std::vector<blit::Row> rows;
  texel.clear();
  first.clear();
  second.clear();
  rows.clear();
  // A column's pair starts at most at sw - 2; the weight of a texel clamped at an edge moves to
  // where that texel sits in the pair. The column's cover goes into its weights.
  int px0 = sample(sx0, sx1, m.tx, m.a, sw, [sw](int cover, int i0, int i1, int w1) {
    int pair = std::min(i0, sw - 2);
    std::uint32_t w = (i0 - pair) * std::uint32_t(256 - w1) + (i1 - pair) * std::uint32_t(w1);
    texel.push_back(pair);
    first.push_back((256 - w) * std::uint32_t(cover) >> 8);
    second.push_back(w * std::uint32_t(cover) >> 8);
  });
  // The row's alpha and cover go into the vertical weights.
  const std::uint32_t* src = data.pixels();
  int py0 = sample(sy0, sy1, m.ty, m.d, sh, [a256, src, sw](int cover, int i0, int i1, int w1) {
    std::uint32_t k = (a256 * std::uint32_t(cover)) >> 8;
    rows.push_back({src + std::size_t(i0) * sw, src + std::size_t(i1) * sw, (256 - std::uint32_t(w1)) * k >> 8,
                    std::uint32_t(w1) * k >> 8, nullptr});
  });

  cairo_surface_flush(surface);
  auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  for (std::size_t r = 0; r < rows.size(); ++r) rows[r].out = dst + std::size_t(py0 + int(r)) * dstStride + px0;
  const std::size_t columns = texel.size();
  while (texel.size() % blit::COLUMN_PADDING) {
    texel.push_back(texel.back());
    first.push_back(0);
    second.push_back(0);
  }
  blit::blitRows(rows.data(), rows.size(), {texel.data(), first.data(), second.data(), columns});
  cairo_surface_mark_dirty_rectangle(surface, px0, py0, int(columns), int(rows.size()));
}

}  // namespace rt
