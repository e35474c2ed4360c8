// The vector path of the blit's rows, compiled once for each instruction set Highway targets
// here (SSE4, AVX2, AVX-512 on x86-64; NEON, SVE on ARM) and chosen at the first call by what the
// processor has. A lane holds a pixel; the arithmetic is the scalar path's (blit_weigh.h), lane
// by lane, and the last pixels of a row that fill no whole vector go through the scalar path.
#undef HWY_TARGET_INCLUDE
#define HWY_TARGET_INCLUDE "runtime/blit_rows_vector.cpp"
#include <hwy/foreach_target.h>  // IWYU pragma: keep
#include <hwy/highway.h>

#include "runtime/blit_rows.h"
#include "runtime/blit_weigh.h"

HWY_BEFORE_NAMESPACE();
namespace rt::blit::HWY_NAMESPACE {
namespace hn = hwy::HWY_NAMESPACE;

using D = hn::ScalableTag<std::uint32_t>;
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

void MixLines(const std::uint32_t* HWY_RESTRICT line0, const std::uint32_t* HWY_RESTRICT line1, std::uint32_t top,
              std::uint32_t bottom, std::uint32_t* HWY_RESTRICT mixed, std::size_t n) {
  const D d;
  const std::size_t lanes = hn::Lanes(d);
  const V wTop = hn::Set(d, top), wBottom = hn::Set(d, bottom);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes)
    hn::StoreU(weighTwo(d, hn::LoadU(d, line0 + i), wTop, hn::LoadU(d, line1 + i), wBottom), d, mixed + i);
  scalar::mixLines(line0 + i, line1 + i, top, bottom, mixed + i, n - i);
}

void SampleOver(const std::uint32_t* HWY_RESTRICT mixed, const std::int32_t* HWY_RESTRICT texel,
                const std::uint32_t* HWY_RESTRICT first, const std::uint32_t* HWY_RESTRICT second,
                std::uint32_t* HWY_RESTRICT out, std::size_t n) {
  const D d;
  const hn::RebindToSigned<D> di;
  const std::size_t lanes = hn::Lanes(d);
  const V full = hn::Set(d, 256u);
  std::size_t i = 0;
  for (; i + lanes <= n; i += lanes) {
    const auto at = hn::LoadU(di, texel + i);
    V src = weighTwo(d, hn::GatherIndex(d, mixed, at), hn::LoadU(d, first + i), hn::GatherIndex(d, mixed + 1, at),
                     hn::LoadU(d, second + i));
    V alpha = hn::ShiftRight<24>(src);
    V keep = hn::Sub(hn::Sub(full, alpha), hn::ShiftRight<7>(alpha));
    V kept = weighTwo(d, hn::LoadU(d, out + i), keep, hn::Zero(d), hn::Zero(d));
    hn::StoreU(addSaturated(d, src, kept), d, out + i);
  }
  scalar::sampleOver(mixed, texel + i, first + i, second + i, out + i, n - i);
}

}  // namespace rt::blit::HWY_NAMESPACE
HWY_AFTER_NAMESPACE();

#if HWY_ONCE
namespace rt::blit {

HWY_EXPORT(MixLines);
HWY_EXPORT(SampleOver);

void mixLines(const std::uint32_t* line0, const std::uint32_t* line1, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t* mixed, std::size_t n) {
  HWY_DYNAMIC_DISPATCH(MixLines)(line0, line1, top, bottom, mixed, n);
}

void sampleOver(const std::uint32_t* mixed, const std::int32_t* texel, const std::uint32_t* first,
                const std::uint32_t* second, std::uint32_t* out, std::size_t n) {
  HWY_DYNAMIC_DISPATCH(SampleOver)(mixed, texel, first, second, out, n);
}

}  // namespace rt::blit
#endif
