#include "runtime/render_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace rt {
namespace {

// Larger bitmaps go through Cairo and the raster cache, which pay off for them.
constexpr int MAX_BLIT_PIXELS = 128 * 128;

// One destination column or row: the source texels it samples, the weight of the second
// (0..256), and how much of the destination pixel the drawn span covers (0..256).
struct Tap {
  int i0, i1, w1, cover;
};

// Taps for the destination pixels that [s0, s1) touches, of a bitmap of n texels that starts at
// start with scale destination pixels a texel.
void taps(std::vector<Tap>& out, double s0, double s1, double start, double scale, int n, bool smooth,
          int& first) {
  first = int(std::floor(s0));
  int last = int(std::ceil(s1));
  out.clear();
  for (int p = first; p < last; ++p) {
    double cover = std::clamp(std::min(s1, p + 1.0) - std::max(s0, double(p)), 0.0, 1.0);
    double u = (p + 0.5 - start) / scale;
    Tap t{};
    t.cover = int(std::lround(cover * 256));
    if (smooth) {
      double s = u - 0.5, fl = std::floor(s);
      t.i0 = std::clamp(int(fl), 0, n - 1);
      t.i1 = std::clamp(int(fl) + 1, 0, n - 1);
      t.w1 = int(std::lround((s - fl) * 256));
    } else {
      t.i0 = t.i1 = std::clamp(int(std::floor(u)), 0, n - 1);
    }
    out.push_back(t);
  }
}

// a * (256 - w) + b * w, per premultiplied channel, divided by 256.
inline std::uint32_t mix(std::uint32_t a, std::uint32_t b, std::uint32_t w) {
  std::uint32_t iw = 256 - w;
  std::uint32_t rb = (((a & 0x00FF00FF) * iw + (b & 0x00FF00FF) * w) >> 8) & 0x00FF00FF;
  std::uint32_t ag = ((((a >> 8) & 0x00FF00FF) * iw + ((b >> 8) & 0x00FF00FF) * w)) & 0xFF00FF00;
  return rb | ag;
}

// Every premultiplied channel times k / 256 (k in 0..256).
inline std::uint32_t scale(std::uint32_t c, std::uint32_t k) {
  std::uint32_t rb = (((c & 0x00FF00FF) * k) >> 8) & 0x00FF00FF;
  std::uint32_t ag = (((c >> 8) & 0x00FF00FF) * k) & 0xFF00FF00;
  return rb | ag;
}

// Premultiplied source-over; no branches, since soft edges make them unpredictable.
inline std::uint32_t over(std::uint32_t src, std::uint32_t dst) {
  std::uint32_t sa = src >> 24;
  return src + scale(dst, 256 - (sa + (sa >> 7)));
}

}  // namespace

bool canBlitUpright(cairo_t* cr, cairo_surface_t* base, const BitmapData& data, const Matrix& m,
                    bool smoothing) {
  // Unsmoothed sampling picks texels on Cairo's fixed-point grid, which only Cairo reproduces.
  if (!smoothing) return false;
  if (m.b != 0 || m.c != 0 || m.a <= 0 || m.d <= 0) return false;
  if (data.width() * data.height() > MAX_BLIT_PIXELS || data.width() == 0 || data.height() == 0) return false;
  // Straight into pixels only when no group is being drawn and the operator is the plain one.
  return base && cairo_get_group_target(cr) == base && cairo_get_operator(cr) == CAIRO_OPERATOR_OVER;
}

void blitUpright(cairo_t* cr, const BitmapData& data, const Matrix& m, double alpha, bool smoothing) {
  cairo_surface_t* surface = cairo_get_group_target(cr);
  int dw = cairo_image_surface_get_width(surface), dh = cairo_image_surface_get_height(surface);
  int dstStride = cairo_image_surface_get_stride(surface) / 4;

  cairo_save(cr);
  cairo_identity_matrix(cr);
  double cx0, cy0, cx1, cy1;
  cairo_clip_extents(cr, &cx0, &cy0, &cx1, &cy1);
  cairo_restore(cr);
  double x1 = m.tx + m.a * data.width(), y1 = m.ty + m.d * data.height();
  // What shows: the bitmap's rectangle cut by the clip and the surface.
  double sx0 = std::max({m.tx, cx0, 0.0}), sx1 = std::min({x1, cx1, double(dw)});
  double sy0 = std::max({m.ty, cy0, 0.0}), sy1 = std::min({y1, cy1, double(dh)});
  if (sx1 <= sx0 || sy1 <= sy0) return;
  int px0, py0;
  // Kept between calls: a frame may blit thousands of small bitmaps.
  static std::vector<Tap> cols, rows;
  taps(cols, sx0, sx1, m.tx, m.a, data.width(), smoothing, px0);
  taps(rows, sy0, sy1, m.ty, m.d, data.height(), smoothing, py0);

  cairo_surface_flush(surface);
  auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  const std::uint32_t* src = data.pixels();
  const int sw = data.width();
  const std::uint32_t a256 = std::uint32_t(std::lround(std::clamp(alpha, 0.0, 1.0) * 256));
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Tap& row = rows[r];
    const std::uint32_t* line0 = src + std::size_t(row.i0) * sw;
    const std::uint32_t* line1 = src + std::size_t(row.i1) * sw;
    std::uint32_t* out = dst + std::size_t(py0 + int(r)) * dstStride + px0;
    std::uint32_t rowK = (a256 * std::uint32_t(row.cover)) >> 8;
    for (const Tap& col : cols) {
      std::uint32_t texel;
      if (smoothing) {
        std::uint32_t top = mix(line0[col.i0], line0[col.i1], col.w1);
        std::uint32_t bottom = mix(line1[col.i0], line1[col.i1], col.w1);
        texel = mix(top, bottom, row.w1);
      } else {
        texel = line0[col.i0];
      }
      std::uint32_t k = (rowK * std::uint32_t(col.cover)) >> 8;
      *out = over(scale(texel, k), *out);
      ++out;
    }
  }
  cairo_surface_mark_dirty_rectangle(surface, px0, py0, int(cols.size()), int(rows.size()));
}

}  // namespace rt
