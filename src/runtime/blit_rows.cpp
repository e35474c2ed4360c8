#include "runtime/blit_rows.h"

#include "runtime/blit_weigh.h"

namespace rt::blit::scalar {

void mixLines(const std::uint32_t* line0, const std::uint32_t* line1, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t* mixed, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) mixed[i] = weighTwo(line0[i], top, line1[i], bottom);
}

void sampleOver(const std::uint32_t* mixed, const std::int32_t* texel, const std::uint32_t* first,
                const std::uint32_t* second, std::uint32_t* out, std::size_t n) {
  for (std::size_t i = 0; i < n; ++i) {
    std::uint32_t src = weighTwo(mixed[texel[i]], first[i], mixed[texel[i] + 1], second[i]);
    out[i] = addSaturated(src, weighOne(out[i], keepOf(src)));
  }
}

}  // namespace rt::blit::scalar

#ifndef FETELUNE_VECTOR_BLIT
// Built without the vector path: every blit is the scalar one.
namespace rt::blit {
void mixLines(const std::uint32_t* line0, const std::uint32_t* line1, std::uint32_t top, std::uint32_t bottom,
              std::uint32_t* mixed, std::size_t n) {
  scalar::mixLines(line0, line1, top, bottom, mixed, n);
}
void sampleOver(const std::uint32_t* mixed, const std::int32_t* texel, const std::uint32_t* first,
                const std::uint32_t* second, std::uint32_t* out, std::size_t n) {
  scalar::sampleOver(mixed, texel, first, second, out, n);
}
}  // namespace rt::blit
#endif
