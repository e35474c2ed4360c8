#include "runtime/render_blit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <emmintrin.h>
#include <vector>

namespace rt {
namespace {

// Larger bitmaps go through Cairo and the raster cache, which pay off for them.
constexpr int MAX_BLIT_PIXELS = 128 * 128;

// Channels are widened to 16-bit lanes, so that a channel times a weight of up to 256 fits one:
// two neighbouring pixels to a register, channels in memory order (alpha the fourth). SSE2 is
// part of every x86-64.
inline __m128i widen(__m128i bytes) { return _mm_unpacklo_epi8(bytes, _mm_setzero_si128()); }

// Two neighbouring texels, widened.
inline __m128i loadPair(const std::uint32_t* p) { return widen(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p))); }

// The weights of the two texels of a pair, the second's share being w (0..256), both scaled by
// k (0..256), each in its texel's lanes.
inline __m128i pairWeights(std::uint32_t w, std::uint32_t k) {
  auto first = short((256 - w) * k >> 8), second = short(w * k >> 8);
  return _mm_unpacklo_epi64(_mm_set1_epi16(first), _mm_set1_epi16(second));
}

// Premultiplied source-over of two widened source pixels onto two widened destination pixels.
inline __m128i over(__m128i src, __m128i dst) {
  __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(src, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
  __m128i keep = _mm_sub_epi16(_mm_sub_epi16(_mm_set1_epi16(256), alpha), _mm_srli_epi16(alpha, 7));
  return _mm_add_epi16(src, _mm_srli_epi16(_mm_mullo_epi16(dst, keep), 8));
}

// Back to bytes: saturating, so that rounding can never wrap a channel.
inline __m128i narrow(__m128i lanes) { return _mm_packus_epi16(lanes, lanes); }

// One destination column: the first of the two neighbouring texels it samples, and their
// weights with the share of the pixel the drawn span covers taken in.
struct Column {
  __m128i weights;
  int texel;
};

// One destination row: the two source lines it samples, the second's share (0..256) and the
// share of the pixel the drawn span covers (0..256).
struct Row {
  int line0, line1, w1, cover;
};

// A column's texel pair sampled from two source lines, mixed by the vertical weights top and
// bottom, then weighted for the column: the pixel is the sum of the two halves, over 256.
inline __m128i weighted(const Column& col, const std::uint32_t* line0, const std::uint32_t* line1,
                        __m128i top, __m128i bottom) {
  __m128i mixed = _mm_add_epi16(_mm_mullo_epi16(loadPair(line0 + col.texel), top),
                                _mm_mullo_epi16(loadPair(line1 + col.texel), bottom));
  return _mm_mullo_epi16(_mm_srli_epi16(mixed, 8), col.weights);
}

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
  // Kept between calls: a frame may blit thousands of small bitmaps.
  static std::vector<Column> cols;
  static std::vector<Row> rows;
  cols.clear();
  rows.clear();
  // A column's pair starts at most at sw - 2; the weight of a texel clamped at an edge moves to
  // where that texel sits in the pair.
  int px0 = sample(sx0, sx1, m.tx, m.a, sw, [sw](int cover, int i0, int i1, int w1) {
    int pair = std::min(i0, sw - 2);
    std::uint32_t second = (i0 - pair) * std::uint32_t(256 - w1) + (i1 - pair) * std::uint32_t(w1);
    cols.push_back({pairWeights(second, std::uint32_t(cover)), pair});
  });
  int py0 = sample(sy0, sy1, m.ty, m.d, sh, [](int cover, int i0, int i1, int w1) {
    rows.push_back({i0, i1, w1, cover});
  });

  cairo_surface_flush(surface);
  auto* dst = reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface));
  const std::uint32_t* src = data.pixels();
  for (std::size_t r = 0; r < rows.size(); ++r) {
    const Row& row = rows[r];
    const std::uint32_t* line0 = src + std::size_t(row.line0) * sw;
    const std::uint32_t* line1 = src + std::size_t(row.line1) * sw;
    // The row's alpha and cover go into the vertical weights, the column's into the horizontal.
    std::uint32_t rowK = (a256 * std::uint32_t(row.cover)) >> 8;
    __m128i top = _mm_set1_epi16(short((256 - row.w1) * rowK >> 8));
    __m128i bottom = _mm_set1_epi16(short(std::uint32_t(row.w1) * rowK >> 8));
    std::uint32_t* out = dst + std::size_t(py0 + int(r)) * dstStride + px0;
    // Two pixels at a time; an odd last one alone, its register's second pixel unused.
    std::size_t c = 0;
    for (; c + 2 <= cols.size(); c += 2) {
      __m128i a = weighted(cols[c], line0, line1, top, bottom), b = weighted(cols[c + 1], line0, line1, top, bottom);
      __m128i pixels = _mm_srli_epi16(_mm_add_epi16(_mm_unpacklo_epi64(a, b), _mm_unpackhi_epi64(a, b)), 8);
      auto* at = reinterpret_cast<__m128i*>(out + c);
      _mm_storel_epi64(at, narrow(over(pixels, widen(_mm_loadl_epi64(at)))));
    }
    if (c < cols.size()) {
      __m128i a = weighted(cols[c], line0, line1, top, bottom);
      __m128i pixel = _mm_srli_epi16(_mm_add_epi16(a, _mm_srli_si128(a, 8)), 8);
      __m128i dstPixel = widen(_mm_cvtsi32_si128(int(out[c])));
      out[c] = std::uint32_t(_mm_cvtsi128_si32(narrow(over(pixel, dstPixel))));
    }
  }
  cairo_surface_mark_dirty_rectangle(surface, px0, py0, int(cols.size()), int(rows.size()));
}

}  // namespace rt
