// The vector path of the blit's rows, compiled once for each instruction set Highway targets
// here (SSE4, AVX2, AVX-512 on x86-64; NEON, SVE on ARM) and chosen at the first call by what the
// processor has. A lane holds a pixel; the arithmetic is the scalar path's (blit_weigh.h), lane
// by lane. Vectors are kept to 8 pixels, since most blitted bitmaps are small; what fills no whole
// vector at the end of a line or a row goes through a copy padded to a whole one.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "runtime/blit_rows_vector.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include <algorithm>
#include <vector>

#include "runtime/blit_rows.h"
#include "runtime/blit_weigh.h"

HWY_BEFORE_NAMESPACE();
namespace rt::blit::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::CappedTag<std::uint32_t, COLUMN_PADDING>;
using V = hn::Vec<D>;

HWY_INLINE V weighTwo(D d, V a, V wa, V b, V wb) {
  const V even = hn::Set(d, EVEN_CHANNELS);
  V rb = hn::ShiftRight<8>(hn::Add(hn::Mul(hn::And(a, even), wa), hn::Mul(hn::And(b, even), wb)));
  V ag = hn::Add(hn::Mul(hn::And(hn::ShiftRight<8>(a), even), wa), hn::Mul(hn::And(hn::ShiftRight<8>(b), even), wb));
  return hn::Or(hn::And(rb, even), hn::AndNot(even, ag));
}

HWY_INLINE V saturatePair(D d, V sums) {
  V over = hn::And(hn::ShiftRight<8>(sums), hn::Set(d, 0x00010001u));
  return hn::And(hn::Or(sums, hn::Sub(hn::ShiftLeft<8>(over), over)), hn::Set(d, EVEN_CHANNELS));
}

HWY_INLINE V addSaturated(D d, V a, V b) {
  const V even = hn::Set(d, EVEN_CHANNELS);
  V rb = saturatePair(d, hn::Add(hn::And(a, even), hn::And(b, even)));
  V ag = saturatePair(d, hn::Add(hn::And(hn::ShiftRight<8>(a), even), hn::And(hn::ShiftRight<8>(b), even)));
  return hn::Or(rb, hn::ShiftLeft<8>(ag));
}

// count values from p (the rest of a vector zero), as a vector.
template <class DT, class T>
HWY_INLINE hn::Vec<DT> loadPart(DT d, const T* p, std::size_t count) {
  if (count == hn::Lanes(d)) return hn::LoadU(d, p);
  HWY_ALIGN T part[hn::MaxLanes(DT())] = {};
  for (std::size_t k = 0; k < count; ++k) part[k] = p[k];
  return hn::Load(d, part);
}

HWY_INLINE void storePart(D d, V v, std::uint32_t* p, std::size_t count) {
  if (count == hn::Lanes(d)) return hn::StoreU(v, d, p);
  HWY_ALIGN std::uint32_t part[hn::MaxLanes(D())];
  hn::Store(v, d, part);
  for (std::size_t k = 0; k < count; ++k) p[k] = part[k];
}

void BlitRows(const Row* HWY_RESTRICT rows, std::size_t count, const Columns& cols) {
  const D d;
  const hn::RebindToSigned<D> di;
  const std::size_t lanes = hn::Lanes(d);
  const V full = hn::Set(d, 256u);
  // Each row's two lines are mixed once over the span the columns sample (texels that grown
  // bitmaps share between columns), into a line kept between calls.
  const std::size_t lo = std::size_t(cols.texel[0]), hi = std::size_t(cols.texel[cols.count - 1]) + 2;
  static std::vector<std::uint32_t> mixedLine;
  mixedLine.resize(hi);
  std::uint32_t* mixed = mixedLine.data();
  for (const Row* row = rows; row != rows + count; ++row) {
    const V top = hn::Set(d, row->top), bottom = hn::Set(d, row->bottom);
    for (std::size_t i = lo; i < hi; i += lanes) {
      const std::size_t n = std::min(lanes, hi - i);
      storePart(d, weighTwo(d, loadPart(d, row->line0 + i, n), top, loadPart(d, row->line1 + i, n), bottom), mixed + i, n);
    }
    for (std::size_t i = 0; i < cols.count; i += lanes) {
      // Padding lanes weigh nothing, and are not stored.
      const std::size_t n = std::min(lanes, cols.count - i);
      const auto texel = hn::LoadU(di, cols.texel + i);
      V src = weighTwo(d, hn::GatherIndex(d, mixed, texel), hn::LoadU(d, cols.first + i),
                       hn::GatherIndex(d, mixed + 1, texel), hn::LoadU(d, cols.second + i));
      V alpha = hn::ShiftRight<24>(src);
      V keep = hn::Sub(hn::Sub(full, alpha), hn::ShiftRight<7>(alpha));
      V kept = weighTwo(d, loadPart(d, row->out + i, n), keep, hn::Zero(d), hn::Zero(d));
      storePart(d, addSaturated(d, src, kept), row->out + i, n);
    }
  }
}

}  // namespace rt::blit::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace rt::blit {

HWY_EXPORT(BlitRows);

void blitRows(const Row* rows, std::size_t count, const Columns& cols) { HWY_DYNAMIC_DISPATCH(BlitRows)(rows, count, cols); }

}  // namespace rt::blit
#endif
